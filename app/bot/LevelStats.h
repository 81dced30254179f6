#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/bot/BotCampaign.h"

// What the bot's runs of one level add up to, and the rules a level's runs
// have to keep for the content to pass.
struct LevelStats {
    int level = 0;
    int runs = 0;
    int wins = 0;
    int errors = 0;
    // Over the winning runs (all runs when none was won, for shots).
    int medianScore = 0;
    int maxScore = 0;
    int minScore = 0;
    int medianShotsUsed = 0;
    int medianStars = 0;
    int moves = 0;
    std::array<int, 3> targets{};
    std::vector<int> winningScores;  // ascending
    std::string firstError;

    double winRate() const { return runs > 0 ? static_cast<double>(wins) / runs : 0.0; }

    // Levels of the runs, in level order.
    static std::vector<LevelStats> From(const std::vector<CampaignRun>& runs);
};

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
