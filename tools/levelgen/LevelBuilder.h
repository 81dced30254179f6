#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FeaturePlacer.h"
#include "Grid.h"
#include "Level.h"
#include "LevelPlan.h"
#include "Showcase.h"
#include "Tuning.h"

namespace levelgen {

// One level with what went into it, for the writer and for reports.
struct BuiltLevel {
    LevelPlan plan;
    Grid grid{1};
    BoardFacts facts;
    Level level;
    int attempt = 0;
    // A level kept as its data file: the file's text, written as it is.
    std::string text;
    // The picture a showcase level is drawn from.
    std::string picture;
};

// Builds levels from the seed: a plan, then a board that passes every check
// (drawn again with a fresh stream of numbers until it does), then the shot
// budget and stars from the tuning.
class LevelBuilder {
public:
    // boards: the folder of hand-made boards (data files and pictures);
    // empty for none.
    LevelBuilder(std::uint64_t seed, const Tuning& tuning, const std::filesystem::path& boards = {});

    // Throws std::runtime_error when no board passes.
    BuiltLevel Build(int level) const;

    // What is wrong with a board, or "" when nothing is.
    static std::string Problem(const Grid& g, const LevelPlan& plan, const std::vector<Pos>& kids, int forcedFirst,
                               int forcedSecond);

private:
    BuiltLevel FromDataFile(int level, const std::string& text) const;

    std::uint64_t seed_;
    const Tuning& tuning_;
    std::filesystem::path boards_;
    std::vector<Picture> pictures_;
};

}  // namespace levelgen
