#pragma once
#include <string>
#include <vector>

#include "app/bot/BotPlanner.h"

struct LevelStats;

// The content rules a bot campaign checks.
//
// The human model sets the curve: over ten seeds or more it wins every
// level at least half the time, the first level of a world 90% or more and
// the world's hardest (its ninth) between 55% and 80%; neighbouring worlds'
// median win rates are within 15 points. A win always passes the first
// star mark, the median winning score earns two stars and three stars come
// in 10% to 40% of the runs. On fewer seeds (a sample) every world is won
// in at least half of its runs.
//
// The expert model proves every level can be won: it wins on the first seed
// and on at least four seeds of five.
class CampaignRules {
public:
    // Seeds a human campaign needs for the full rules.
    static constexpr int kSeedsForCurve = 10;

    // The share of runs the human model is calibrated to win, by the level's
    // place in its world's sawtooth: the first easy, the ninth hardest, the
    // tenth a breather.
    static double WinShare(int level);
    // Wins out of `runs` that share asks for, rounded up.
    static int TargetWins(int level, int runs);
    // Wins out of `runs` a level must have at the least.
    static int RequiredWins(int level, int runs, BotModel model);

    // What is wrong with the campaign, one line per fault; empty when it passes.
    static std::vector<std::string> Check(const std::vector<LevelStats>& levels, BotModel model);
};
