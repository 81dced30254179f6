/*
 * Walks a board without changing it and collects a line of text for each broken rule it meets.
 * Check compares the grid with the bubble list first, then tests the links, then, if asked,
 * support; the later stages read the set of listed bubbles built by the first. AfterResolution
 * runs it while checks are on and gives the faults to the handler, or logs them and aborts. The
 * switch and the handler are shared by the whole process.
 */
#include "board/BoardInvariants.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleCatalogue.h"
#include "board/MapData.h"
#include "engine/Log.h"

namespace {

#ifdef BL_BOARD_CHECKS
bool enabled = true;
#else
bool enabled = false;
#endif
// Built on first use, so a handler can be installed even from another file's static initialiser.
BoardInvariants::Handler& HandlerSlot() {
    static BoardInvariants::Handler handler;
    return handler;
}

// Names the cell the bubble itself records, which on a broken board may differ from the cell it
// was found in.
std::string Cell(const Bubble* b) {
    return "(" + std::to_string(b->_positionX) + ", " + std::to_string(b->_positionY) + ")";
}

}  // namespace

std::vector<std::string> BoardInvariants::Check(const BubbleBoard& board, bool support) {
    std::vector<std::string> faults;
    const int mapSizeY = board.mapData ? board.mapData->mapSizeY : 0;
    std::unordered_map<const Bubble*, int> cellsHolding;
    for (std::size_t r = 0; r < board._bubblesArray.size(); ++r)
        for (std::size_t x = 0; x < board._bubblesArray[r].size(); ++x)
            if (const Bubble* b = board._bubblesArray[r][x]) {
                ++cellsHolding[b];
                // The inverse of BubbleBoard::ArrayRow: with mapSizeY 12, array row 0 is y 12 and
                // row 15 is y -3.
                const int y = mapSizeY - static_cast<int>(r);
                if (b->_positionX != static_cast<int>(x) || b->_positionY != y)
                    faults.push_back("cell (" + std::to_string(x) + ", " + std::to_string(y) + ") holds the bubble of " +
                                     Cell(b));
            }

    std::unordered_set<const Bubble*> onBoard;
    for (const Bubble* b : board._bubbleList) {
        if (!b) {
            faults.push_back("the bubble list holds a null");
            continue;
        }
        if (!onBoard.insert(b).second) faults.push_back("the bubble at " + Cell(b) + " is listed twice");
        const auto held = cellsHolding.find(b);
        // 0 means listed but missing from the grid; 2 or more means several cells share the
        // pointer.
        const int cells = held == cellsHolding.end() ? 0 : held->second;
        if (cells != 1) faults.push_back("the bubble at " + Cell(b) + " is in " + std::to_string(cells) + " cells");
    }
    for (const auto& [b, count] : cellsHolding)
        if (!onBoard.count(b)) faults.push_back("cell " + Cell(b) + " holds a bubble that is not in the list");

    for (const Bubble* b : board._bubbleList) {
        if (!b) continue;
        for (const Bubble* n : b->linkedBubbles) {
            if (!n) continue;
            // Membership is tested before n's own links are read: a bubble that left the board may
            // already be destroyed, so only its pointer is compared.
            if (n == b) faults.push_back("the bubble at " + Cell(b) + " links to itself");
            else if (!onBoard.count(n)) faults.push_back("the bubble at " + Cell(b) + " links to one that left the board");
            else if (std::find(n->linkedBubbles.begin(), n->linkedBubbles.end(), b) == n->linkedBubbles.end())
                faults.push_back("the link " + Cell(b) + " -> " + Cell(n) + " has no way back");
        }
    }

    if (!support) return faults;
    // Support: from the top row and from every cloud, along the links.
    std::vector<const Bubble*> open;
    // Bubbles enter this set as they are pushed, so each is stacked once and loops of links still
    // end.
    std::unordered_set<const Bubble*> held;
    if (!board._bubblesArray.empty())
        for (const Bubble* b : board._bubblesArray.front())
            if (b && onBoard.count(b) && held.insert(b).second) open.push_back(b);
    for (const Bubble* b : board._bubbleList)
        if (b && b->ID == BubbleCatalogue::ID_CLOUD && held.insert(b).second) open.push_back(b);
    while (!open.empty()) {
        const Bubble* b = open.back();
        open.pop_back();
        for (const Bubble* n : b->linkedBubbles)
            if (n && onBoard.count(n) && held.insert(n).second) open.push_back(n);
    }
    for (const Bubble* b : board._bubbleList)
        if (b && !held.count(b)) faults.push_back("the bubble at " + Cell(b) + " floats unattached");
    return faults;
}

bool BoardInvariants::Enabled() { return enabled; }
void BoardInvariants::SetEnabled(bool on) { enabled = on; }
void BoardInvariants::SetViolationHandler(Handler handler) { HandlerSlot() = std::move(handler); }

void BoardInvariants::AfterResolution(const BubbleBoard& board) {
    if (!enabled) return;
    // Bubbles may float legally until a drop pass has run, so the support test follows that flag.
    const std::vector<std::string> faults = Check(board, board.droppedInLastResolution);
    if (faults.empty()) return;
    if (HandlerSlot()) {
        // A handler that returns lets the process go on; only the default path aborts.
        HandlerSlot()(faults);
        return;
    }
    // Said on stderr too: the log may be quiet (tests) or lost with the process.
    for (const std::string& f : faults) {
        engine::Log::Write("Board check: " + f);
        std::fprintf(stderr, "Board check: %s\n", f.c_str());
    }
    std::abort();
}
