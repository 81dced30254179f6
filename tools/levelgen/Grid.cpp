/*
 * Holds the cells of a board whose odd rows are shifted half a cell, and works out on it what is
 * held up, what can be dug out and what a shot brings down. Nearly all of it rests on Neighbours,
 * which the breadth-first searches use to spread from seed cells while marking visited ones in a
 * flat array numbered like the cells. Resolve chains the pieces together: it grows a colour group,
 * clears it on a copy of the board and asks Unsupported what drops. OneShotWin tries Resolve on
 * each landing cell and colour, while DigCost and DigPath share one shortest-path search over
 * clearing costs.
 */
#include "Grid.h"

#include <algorithm>
#include <limits>
#include <queue>

#include "board/BubbleCatalogue.h"

namespace levelgen {

// Each row gets 12 slots, so an odd row has an unused one at x = 11. That keeps y * kColumns + x
// valid as an index for both row widths.
Grid::Grid(int rows) : rows_(rows), cells_(static_cast<std::size_t>(rows * kColumns)) {}

// p = 1 on even (left-aligned) rows, 0 on shifted rows.
static int Shift(int y) { return y % 2 == 0 ? 1 : 0; }

// The diagonal steps depend on the row's alignment: from {3, 2} the upper neighbours are {2, 3}
// and {3, 3}, from {3, 3} they are {3, 4} and {4, 4}. Nothing is clipped here, so callers must
// test InGrid before reading the cell.
Pos Grid::UpperLeft(Pos p) { return {p.x - Shift(p.y), p.y + 1}; }
Pos Grid::UpperRight(Pos p) { return {p.x + 1 - Shift(p.y), p.y + 1}; }
Pos Grid::LowerLeft(Pos p) { return {p.x - Shift(p.y), p.y - 1}; }
Pos Grid::LowerRight(Pos p) { return {p.x + 1 - Shift(p.y), p.y - 1}; }

// Cells outside the grid are dropped here because At does no range check; the searches below read
// each returned cell directly.
std::vector<Pos> Grid::Neighbours(Pos p) const {
    const Pos around[6] = {{p.x - 1, p.y}, UpperLeft(p), UpperRight(p), {p.x + 1, p.y}, LowerRight(p), LowerLeft(p)};
    std::vector<Pos> out;
    out.reserve(6);
    for (const Pos& n : around)
        if (InGrid(n)) out.push_back(n);
    return out;
}

std::vector<Pos> Grid::AllCells() const {
    std::vector<Pos> out;
    for (int y = TopRow(); y >= 0; --y)
        for (int x = 0; x < Width(y); ++x) out.push_back({x, y});
    return out;
}

std::vector<Pos> Grid::OccupiedCells() const {
    std::vector<Pos> out;
    for (const Pos& p : AllCells())
        if (!At(p).Empty()) out.push_back(p);
    return out;
}

int Grid::Count() const { return static_cast<int>(OccupiedCells().size()); }

namespace board {

bool IsPlainColour(int id) { return BubbleCatalogue::IsNormalID(id); }

// The negative test keeps empty cells from reaching the catalogue. A kind that matches none of
// these tests counts as not burstable and so blocks Diggable.
bool IsBurstable(int id) {
    if (id < 0) return false;
    if (IsPlainColour(id) || (id >= 5 && id <= 8) || BubbleCatalogue::IsLock(id)) return true;
    if (BubbleCatalogue::isRandomID(id) || BubbleCatalogue::IsSmoke(id) || BubbleCatalogue::IsCannon(id)) return true;
    switch (id) {
        case 12: case 26: case 63: case 64: case 65: case 66: case 67: case 68: case 999: return true;
        default: return false;
    }
}

namespace {

// Flood over occupied cells from the seeds; marks visited cells.
void Flood(const Grid& g, std::vector<Pos> queue, std::vector<char>& seen, std::vector<Pos>* reached) {
    // The queue grows while it is walked, hence the index loop and the copy of the current cell:
    // push_back may move the storage. Seeds must already be marked by the caller, or a neighbour
    // would queue them a second time.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Pos cur = queue[i];
        if (reached) reached->push_back(cur);
        for (const Pos& n : g.Neighbours(cur)) {
            char& s = seen[static_cast<std::size_t>(n.y * Grid::kColumns + n.x)];
            if (s || g.At(n).Empty()) continue;
            s = 1;
            queue.push_back(n);
        }
    }
}

char& Mark(std::vector<char>& v, Pos p) { return v[static_cast<std::size_t>(p.y * Grid::kColumns + p.x)]; }
char Mark(const std::vector<char>& v, Pos p) { return v[static_cast<std::size_t>(p.y * Grid::kColumns + p.x)]; }

}  // namespace

// Works in three passes over one set of marks: what hangs from the top row, then islands held by a
// cloud, then whatever is still unmarked. Clears nothing itself; the caller gets the cells in no
// particular board order.
std::vector<Pos> Unsupported(const Grid& g) {
    std::vector<char> seen(static_cast<std::size_t>(g.Rows() * Grid::kColumns), 0);
    std::vector<Pos> top;
    for (int x = 0; x < Grid::Width(g.TopRow()); ++x) {
        const Pos p{x, g.TopRow()};
        if (g.At(p).Empty() || Mark(seen, p)) continue;
        Mark(seen, p) = 1;
        top.push_back(p);
    }
    Flood(g, top, seen, nullptr);
    // A cloud holds its island only while the island has more than clouds.
    std::vector<Pos> loneClouds;
    // Runs after the ceiling flood, so a cloud still unmarked belongs to a detached island. The
    // flood marks that whole island, so a second cloud in it is skipped.
    for (const Pos& p : g.OccupiedCells()) {
        if (g.At(p).id != BubbleCatalogue::ID_CLOUD || Mark(seen, p)) continue;
        Mark(seen, p) = 1;
        std::vector<Pos> island;
        Flood(g, {p}, seen, &island);
        const bool onlyClouds = std::all_of(island.begin(), island.end(),
                                            [&](Pos q) { return g.At(q).id == BubbleCatalogue::ID_CLOUD; });
        if (onlyClouds) loneClouds.insert(loneClouds.end(), island.begin(), island.end());
    }
    // Lone clouds are marked by now and the loop below would miss them, so they go in first. For
    // the same reason no cell is listed twice.
    std::vector<Pos> out = loneClouds;
    for (const Pos& p : g.OccupiedCells())
        if (!Mark(seen, p)) out.push_back(p);
    return out;
}

// Matches on id alone, so a kid on a bubble of the colour is part of the group. Any other kind at
// p, or an empty cell, gives an empty group.
std::vector<Pos> ColourGroup(const Grid& g, Pos p) {
    const int id = g.At(p).id;
    if (!IsPlainColour(id)) return {};
    std::vector<char> seen(static_cast<std::size_t>(g.Rows() * Grid::kColumns), 0);
    std::vector<Pos> group{p};
    Mark(seen, p) = 1;
    for (std::size_t i = 0; i < group.size(); ++i)
        for (const Pos& n : g.Neighbours(group[i]))
            if (!Mark(seen, n) && g.At(n).id == id) {
                Mark(seen, n) = 1;
                group.push_back(n);
            }
    return group;
}

// The result is indexed like the cells, y * kColumns + x. Only empty cells of row 0 are seeds, so
// an empty pocket closed in by bubbles stays 0.
std::vector<char> OpenRegion(const Grid& g) {
    std::vector<char> open(static_cast<std::size_t>(g.Rows() * Grid::kColumns), 0);
    std::vector<Pos> queue;
    for (int x = 0; x < Grid::Width(0); ++x)
        if (g.At({x, 0}).Empty()) {
            Mark(open, {x, 0}) = 1;
            queue.push_back({x, 0});
        }
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (const Pos& n : g.Neighbours(queue[i]))
            if (!Mark(open, n) && g.At(n).Empty()) {
                Mark(open, n) = 1;
                queue.push_back(n);
            }
    return open;
}

// Takes the marks from OpenRegion, which must be computed again once the board changes. Row 0
// counts as exposed without a look at its neighbours, since the space below it is outside the
// grid.
bool Exposed(const Grid& g, const std::vector<char>& open, Pos p) {
    if (p.y == 0) return true;
    for (const Pos& n : g.Neighbours(p))
        if (Mark(open, n)) return true;
    return false;
}

// The kind at p itself is not tested, so a piece that cannot burst still counts as reachable if
// its surroundings can be dug.
bool Diggable(const Grid& g, Pos p) {
    std::vector<char> seen(static_cast<std::size_t>(g.Rows() * Grid::kColumns), 0);
    std::vector<Pos> queue{p};
    Mark(seen, p) = 1;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (queue[i].y == 0) return true;
        for (const Pos& n : g.Neighbours(queue[i])) {
            if (Mark(seen, n)) continue;
            const Cell& c = g.At(n);
            if (!c.Empty() && !IsBurstable(c.id)) continue;
            Mark(seen, n) = 1;
            queue.push_back(n);
        }
    }
    return false;
}

