#pragma once
#include <functional>
#include <string>
#include <vector>

class BubbleBoard;

// What must hold of a board after every resolution of a landing:
//
//   - every bubble in _bubbleList is there once and sits in exactly one cell
//     of the grid, the cell its _positionX/_positionY name, and every
//     occupied cell holds a bubble of the list;
//   - neighbour links are symmetric and join only bubbles still on the board;
//   - after a drop pass, nothing floats: every bubble hangs by its links
//     from the top row or from a cloud. (A level file may lay bubbles out
//     unattached; they stay until a burst runs the drop pass.)
//
// Check answers what is broken, one line each. The board runs it after each
// resolution while checks are on: always in the sanitizer build, and when a
// tool (the bot's --check, sim --check) turns them on. A broken board goes to
// the violation handler, which by default logs each line and stops the
// process, so a test or a soak cannot go on past it.
class BoardInvariants {
public:
    // `support`: also that nothing floats.
    static std::vector<std::string> Check(const BubbleBoard& board, bool support = true);

    static bool Enabled();
    static void SetEnabled(bool enabled);
    using Handler = std::function<void(const std::vector<std::string>& faults)>;
    // Nothing restores the default handler.
    static void SetViolationHandler(Handler handler);

    // Called by the board after a resolution.
    static void AfterResolution(const BubbleBoard& board);
};
