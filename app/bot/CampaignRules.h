#pragma once
#include <string>
#include <vector>

struct LevelStats;

// The content rules the bot's campaign checks.
class CampaignRules {
public:
    // Levels up to this one are won on every seed; the rest on three of five.
    static constexpr int kAlwaysWonUpTo = 20;
    // Star thresholds are judged only on at least this many seeds.
    static constexpr int kSeedsForStars = 5;

    // Wins a level needs out of `seeds` runs.
    static int RequiredWins(int level, int seeds);

    // What is wrong with the campaign, one line per fault; empty when it passes.
    static std::vector<std::string> Check(const std::vector<LevelStats>& levels);
};
