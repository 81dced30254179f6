/*
 * Copies the live board into a flat grid and answers from that copy alone, so shots can be tried
 * without touching the game. Resolve works out what a landing does, After applies that result to a
 * new copy, and KidDistance and Assess measure a copy, whether taken from the board or made by
 * After. Cells are stored row by row from the top down. Rows alternate between left-aligned and
 * shifted by half a column, and the shifted ones are one cell shorter, so a position must pass
 * Inside before it is used with Index.
 */
#include "app/bot/BoardSnapshot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleCatalogue.h"
#include "board/MapData.h"

namespace {

using Cat = BubbleCatalogue;
// Marks bubbles the path search has not reached. Assess compares against it for equality, so it
// must be stored unchanged.
constexpr float kUnreachable = std::numeric_limits<float>::max();
// A scoring shot takes about this many bubbles off the way to a kid.
constexpr float kBubblesPerShot = 2.5f;
// What a kid no shot can get at counts for.
constexpr float kBuriedKidCost = 15.0f;
// Row pitch over column pitch (the rows sit a little closer than the columns).
constexpr double kRowPitch = (0.43 - 0.06) / 0.43;

// What getting a bubble out of the way costs, in bubbles.
float PassCost(const BoardSnapshot::Cell& c) {
    // The order of the tests matters: frost is checked first, so a frosted cloud costs 2 and not
    // the 0.5 of a bare one.
    const int id = c.id;
    if (c.frosted) return 2.0f;
    if (id == Cat::ID_CLOUD || Cat::IsSmoke(id) || id == Cat::ID_NEUTRALISED) return 0.5f;
    if (Cat::IsLockOrChain(id)) return 2.0f;
    // What no match bursts has to be dropped with what holds it.
    if (id == Cat::ID_METAL || id == Cat::ID_SPIKE || id == Cat::ID_DEATH || Cat::IsABounce(id) || Cat::IsCannon(id))
        return 4.0f;
    return 1.0f;
}

// Its id of -1 makes it Empty, so At can answer a reference for places outside the grid, and
// callers read those as free.
const BoardSnapshot::Cell kNoCell{};

}  // namespace

BoardSnapshot::BoardSnapshot(BubbleBoard& board) {
    top_ = board.mapData ? board.mapData->mapSizeY : 0;
    // Both ends are included: a top row of 20 and a length of 12 give rows 20 down to 9. A length
    // of zero still leaves one row.
    bottom_ = top_ - (std::max(1, board.lengthY) - 1);
    // The live board is asked once; the other rows follow from this one by parity.
    topLeftAligned_ = board.CheckLeftDisplacement(top_);
    // Short rows get a full row of slots too, which keeps Index a plain multiplication. Inside
    // turns away the spare last slot.
    cells_.assign(static_cast<std::size_t>((top_ - bottom_ + 1) * BubbleBoard::kColumns), Cell{});
    for (int y = top_; y >= bottom_; --y)
        for (int x = 0; x < BubbleBoard::kColumns; ++x) {
            const Bubble* b = board.BubbleAt(x, y);
            // A bubble already marked to be killed is treated as gone, so it neither supports
            // others nor joins a group.
            if (!b || b->markedToKill) continue;
            cells_[static_cast<std::size_t>(Index(x, y))] = Cell{b->ID, b->subID, b->dataValue, b->effectID, b->FrostedState > 0};
        }
}

// Does no range check. Assess turns an index back into a cell with the reverse of this sum, so the
// two must change together.
int BoardSnapshot::Index(int x, int y) const { return (top_ - y) * BubbleBoard::kColumns + x; }

bool BoardSnapshot::LeftAligned(int y) const { return ((top_ - y) % 2 == 0) == topLeftAligned_; }

bool BoardSnapshot::Inside(int x, int y) const {
    if (y > top_ || y < bottom_ || x < 0) return false;
    return x < (LeftAligned(y) ? BubbleBoard::kColumns : BubbleBoard::kColumns - 1);
}

const BoardSnapshot::Cell& BoardSnapshot::At(int x, int y) const {
    return Inside(x, y) ? cells_[static_cast<std::size_t>(Index(x, y))] : kNoCell;
}

int BoardSnapshot::KidsLeft() const {
    return static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [](const Cell& c) { return c.sub == Cat::SUBTYPE_KID; }));
}

