#pragma once
#include <vector>

#include "Grid.h"

namespace levelgen {

class Rng;

// A group of bubbles hanging from clouds, with empty cells all round it.
struct Island {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool Contains(Pos p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
};

// Work on an outline once it is drawn (Motifs): cloud islands cut out of
// it, and what nothing holds taken away.
class BoardShaper {
public:
    // Cells of the outline waiting for a colour.
    static constexpr int kUncoloured = 1000;

    // Cuts `islands` cloud islands out of the bottom of the outline, as a
    // mirrored pair (or one on the middle line) when mirrored is set. Each
    // has an empty row above it and an empty column each side, so only its
    // clouds hold it. Nothing is left floating, and the board moves down by
    // whole pairs of rows if its lowest rows went.
    static std::vector<Island> CutIslands(Grid& g, int islands, bool mirrored, Rng& rng);

    // Removes whatever the ceiling or a cloud does not hold, until stable.
    static void DropLoose(Grid& g);
};

}  // namespace levelgen
