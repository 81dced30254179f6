#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/bot/BotLevel.h"
#include "app/bot/BotPlanner.h"

// Plays a range of levels, each with a number of seeds, in parallel worker
// processes.
//
// The game keeps process-wide state, so every (level, seed) gets a process
// of its own, forked from this one after the level table is loaded once;
// this process never plays. Each worker saves into its own scratch folder
// under dataRoot, so nothing reaches the player's saves.
struct CampaignOptions {
    // The levels to play, in the order given.
    std::vector<int> levels{1};
    int seeds = 1;
    std::uint64_t firstSeed = 1;
    int jobs = 1;
    double maxSeconds = 900;
    BotModel model = BotModel::Human;
    // Plays every level with this shot budget instead of its own (0: its own).
    int budget = 0;
    std::filesystem::path dataRoot;  // scratch; made and removed by the caller
    bool boosters = false;           // each run stocks and uses the booster bar
};

struct CampaignRun {
    BotLevelResult result;
    // Why the run could not be played ("level 7 not loaded: ..."); empty when it was.
    std::string error;
    double seconds = 0;  // wall time of the worker
};

class BotCampaign {
public:
    // Called as each run finishes, in the order they finish.
    using Progress = std::function<void(const CampaignRun& run, int done, int total)>;

    // Every (level, seed) of the options, sorted by level and seed.
    static std::vector<CampaignRun> Run(const CampaignOptions& options, const Progress& progress);

    // One run, in this process (a worker's whole life).
    static CampaignRun PlayOne(const CampaignOptions& options, int level, std::uint64_t seed,
                               const std::filesystem::path& dataDir);

    // A run as one JSON line and back (what a worker sends its parent).
    static std::string ToJsonLine(const CampaignRun& run, bool withScript);
    static CampaignRun FromJsonLine(const std::string& line);
};
