#include "app/bot/BoardAssessment.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleCatalogue.h"
#include "board/MapData.h"

namespace {

using Cat = BubbleCatalogue;
constexpr float kUnreachable = std::numeric_limits<float>::max();
// A scoring shot takes about this many bubbles off the way to a kid.
constexpr float kBubblesPerShot = 2.5f;
// What a kid no shot can get at counts for.
constexpr float kBuriedKidCost = 15.0f;

// What getting a bubble out of the way costs, in bubbles.
float PassCost(const Bubble& b) {
    const int id = b.ID;
    if (b.FrostedState > 0) return 2.0f;
    if (id == Cat::ID_CLOUD || Cat::IsSmoke(id) || id == Cat::ID_NEUTRALISED) return 0.5f;
    if (Cat::IsLockOrChain(id)) return 2.0f;
    // What no match bursts has to be dropped with what holds it.
    if (id == Cat::ID_METAL || id == Cat::ID_SPIKE || id == Cat::ID_DEATH || Cat::IsABounce(id) || Cat::IsCannon(id))
        return 4.0f;
    return 1.0f;
}

bool OnBoard(const Bubble* b) { return b && !b->markedToKill; }

class Grid {
public:
    explicit Grid(BubbleBoard& board) : board_(board) {
        top_ = board.mapData ? board.mapData->mapSizeY : 0;
        bottom_ = top_ - (board.lengthY - 1);
    }
    int top() const { return top_; }
    int bottom() const { return bottom_; }
    int Index(int x, int y) const { return (top_ - y) * BubbleBoard::kColumns + x; }
    int size() const { return (top_ - bottom_ + 1) * BubbleBoard::kColumns; }
    bool Inside(int x, int y) const { return x >= 0 && x < BubbleBoard::kColumns && y <= top_ && y >= bottom_; }
    Bubble* At(int x, int y) const {
        Bubble* b = board_.BubbleAt(x, y);
        return OnBoard(b) ? b : nullptr;
    }
    bool FreeCell(int x, int y) const {
        if (!Inside(x, y)) return false;
        Bubble* b = board_.BubbleAt(x, y);
        return (!b && board_.IsValidPosition(x, y)) || (b && b->markedToKill);
    }
    // The six neighbour cells, in the board's own order.
    template <class F>
    void Neighbours(int x, int y, F&& f) const {
        const int p = board_.CheckLeftDisplacement(y) ? 1 : 0;
        f(x - 1, y);
        f(x - p, y + 1);
        f(x + 1 - p, y + 1);
        f(x + 1, y);
        f(x + 1 - p, y - 1);
        f(x - p, y - 1);
    }

private:
    BubbleBoard& board_;
    int top_ = 0;
    int bottom_ = 0;
};

}  // namespace

BoardAssessment BoardAssessment::Of(BubbleBoard& board, int loadedColour, int waitingColour) {
    BoardAssessment a;
    const Grid g(board);
    const int cells = g.size();
    if (cells <= 0) return a;

    int lowest = g.top() + 1;
    for (int y = g.top(); y >= g.bottom(); --y)
        for (int x = 0; x < BubbleBoard::kColumns; ++x)
            if (g.At(x, y)) {
                ++a.bubbles;
                lowest = std::min(lowest, y);
            }
    a.lowestRow = lowest;

    // Open space: every free cell a shot can fly into, found from the rows
    // under the lowest bubble upward through free cells.
    std::vector<char> open(static_cast<std::size_t>(cells), 0);
    std::vector<std::pair<int, int>> stack;
    for (int y = g.bottom(); y < lowest && y <= g.top(); ++y)
        for (int x = 0; x < BubbleBoard::kColumns; ++x)
            if (g.FreeCell(x, y)) {
                open[static_cast<std::size_t>(g.Index(x, y))] = 1;
                stack.emplace_back(x, y);
            }
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        g.Neighbours(x, y, [&](int nx, int ny) {
            if (!g.FreeCell(nx, ny)) return;
            char& o = open[static_cast<std::size_t>(g.Index(nx, ny))];
            if (o) return;
            o = 1;
            stack.emplace_back(nx, ny);
        });
    }
    const auto isOpen = [&](int x, int y) {
        if (y < g.bottom()) return true;  // below the grid: nothing in the way
        return g.Inside(x, y) && open[static_cast<std::size_t>(g.Index(x, y))] != 0;
    };

    // Bubbles to dig through before each bubble lies open.
    std::vector<float> dig(static_cast<std::size_t>(cells), kUnreachable);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    for (int y = g.top(); y >= g.bottom(); --y)
        for (int x = 0; x < BubbleBoard::kColumns; ++x) {
            if (!g.At(x, y)) continue;
            bool exposed = y == lowest;
            g.Neighbours(x, y, [&](int nx, int ny) { exposed = exposed || isOpen(nx, ny); });
            if (!exposed) continue;
            dig[static_cast<std::size_t>(g.Index(x, y))] = 0;
            queue.emplace(0.0f, g.Index(x, y));
        }
    while (!queue.empty()) {
        const auto [d, index] = queue.top();
        queue.pop();
        if (d > dig[static_cast<std::size_t>(index)]) continue;
        const int x = index % BubbleBoard::kColumns;
        const int y = g.top() - index / BubbleBoard::kColumns;
        const float through = d + PassCost(*g.At(x, y));
        g.Neighbours(x, y, [&](int nx, int ny) {
            if (!g.Inside(nx, ny) || !g.At(nx, ny)) return;
            float& best = dig[static_cast<std::size_t>(g.Index(nx, ny))];
            if (through >= best) return;
            best = through;
            queue.emplace(through, g.Index(nx, ny));
        });
    }

    for (int y = g.top(); y >= g.bottom(); --y)
        for (int x = 0; x < BubbleBoard::kColumns; ++x) {
            Bubble* kid = g.At(x, y);
            if (!kid || kid->subID != Cat::SUBTYPE_KID) continue;
            ++a.kidsLeft;
            const bool frozen = kid->FrostedState > 0;
            // The kid's colour group: a shot at any open member bursts it.
            std::vector<Bubble*> group{kid};
            if (!frozen && Cat::IsNormalID(kid->ID))
                for (std::size_t i = 0; i < group.size(); ++i)
                    for (Bubble* n : group[i]->linkedBubbles)
                        if (OnBoard(n) && n->ID == kid->ID && n->FrostedState == 0 &&
                            std::find(group.begin(), group.end(), n) == group.end())
                            group.push_back(n);
            float reach = kUnreachable;
            for (const Bubble* m : group) {
                if (m->_positionX < 0 || !g.Inside(m->_positionX, m->_positionY)) continue;
                reach = std::min(reach, dig[static_cast<std::size_t>(g.Index(m->_positionX, m->_positionY))]);
            }
            if (reach == kUnreachable) {
                a.kidCost += kBuriedKidCost;
                continue;
            }
            const bool paired = group.size() >= 2;
            if (reach == 0 && paired && !frozen && (kid->ID == loadedColour || kid->ID == waitingColour)) {
                ++a.kidsReady;
                a.kidCost += kid->ID == loadedColour ? 0.7f : 0.9f;
                continue;
            }
            a.kidCost += reach / kBubblesPerShot + (paired ? 1.0f : 2.0f) + (frozen ? 1.0f : 0.0f);
        }
    return a;
}
