#pragma once
#include <vector>

#include "Grid.h"
#include "LevelPlan.h"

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

// Draws the outline of a board and colours it in clusters.
class BoardShaper {
public:
    // Cells of the outline waiting for a colour.
    static constexpr int kUncoloured = 1000;

    // Fills the outline with kUncoloured cells hanging from the top row,
    // then cuts `islands` cloud islands out of it. Nothing is left floating.
    static std::vector<Island> Carve(Grid& g, BoardShape shape, int islands, Rng& rng);

    // Gives every kUncoloured cell a colour of the palette, in clusters of
    // minSize..maxSize cells; touching clusters get different colours where
    // the palette allows.
    static void Colour(Grid& g, const std::vector<int>& palette, int minSize, int maxSize, Rng& rng);

    // Removes whatever the ceiling or a cloud does not hold, until stable.
    static void DropLoose(Grid& g);
};

}  // namespace levelgen
