#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "FeaturePlacer.h"
#include "Grid.h"
#include "Level.h"
#include "LevelPlan.h"
#include "Tuning.h"

namespace levelgen {

// One level with what went into it, for the writer and for reports.
struct BuiltLevel {
    LevelPlan plan;
    Grid grid{1};
    BoardFacts facts;
    Level level;
    int attempt = 0;
};

// Builds levels from the seed: a plan, then a board that passes every check
// (drawn again with a fresh stream of numbers until it does), then the shot
// budget and stars from the tuning.
class LevelBuilder {
public:
    LevelBuilder(std::uint64_t seed, const Tuning& tuning) : seed_(seed), tuning_(tuning) {}

    // Throws std::runtime_error when no board passes.
    BuiltLevel Build(int level) const;

    // What is wrong with a board, or "" when nothing is.
    static std::string Problem(const Grid& g, const LevelPlan& plan, const std::vector<Pos>& kids, int forcedFirst,
                               int forcedSecond);

private:
    std::uint64_t seed_;
    const Tuning& tuning_;
};

}  // namespace levelgen
