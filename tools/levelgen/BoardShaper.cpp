#include "BoardShaper.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"
#include "board/BubbleCatalogue.h"

namespace levelgen {

namespace {

std::vector<int> Depths(int rows, BoardShape shape, Rng& rng) {
    std::vector<int> depth(Grid::kColumns, rows);
    switch (shape) {
        case BoardShape::Ragged: {
            int d = static_cast<int>(rows * (0.55 + 0.25 * rng.Unit()));
            for (int x = 0; x < Grid::kColumns; ++x) {
                d += rng.Range(-1, 2);
                depth[static_cast<std::size_t>(x)] = d;
            }
            break;
        }
        case BoardShape::Arch:
        case BoardShape::Vee:
            for (int x = 0; x < Grid::kColumns; ++x) {
                const double side = std::abs(x - 5.5) / 5.5;  // 0 in the middle, 1 at the walls
                const double f = shape == BoardShape::Arch ? 0.45 + 0.5 * side : 0.95 - 0.5 * side;
                depth[static_cast<std::size_t>(x)] = static_cast<int>(std::lround(rows * f)) + rng.Range(-1, 2);
            }
            break;
        case BoardShape::Pillars: {
            const int width = rng.Range(2, 4);
            const bool deepFirst = rng.Chance(0.5);
            for (int x = 0; x < Grid::kColumns; ++x) {
                const bool deep = ((x / width) % 2 == 0) == deepFirst;
                depth[static_cast<std::size_t>(x)] = deep ? rows - rng.Range(0, 2) : rows / 2 + rng.Range(-1, 2);
            }
            break;
        }
        case BoardShape::Holes:
            for (int x = 0; x < Grid::kColumns; ++x) depth[static_cast<std::size_t>(x)] = rows - rng.Range(0, 2);
            break;
    }
    // Lowered as a whole until it reaches the bottom row somewhere.
    const int lower = rows - *std::max_element(depth.begin(), depth.end());
    for (int& d : depth) d = std::clamp(d + lower, 2, rows);
    return depth;
}

bool Overlaps(const std::vector<Island>& islands, int left, int right) {
    for (const Island& i : islands)
        if (!(right + 1 < i.left - 1 || left - 1 > i.right + 1)) return true;
    return false;
}

}  // namespace

void BoardShaper::DropLoose(Grid& g) {
    for (;;) {
        const auto loose = board::Unsupported(g);
        if (loose.empty()) return;
        for (const Pos& p : loose) g.Clear(p);
    }
}

std::vector<Island> BoardShaper::Carve(Grid& g, BoardShape shape, int islands, Rng& rng) {
    const int rows = g.Rows();
    const auto depth = Depths(rows, shape, rng);
    for (int x = 0; x < Grid::kColumns; ++x)
        for (int y = rows - 1; y >= rows - depth[static_cast<std::size_t>(x)]; --y)
            if (g.InGrid({x, y})) g.At({x, y}).id = kUncoloured;
    if (shape == BoardShape::Holes) {
        for (const Pos& p : g.AllCells())
            if (p.y < g.TopRow() && rng.Chance(0.08)) g.Clear(p);
    }

    std::vector<Island> made;
    for (int n = 0; n < islands && rows >= 9; ++n) {
        for (int tries = 0; tries < 20; ++tries) {
            const int width = rng.Range(3, 5);
            const int left = rng.Range(1, Grid::kColumns - width);
            const int right = left + width - 1;
            if (Overlaps(made, left, right)) continue;
            Island isl;
            isl.left = left;
            isl.right = right;
            // Islands hang at the bottom, where the first shots reach them.
            isl.bottom = rng.Range(0, 2);
            isl.top = isl.bottom + rng.Range(1, 3);
            // One empty row above it and an empty column each side, so only
            // its clouds hold it.
            for (int x = left - 1; x <= right + 1; ++x)
                for (int y = 0; y <= isl.top + 1; ++y)
                    if (g.InGrid({x, y})) g.Clear({x, y});
            for (int y = isl.bottom; y <= isl.top; ++y)
                for (int x = left; x <= right; ++x)
                    if (g.InGrid({x, y})) g.At({x, y}).id = kUncoloured;
            Pos cloud{(left + right) / 2, isl.top};
            if (!g.InGrid(cloud)) cloud.x = left;
            g.At(cloud).id = BubbleCatalogue::ID_CLOUD;
            if (width == 4 && g.InGrid({right, isl.top})) g.At({right, isl.top}).id = BubbleCatalogue::ID_CLOUD;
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

void BoardShaper::Colour(Grid& g, const std::vector<int>& palette, int minSize, int maxSize, Rng& rng) {
    const int cellCount = g.Rows() * Grid::kColumns;
    auto idx = [](Pos p) { return static_cast<std::size_t>(p.y * Grid::kColumns + p.x); };
    std::vector<int> cluster(static_cast<std::size_t>(cellCount), -1);
    std::vector<Pos> order;
    for (const Pos& p : g.AllCells())
        if (g.At(p).id == kUncoloured) order.push_back(p);
    rng.Shuffle(order);

    std::vector<std::vector<Pos>> clusters;
    for (const Pos& seed : order) {
        if (cluster[idx(seed)] >= 0) continue;
        const int id = static_cast<int>(clusters.size());
        const int size = rng.Range(minSize, maxSize + 1);
        std::vector<Pos> members{seed};
        std::vector<Pos> frontier{seed};
        cluster[idx(seed)] = id;
        while (static_cast<int>(members.size()) < size && !frontier.empty()) {
            const std::size_t fi = static_cast<std::size_t>(rng.Range(0, static_cast<int>(frontier.size())));
            std::vector<Pos> free;
            for (const Pos& n : g.Neighbours(frontier[fi]))
                if (g.At(n).id == kUncoloured && cluster[idx(n)] < 0) free.push_back(n);
            if (free.empty()) {
                frontier.erase(frontier.begin() + static_cast<std::ptrdiff_t>(fi));
                continue;
            }
            const Pos next = rng.Pick(free);
            cluster[idx(next)] = id;
            members.push_back(next);
            frontier.push_back(next);
        }
        clusters.push_back(std::move(members));
    }
    // A lone cell joins a neighbouring cluster: singles make no matches.
    for (auto& c : clusters) {
        if (c.size() != 1) continue;
        for (const Pos& n : g.Neighbours(c[0])) {
            const int other = cluster[idx(n)];
            if (other < 0 || clusters[static_cast<std::size_t>(other)].size() < 2) continue;
            clusters[static_cast<std::size_t>(other)].push_back(c[0]);
            cluster[idx(c[0])] = other;
            c.clear();
            break;
        }
    }
    std::vector<int> used(palette.size(), 0);
    for (const auto& c : clusters) {
        if (c.empty()) continue;
        std::vector<char> banned(palette.size(), 0);
        for (const Pos& p : c)
            for (const Pos& n : g.Neighbours(p))
                for (std::size_t k = 0; k < palette.size(); ++k)
                    if (g.At(n).id == palette[k]) banned[k] = 1;
        // Among the allowed colours, the least used, so the palette stays even.
        std::vector<std::size_t> pick;
        int best = 1 << 30;
        for (std::size_t k = 0; k < palette.size(); ++k) {
            if (banned[k]) continue;
            if (used[k] < best) {
                best = used[k];
                pick.clear();
            }
            if (used[k] == best) pick.push_back(k);
        }
        if (pick.empty())
            for (std::size_t k = 0; k < palette.size(); ++k) pick.push_back(k);
        const std::size_t k = rng.Pick(pick);
        ++used[k];
        for (const Pos& p : c) g.At(p).id = palette[k];
    }
}

}  // namespace levelgen
