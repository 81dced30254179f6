#pragma once
#include <vector>

#include "BoardShaper.h"
#include "Grid.h"
#include "LevelPlan.h"
#include "Motifs.h"

namespace levelgen {

class Rng;

// Where the kids go and what they sit behind.
struct KidPlacement {
    std::vector<Pos> kids;
    // Cells in front of the kids, on the way a shot digs in from below:
    // where the level's gate mechanic goes.
    std::vector<Pos> gates;
    // The kids' partners of their colour; nothing special goes there.
    std::vector<Pos> reserved;
};

// Kids go where a player can read the way to them: the outline's nests
// first (a basket's bowl, the top of a corridor, a pillar's foot, a cloud
// island), in mirrored pairs on a mirrored board, then the cells whose dig
// from below costs what the level's difficulty asks. Every kid gets a
// partner of its colour, and the cells just in front of it on its cheapest
// way in become gates.
class KidRoutes {
public:
    static KidPlacement Place(Grid& g, const Outline& outline, const std::vector<Island>& islands,
                              const LevelPlan& plan, Rng& rng);
    // The gates in front of kids already on the board: the last plain cells
    // of each kid's cheapest way in (two on harder levels), and every other
    // short-row cell of a route the outline leads in by.
    static std::vector<Pos> Gates(const Grid& g, const std::vector<Pos>& kids, const std::vector<Pos>& reserved,
                                  const std::vector<Pos>& route, double difficulty);
};

}  // namespace levelgen
