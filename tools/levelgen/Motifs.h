#pragma once
#include <cmath>
#include <string_view>
#include <vector>

#include "Grid.h"

namespace levelgen {

class Rng;

// The outlines a board can be drawn in. All but the last three are mirror
// images of themselves about the board's middle.
enum class Motif {
    Block,      // full rows with a notched bottom edge
    Arch,       // hangs low at the walls, high in the middle
    Vee,        // hangs lowest in the middle
    Zigzag,     // a bottom edge of teeth
    Pillars,    // a band under the ceiling and columns hanging from it
    Frame,      // a hollow window: band, two sides and a sill
    Baskets,    // bowls on strings, the kids inside
    Bridge,     // two towers and a deck between them, open above the deck
    Channels,   // a block with corridors cut up into it
    Diamond,    // a diamond on a stem under a band
    Hourglass,  // wide, narrow in the waist, wide again
    Ring,       // a block with a round hollow; the core hangs from the top
    Heart,      // a heart on two strings
    Spiral,     // a block with a winding corridor (not mirrored)
    Stairs,     // deeper from one wall to the other (not mirrored)
    Ragged,     // a random bottom edge (not mirrored)
    Count
};

std::string_view MotifName(Motif m);
bool IsMirrored(Motif m);

// An outline of BoardShaper::kUncoloured cells and where it keeps its kids:
// the nests are the cells a kid reads best in (a basket's bowl, the top of
// a corridor, a pillar's foot), mirrored pairs side by side in the list,
// and the routes are the cells that lead there (a string to cut, a
// corridor to shoot up).
struct Outline {
    std::vector<Pos> nests;
    std::vector<Pos> route;
};

class Motifs {
public:
    // Draws motif m over the whole grid; nothing is left floating.
    static Outline Draw(Grid& g, Motif m, Rng& rng);

    // Cell geometry in cell pitches: across is the distance from the board's
    // middle line, down the rows below the top row.
    static double Across(Pos p) { return std::abs(p.x + (p.y % 2 ? 0.5 : 0.0) - 5.5); }
    static double Signed(Pos p) { return p.x + (p.y % 2 ? 0.5 : 0.0) - 5.5; }
    static int Down(const Grid& g, Pos p) { return g.TopRow() - p.y; }
};

}  // namespace levelgen
