#include "BoardShaper.h"

#include <algorithm>

#include "Rng.h"
#include "board/BubbleCatalogue.h"

namespace levelgen {

namespace {

bool Overlaps(const std::vector<Island>& islands, int left, int right) {
    for (const Island& i : islands)
        if (!(right + 1 < i.left - 1 || left - 1 > i.right + 1)) return true;
    return false;
}

// Short rows take one cell fewer, so an island and its mirror image match
// cell for cell.
int RightEdge(const Island& isl, int y) { return y % 2 == 0 ? isl.right : isl.right - 1; }

void Cut(Grid& g, const Island& isl, const std::vector<int>& clouds) {
    for (int y = 0; y <= isl.top + 1; ++y)
        for (int x = isl.left - 1; x <= RightEdge(isl, y) + 1; ++x)
            if (g.InGrid({x, y})) g.Clear({x, y});
    for (int y = isl.bottom; y <= isl.top; ++y)
        for (int x = isl.left; x <= RightEdge(isl, y); ++x)
            if (g.InGrid({x, y})) g.At({x, y}).id = BoardShaper::kUncoloured;
    for (int x : clouds)
        if (g.InGrid({x, isl.top})) g.At({x, isl.top}).id = BubbleCatalogue::ID_CLOUD;
}

}  // namespace

void BoardShaper::DropLoose(Grid& g) {
    for (;;) {
        const auto loose = board::Unsupported(g);
        if (loose.empty()) return;
        for (const Pos& p : loose) g.Clear(p);
    }
}

std::vector<Island> BoardShaper::CutIslands(Grid& g, int islands, bool mirrored, Rng& rng) {
    const int rows = g.Rows();
    std::vector<Island> made;
    if (rows < 9) islands = 0;
    for (int n = 0; n < islands; ++n) {
        for (int tries = 0; tries < 20; ++tries) {
            Island isl;
            // Islands hang at the bottom, where the first shots reach them,
            // from a cloud in their top row (an even one, so a pair mirrors).
            isl.bottom = rng.Range(0, 2);
            isl.top = 2;
            const int width = rng.Range(3, 5);
            isl.left = rng.Range(1, Grid::kColumns - width);
            isl.right = isl.left + width - 1;
            if (mirrored && islands - n >= 2 && isl.right < 5 && made.empty()) {
                Island twin = isl;
                twin.left = 11 - isl.right;
                twin.right = 11 - isl.left;
                Cut(g, isl, {isl.left + 1});
                Cut(g, twin, {11 - (isl.left + 1)});
                made.push_back(isl);
                made.push_back(twin);
                ++n;
                break;
            }
            if (mirrored) {
                // One island on the middle line, its own mirror image.
                isl.left = 4;
                isl.right = 7;
            }
            if (Overlaps(made, isl.left, isl.right)) continue;
            Cut(g, isl, isl.right - isl.left == 3 ? std::vector<int>{isl.left + 1, isl.left + 2} : std::vector<int>{isl.left + 1});
            made.push_back(isl);
            break;
        }
    }
    DropLoose(g);
    // Islands can take the lowest bubbles away; the board then moves down
    // by whole pairs of rows, which keeps every row's alignment.
    int lowest = g.TopRow();
    for (const Pos& p : g.OccupiedCells()) lowest = std::min(lowest, p.y);
    const int shift = lowest - lowest % 2;
    if (shift > 0) {
        Grid moved(rows - shift);
        for (const Pos& p : g.OccupiedCells()) moved.At({p.x, p.y - shift}) = g.At(p);
        g = moved;
        for (Island& i : made) {
            i.top -= shift;
            i.bottom -= shift;
        }
    }
    return made;
}

}  // namespace levelgen