std::vector<BoardSnapshot::Cellpos> BoardSnapshot::Neighbours(int x, int y) const {
    // In a left-aligned row, cell 3 touches columns 2 and 3 of the rows above and below; in a
    // shifted row it touches 3 and 4.
    const int p = LeftAligned(y) ? 1 : 0;
    const Cellpos around[6] = {{x - 1, y}, {x - p, y + 1}, {x + 1 - p, y + 1}, {x + 1, y}, {x + 1 - p, y - 1}, {x - p, y - 1}};
    std::vector<Cellpos> out;
    out.reserve(6);
    for (const Cellpos& c : around)
        if (Inside(c.x, c.y)) out.push_back(c);
    return out;
}

// Floods outward from the top row and from every cloud still present, and answers the bubbles the
// flood did not touch. `gone` is indexed like cells_; cells marked there neither hold others nor
// appear in the answer.
std::vector<BoardSnapshot::Cellpos> BoardSnapshot::Unsupported(const std::vector<char>& gone) const {
    std::vector<char> held(cells_.size(), 0);
    const auto present = [&](int x, int y) {
        return Inside(x, y) && !At(x, y).Empty() && !gone[static_cast<std::size_t>(Index(x, y))];
    };
    std::vector<Cellpos> queue;
    // A cell is marked as it is queued, so it enters the queue once and the flood ends.
    const auto hold = [&](int x, int y) {
        char& h = held[static_cast<std::size_t>(Index(x, y))];
        if (h) return;
        h = 1;
        queue.push_back({x, y});
    };
    for (int x = 0; x < BubbleBoard::kColumns; ++x)
        if (present(x, top_)) hold(x, top_);
    // A cloud holds up what hangs from it, as long as something does.
    for (int y = top_; y >= bottom_; --y)
        for (int x = 0; x < BubbleBoard::kColumns; ++x)
            if (present(x, y) && At(x, y).id == Cat::ID_CLOUD) hold(x, y);
    // The queue grows while it is walked, which is why the loop goes by index: a push may move the
    // storage and would invalidate iterators.
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (const Cellpos& n : Neighbours(queue[i].x, queue[i].y))
            if (present(n.x, n.y)) hold(n.x, n.y);
    std::vector<Cellpos> out;
    for (int y = top_; y >= bottom_; --y)
        for (int x = 0; x < BubbleBoard::kColumns; ++x)
            if (present(x, y) && !held[static_cast<std::size_t>(Index(x, y))]) out.push_back({x, y});
    return out;
}

// Reads the grid as it was before the shot and expects the landing cell to be free. The cell may
// lie just below the grid, because only its neighbours are looked up.
BoardSnapshot::Result BoardSnapshot::Resolve(int x, int y, int colour) const {
    Result r;
    const std::vector<Cellpos> around = Neighbours(x, y);
    // Touching a bubble of any normal colour, not only the shot's own, keeps both the death and
    // the spike flag from being set.
    const bool colourContact = std::any_of(around.begin(), around.end(), [&](const Cellpos& n) { return Cat::IsNormalID(At(n.x, n.y).id); });
    for (const Cellpos& n : around) {
        const int id = At(n.x, n.y).id;
        if (id == Cat::ID_DEATH && !colourContact) r.deathTouched = true;
        if (id == Cat::ID_SPIKE && !colourContact) r.spiked = true;
    }
    std::vector<char> gone(cells_.size(), 0);
    const auto take = [&](int cx, int cy, std::vector<Cellpos>& list) {
        char& g = gone[static_cast<std::size_t>(Index(cx, cy))];
        if (g) return;
        g = 1;
        list.push_back({cx, cy});
    };
    // A spiked shot, or one whose colour is not a normal one, joins nothing; burst then stays
    // empty and so nothing falls.
    if (!r.spiked && Cat::IsNormalID(colour)) {
        // The group the shot joins, as the board collects it: bubbles of its
        // colour without a power, and locks holding its colour (a group never
        // runs on through a lock).
        std::vector<char> seen(cells_.size(), 0);
        std::vector<Cellpos> group;
        std::vector<Cellpos> queue{{x, y}};
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const Cellpos cur = queue[i];
            // Entry 0 is the landing cell, not a bubble of the group. A lock reached later is
            // counted in the group, but its neighbours are not searched.
            const bool curIsLock = i > 0 && Cat::IsLock(At(cur.x, cur.y).id);
            if (curIsLock) continue;
            for (const Cellpos& n : Neighbours(cur.x, cur.y)) {
                char& s = seen[static_cast<std::size_t>(Index(n.x, n.y))];
                const Cell& c = At(n.x, n.y);
                if (s || c.Empty()) continue;
                const bool same = c.id == colour && c.effect == 0 && !c.frosted;
                const bool lock = Cat::IsLock(c.id) && c.data == colour;
                if (!same && !lock) continue;
                s = 1;
                group.push_back(n);
                queue.push_back(n);
            }
        }
        r.joined = static_cast<int>(group.size());
        // The group leaves out the shot itself, so two joined bubbles make the three needed. A
        // shot touching one red with a second red behind it has joined 2 and burst 3.
        if (group.size() >= 2) {
            for (const Cellpos& c : group) take(c.x, c.y, r.burst);
            // Added directly rather than through take: its cell is already empty in the grid, so
            // it needs no mark in gone.
            r.burst.push_back({x, y});
        }
    }
    if (!r.burst.empty()) {
        // Unsupported finishes its whole list before the loop starts, so marking the falling cells
        // in gone does not affect the search.
        for (const Cellpos& c : Unsupported(gone)) take(c.x, c.y, r.falls);
    }
    for (const Cellpos& c : r.burst) {
        // The landing cell is empty in this snapshot, so there is nothing in it to count.
        if (c.x == x && c.y == y) continue;
        const Cell& cell = At(c.x, c.y);
        if (cell.id == Cat::ID_DEATH) r.deathBurst = true;
        if (cell.sub == Cat::SUBTYPE_KID) ++r.kidsFreed;
        if (cell.sub == Cat::SUBTYPE_BANDIT) ++r.bandits;
        if (cell.sub == Cat::SUBTYPE_PLUS) ++r.pluses;
    }
    // A kid that falls is freed just like one that bursts, while Bandits and pluses are counted
    // only among what bursts.
    for (const Cellpos& c : r.falls)
        if (At(c.x, c.y).sub == Cat::SUBTYPE_KID) ++r.kidsFreed;
    return r;
}

