#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/bot/BotCampaign.h"

// What the bot's runs of one level add up to.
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
    // Runs that reached the three-star target.
    int threeStarRuns = 0;
    int moves = 0;  // the level's budget as its file gives it
    int kids = 0;
    std::array<int, 3> targets{};
    std::vector<int> winningScores;  // ascending
    // Every run: the smallest budget it would have been won with playing
    // the same (0 for a run that was not won), its score and the budget it
    // was played with.
    struct Run {
        std::uint64_t seed = 0;
        bool won = false;
        int needed = 0;
        int score = 0;
        int budget = 0;
    };
    std::vector<Run> played;
    // Look-ahead copies of the game that crashed or failed.
    long failedProbes = 0;
    std::string firstError;

    double winRate() const { return runs > 0 ? static_cast<double>(wins) / runs : 0.0; }

    // Levels of the runs, in level order.
    static std::vector<LevelStats> From(const std::vector<CampaignRun>& runs);
};
