#pragma once
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "Mechanics.h"

namespace levelgen {

class Rng;

enum class BoardShape { Ragged, Arch, Vee, Pillars, Holes };

// Everything decided about a level before its board is drawn.
struct LevelPlan {
    int level = 0;
    int world = 0;
    int index = 0;             // 1..10 within the world
    double difficulty = 0.0;   // 0 gentle .. 1 hardest
    int rows = 7;              // always odd, so the top row is a full one
    std::vector<int> palette;  // colour IDs on the board
    int kids = 1;
    double kidHeight = 0.0;    // where kids sit: 0 bottom row .. 1 top row
    int clusterMin = 3;
    int clusterMax = 5;
    // Lantern fill per burst, in hundredths: red, blue, green, yellow.
    std::array<int, 4> fills{};
    BoardShape shape = BoardShape::Ragged;
    std::vector<std::pair<Mechanic, int>> features;
    std::optional<Mechanic> introduces;

    int CountOf(Mechanic m) const;
};

// The sawtooth of a world: gentle first level, rising to the ninth, a
// breather on the tenth. The one place where the curve is set.
double Difficulty(int level);

LevelPlan MakePlan(int level, Rng& rng);

// Lantern index in LevelPlan::fills and its first level.
int LanternFirstLevel(int lantern);

}  // namespace levelgen