// The result must come from Resolve on this same snapshot with the same cell and colour, since it
// is applied without being worked out again.
BoardSnapshot BoardSnapshot::After(int x, int y, int colour, const Result& r) const {
    BoardSnapshot next = *this;
    // The shot stays only when nothing burst and no spike took it. One that rests below the grid
    // has no slot and is not recorded.
    if (Inside(x, y) && r.burst.empty() && !r.spiked) next.cells_[static_cast<std::size_t>(Index(x, y))] = Cell{colour, 0, -1, 0, false};
    for (const auto* list : {&r.burst, &r.falls})
        for (const Cellpos& c : *list)
            if (Inside(c.x, c.y)) next.cells_[static_cast<std::size_t>(Index(c.x, c.y))] = Cell{};
    return next;
}

// Measures between cell centres, so that neighbours in different rows count about as far as those
// side by side: half a column across and 0.86 up comes to 0.995.
double BoardSnapshot::KidDistance(int x, int y) const {
    const auto centre = [this](int cx, int cy) {
        return std::pair<double, double>{cx + (LeftAligned(cy) ? 0.0 : 0.5), cy * kRowPitch};
    };
    const auto [px, py] = centre(x, y);
    double best = 1e9;
    for (int cy = top_; cy >= bottom_; --cy)
        for (int cx = 0; cx < BubbleBoard::kColumns; ++cx)
            if (Inside(cx, cy) && At(cx, cy).sub == Cat::SUBTYPE_KID) {
                const auto [kx, ky] = centre(cx, cy);
                best = std::min(best, std::hypot(kx - px, ky - py));
            }
    return best;
}

