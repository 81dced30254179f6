#pragma once
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "ColourScheme.h"
#include "Mechanics.h"
#include "Motifs.h"

namespace levelgen {

class Rng;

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
    Motif motif = Motif::Arch;
    Scheme scheme = Scheme::Bands;
    // How often each palette colour is picked: the world's lean.
    std::vector<int> weights;
    // What the kids sit behind, and the colour a kid carries when the level
    // brings a new one.
    std::optional<Mechanic> gate;
    int kidColour = -1;
    std::vector<std::pair<Mechanic, int>> features;
    std::optional<Mechanic> introduces;
    // The tenth level of a world: a picture drawn by hand.
    bool showcase = false;

    int CountOf(Mechanic m) const;
};

// The sawtooth of a world: gentle first level, rising to the ninth, a
// breather on the tenth. The one place where the curve is set.
double Difficulty(int level);

LevelPlan MakePlan(int level, Rng& rng);

// Lantern index in LevelPlan::fills and its first level.
int LanternFirstLevel(int lantern);

}  // namespace levelgen