namespace {

// Shots it takes, roughly, to clear one cell on the way to a kid.
double ClearCost(const Cell& c) {
    if (c.Empty()) return 0.0;
    const int id = c.id;
    if (IsPlainColour(id) || BubbleCatalogue::isRandomID(id)) return 0.6;
    if (id >= 5 && id <= 8) return 0.2;
    if (BubbleCatalogue::IsSmoke(id) || id == BubbleCatalogue::ID_CLOUD || id == BubbleCatalogue::ID_LANTERN_DRAIN)
        return 0.3;
    if (id == BubbleCatalogue::ID_FROZEN) return 1.0;
    if (BubbleCatalogue::IsLock(id)) return 1.2;
    if (BubbleCatalogue::IsChain(id)) return 1.5;
    if (id == BubbleCatalogue::ID_QUESTION || (id >= 65 && id <= 68) || BubbleCatalogue::IsCannon(id)) return 0.8;
    return 2.5;  // metal, spikes, bumpers, death: go round them or drop them
}

}  // namespace

namespace {

// Dijkstra from the bottom row to `to` over clearing costs; the path, `to`
// last, and its cost.
std::pair<std::vector<Pos>, double> Cheapest(const Grid& g, const std::vector<double>& cost, Pos to) {
    const std::size_t n = static_cast<std::size_t>(g.Rows() * Grid::kColumns);
    auto idx = [](Pos p) { return static_cast<std::size_t>(p.y * Grid::kColumns + p.x); };
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> dist(n, inf);
    std::vector<int> from(n, -1);
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> pq;
    for (int x = 0; x < Grid::Width(0); ++x) {
        const Pos p{x, 0};
        dist[idx(p)] = p == to ? 1.0 : cost[idx(p)];
        pq.push({dist[idx(p)], static_cast<int>(idx(p))});
    }
    while (!pq.empty()) {
        const auto [d, i] = pq.top();
        pq.pop();
        // A cell is pushed again each time its distance drops, so older, dearer entries are still
        // queued and are skipped here.
        if (d > dist[static_cast<std::size_t>(i)]) continue;
        const Pos cur{i % Grid::kColumns, i / Grid::kColumns};
        // Once the target comes off the queue its distance is final, as prices are never negative.
        if (cur == to) break;
        for (const Pos& nb : g.Neighbours(cur)) {
            const double nd = d + (nb == to ? 1.0 : cost[idx(nb)]);
            if (nd < dist[idx(nb)]) {
                dist[idx(nb)] = nd;
                from[idx(nb)] = i;
                pq.push({nd, static_cast<int>(idx(nb))});
            }
        }
    }
    if (dist[idx(to)] == inf) return {{}, inf};
    std::vector<Pos> path;
    // Bottom-row cells keep -1 in from, since coming from another cell can't be cheaper than
    // starting there. That ends the walk back.
    for (int i = static_cast<int>(idx(to)); i >= 0; i = from[static_cast<std::size_t>(i)])
        path.push_back({i % Grid::kColumns, i / Grid::kColumns});
    std::reverse(path.begin(), path.end());
    return {path, dist[idx(to)]};
}

std::vector<double> Costs(const Grid& g) {
    std::vector<double> cost(static_cast<std::size_t>(g.Rows() * Grid::kColumns), 0.0);
    for (const Pos& p : g.AllCells()) cost[static_cast<std::size_t>(p.y * Grid::kColumns + p.x)] = ClearCost(g.At(p));
    return cost;
}

}  // namespace