// Works in four passes, each using the one before: count the bubbles and find the lowest row,
// flood the open space below them, search for the cheapest way in to each bubble, then price every
// kid from that search.
BoardAssessment BoardSnapshot::Assess(int loadedColour, int waitingColour) const {
    BoardAssessment a;
    const int cells = static_cast<int>(cells_.size());
    if (cells <= 0) return a;
    const auto present = [&](int x, int y) { return Inside(x, y) && !At(x, y).Empty(); };

    // Starts one above the top row, which is also the lowestRow reported for a board without
    // bubbles.
    int lowest = top_ + 1;
    for (int y = top_; y >= bottom_; --y)
        for (int x = 0; x < BubbleBoard::kColumns; ++x)
            if (present(x, y)) {
                ++a.bubbles;
                lowest = std::min(lowest, y);
            }
    a.lowestRow = lowest;

    // Open space: every free cell a shot can fly into, found from the rows
    // under the lowest bubble upward through free cells.
    std::vector<char> open(static_cast<std::size_t>(cells), 0);
    std::vector<Cellpos> stack;
    const auto free = [&](int x, int y) { return Inside(x, y) && At(x, y).Empty(); };
    for (int y = bottom_; y < lowest && y <= top_; ++y)
        for (int x = 0; x < BubbleBoard::kColumns; ++x)
            if (free(x, y)) {
                open[static_cast<std::size_t>(Index(x, y))] = 1;
                stack.push_back({x, y});
            }
    while (!stack.empty()) {
        const Cellpos c = stack.back();
        stack.pop_back();
        for (const Cellpos& n : Neighbours(c.x, c.y)) {
            if (!free(n.x, n.y)) continue;
            char& o = open[static_cast<std::size_t>(Index(n.x, n.y))];
            if (o) continue;
            o = 1;
            stack.push_back(n);
        }
    }

    // Bubbles to dig through before each bubble lies open.
    std::vector<float> dig(static_cast<std::size_t>(cells), kUnreachable);
    using Item = std::pair<float, int>;
    // The greater comparison puts the cheapest entry on top; by default the queue would give the
    // dearest first.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    for (int y = top_; y >= bottom_; --y)
        for (int x = 0; x < BubbleBoard::kColumns; ++x) {
            if (!present(x, y)) continue;
            // A bubble in the lowest row is exposed even when the grid has no free row beneath it
            // for the flood to start from.
            bool exposed = y == lowest || y == bottom_;
            for (const Cellpos& n : Neighbours(x, y)) exposed = exposed || open[static_cast<std::size_t>(Index(n.x, n.y))];
            if (!exposed) continue;
            dig[static_cast<std::size_t>(Index(x, y))] = 0;
            queue.emplace(0.0f, Index(x, y));
        }
    while (!queue.empty()) {
        const auto [d, index] = queue.top();
        queue.pop();
        // An improved cell is queued again instead of being updated in place, so an entry dearer
        // than the recorded cost is out of date and is dropped.
        if (d > dig[static_cast<std::size_t>(index)]) continue;
        const int x = index % BubbleBoard::kColumns;
        const int y = top_ - index / BubbleBoard::kColumns;
        // The cost is paid on leaving a bubble, so a bubble's own cost is not part of its dig
        // value. With an exposed frosted bubble, then a plain one, then a kid, the values are 0, 2
        // and 3.
        const float through = d + PassCost(At(x, y));
        for (const Cellpos& n : Neighbours(x, y)) {
            if (!present(n.x, n.y)) continue;
            float& best = dig[static_cast<std::size_t>(Index(n.x, n.y))];
            if (through >= best) continue;
            best = through;
            queue.emplace(through, Index(n.x, n.y));
        }
    }

    for (int y = top_; y >= bottom_; --y)
        for (int x = 0; x < BubbleBoard::kColumns; ++x) {
            if (!present(x, y) || At(x, y).sub != Cat::SUBTYPE_KID) continue;
            const Cell& kid = At(x, y);
            ++a.kidsLeft;
            // The kid's colour group: a shot at any open member bursts it.
            std::vector<Cellpos> group{{x, y}};
            std::vector<char> inGroup(static_cast<std::size_t>(cells), 0);
            inGroup[static_cast<std::size_t>(Index(x, y))] = 1;
            // A frosted kid, or one without a normal colour, stays a group of one and is priced as
            // unpaired.
            if (!kid.frosted && Cat::IsNormalID(kid.id))
                for (std::size_t i = 0; i < group.size(); ++i)
                    for (const Cellpos& n : Neighbours(group[i].x, group[i].y)) {
                        const Cell& c = At(n.x, n.y);
                        char& in = inGroup[static_cast<std::size_t>(Index(n.x, n.y))];
                        if (in || c.id != kid.id || c.frosted) continue;
                        in = 1;
                        group.push_back(n);
                    }
            float reach = kUnreachable;
            // The most easily reached member decides, as opening any one of them opens the group.
            for (const Cellpos& m : group) reach = std::min(reach, dig[static_cast<std::size_t>(Index(m.x, m.y))]);
            // Has to come before the sum below, where the marker value would swamp the total.
            if (reach == kUnreachable) {
                a.kidCost += kBuriedKidCost;
                continue;
            }
            const bool paired = group.size() >= 2;
            if (reach == 0 && paired && !kid.frosted && (kid.id == loadedColour || kid.id == waitingColour)) {
                ++a.kidsReady;
                // Both prices lie under the 1.0 of an open pair in another colour, so a board
                // whose kids can be burst next ranks closer to won, most of all with the loaded
                // bubble.
                a.kidCost += kid.id == loadedColour ? 0.7f : 0.9f;
                continue;
            }
            // A pair behind 3 of digging costs 3 / 2.5 + 1 = 2.2; an open, frosted kid on its own
            // costs 0 + 2 + 1 = 3.
            a.kidCost += reach / kBubblesPerShot + (paired ? 1.0f : 2.0f) + (kid.frosted ? 1.0f : 0.0f);
        }
    return a;
}