// The total can depend on the order of the kids, as each path lowers prices for the later ones. On
// a board full of plain bubbles, kids at {0, 2} and then {1, 2} cost 2.2 + 1.0 = 3.2 when the
// first path runs through {0, 1}, which touches both.
double DigCost(const Grid& g, const std::vector<Pos>& kids) {
    std::vector<double> cost = Costs(g);
    double total = 0.0;
    for (const Pos& kid : kids) {
        const auto [path, d] = Cheapest(g, cost, kid);
        if (path.empty()) continue;
        total += d;
        // What this kid's path cleared is open for the next one.
        for (const Pos& p : path) cost[static_cast<std::size_t>(p.y * Grid::kColumns + p.x)] = 0.0;
    }
    return total;
}

std::vector<Pos> DigPath(const Grid& g, Pos p) { return Cheapest(g, Costs(g), p).first; }

// Pieces passed before a walk breaks off are still returned. With a horizontal lock at x = 5, link
// 16 at 4, end 35 at 3 and link 16 at 6 with nothing after it, the result is 4, 3, 6 and endsWell
// is false. An orientation other than 1 to 3 gives no pieces and false.
std::vector<Pos> ChainFreed(const Grid& g, Pos lock, bool* endsWell) {
    const auto walk = [&](Pos (*step)(Pos), int link, int end, bool& ok) {
        std::vector<Pos> out;
        ok = false;
        // InGrid has to come first, because a step may leave the board and At does not check. The
        // lock's own cell is not part of the result.
        for (Pos p = step(lock); g.InGrid(p); p = step(p)) {
            const int id = g.At(p).id;
            if (id != link && id != end) break;
            out.push_back(p);
            ok = id == end;
            if (id == end) break;
        }
        return out;
    };
    const int orientation = BubbleCatalogue::LockOrientation(g.At(lock).id);
    bool okA = false, okB = false;
    std::vector<Pos> a, b;
    if (orientation == 1) {
        a = walk([](Pos q) { return Pos{q.x - 1, q.y}; }, 16, 35, okA);
        b = walk([](Pos q) { return Pos{q.x + 1, q.y}; }, 16, 38, okB);
    } else if (orientation == 2) {
        a = walk(&Grid::LowerLeft, 18, 37, okA);
        b = walk(&Grid::UpperRight, 18, 40, okB);
    } else if (orientation == 3) {
        a = walk(&Grid::UpperLeft, 17, 36, okA);
        b = walk(&Grid::LowerRight, 17, 39, okB);
    }
    if (endsWell) *endsWell = okA && okB;
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

ShotResult Resolve(const Grid& g, Pos landing, int colour, bool wide) {
    ShotResult r;
    Grid after = g;
    // Only the copy is changed; g keeps the board as it was before the shot, which the kid count
    // below relies on.
    after.At(landing) = Cell{colour, 0, -1};
    std::vector<Pos> group = ColourGroup(after, landing);
    if (wide) {
        std::vector<char> in(static_cast<std::size_t>(g.Rows() * Grid::kColumns), 0);
        for (const Pos& p : group) Mark(in, p) = 1;
        // Question bubbles pass the group on to their neighbours, so one can bridge two patches of
        // the colour. Locks join and count towards three but are not searched from.
        for (std::size_t i = 0; i < group.size(); ++i) {
            // A group never runs on through a lock.
            if (BubbleCatalogue::IsLock(after.At(group[i]).id)) continue;
            for (const Pos& n : after.Neighbours(group[i])) {
                const Cell& c = after.At(n);
                const bool joins = c.id == colour || c.id == BubbleCatalogue::ID_QUESTION ||
                                   (BubbleCatalogue::IsLock(c.id) && c.data == colour);
                if (Mark(in, n) || !joins) continue;
                Mark(in, n) = 1;
                group.push_back(n);
            }
        }
        if (group.size() >= 3) {
            // Chain pieces are added only after the group has reached three, so they never help it
            // get there. The member count is fixed first because the loop appends to the group,
            // and this must happen before the clearing below, as ChainFreed reads the lock and its
            // pieces from the board.
            const std::size_t members = group.size();
            for (std::size_t i = 0; i < members; ++i)
                if (BubbleCatalogue::IsLock(after.At(group[i]).id))
                    for (const Pos& piece : ChainFreed(after, group[i]))
                        if (!Mark(in, piece)) {
                            Mark(in, piece) = 1;
                            group.push_back(piece);
                        }
        }
    }
    if (group.size() < 3) return r;
    r.burst = group;
    for (const Pos& p : group) after.Clear(p);
    r.falls = Unsupported(after);
    // Read from g, since the burst cells are already empty in the copy. Burst and falling cells
    // can't overlap, so each kid counts once.
    for (const Pos& p : r.burst) r.kidsFreed += g.InGrid(p) && g.At(p).sub == BubbleCatalogue::SUBTYPE_KID;
    for (const Pos& p : r.falls) r.kidsFreed += g.At(p).sub == BubbleCatalogue::SUBTYPE_KID;
    return r;
}

// Cells come in AllCells order, top row first, which also decides which win OneShotWin finds
// first.
std::vector<Pos> LandingCells(const Grid& g) {
    const std::vector<char> open = OpenRegion(g);
    std::vector<Pos> out;
    for (const Pos& p : g.AllCells()) {
        if (!g.At(p).Empty() || !Mark(open, p)) continue;
        bool touches = p.y == g.TopRow();
        for (const Pos& n : g.Neighbours(p)) touches = touches || !g.At(n).Empty();
        if (touches) out.push_back(p);
    }
    return out;
}

namespace {

// The board with two empty rows under it, so a shot can land below its
// lowest row (two, so every row keeps its alignment).
Grid Raised(const Grid& g) {
    Grid up(g.Rows() + 2);
    for (const Pos& p : g.OccupiedCells()) up.At({p.x, p.y + 2}) = g.At(p);
    return up;
}

}  // namespace

// Returns the first win found, not the best one. Landing rows are shifted back by two, so a shot
// resting just under the lowest row, row 1 of the raised board, is reported as row -1.
std::optional<Win> OneShotWin(const Grid& g, const std::vector<int>& colours, bool wide) {
    int kids = 0;
    for (const Pos& p : g.OccupiedCells()) kids += g.At(p).sub == BubbleCatalogue::SUBTYPE_KID;
    // Without this, zero kids freed would satisfy the test below and any shot would pass as a win.
    if (kids == 0) return std::nullopt;
    const Grid up = Raised(g);
    for (const Pos& land : LandingCells(up))
        for (int colour : colours)
            if (Resolve(up, land, colour, wide).kidsFreed >= kids) return Win{{land.x, land.y - 2}, colour};
    return std::nullopt;
}

}  // namespace board
}  // namespace levelgen
