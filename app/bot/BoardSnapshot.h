#pragma once
#include <vector>

#include "app/bot/BoardAssessment.h"

class BubbleBoard;

// The board as it stands between shots, copied cell by cell, and what a shot
// landing in a cell would do to it by the plain rules a player can see: the
// shot's colour group bursts when it reaches three, and whatever is then
// held by neither the top row nor a cloud falls. Powers, locks' chains and
// the rest of the special rules are left out; the bot only uses this to
// rank its moves.
class BoardSnapshot {
public:
    struct Cell {
        int id = -1;
        int sub = 0;
        int data = -1;
        int effect = 0;
        bool frosted = false;
        bool Empty() const { return id < 0; }
    };

    struct Cellpos {
        int x = 0;
        int y = 0;
    };

    // What a shot would do.
    struct Result {
        std::vector<Cellpos> burst;  // the shot included when its group bursts
        std::vector<Cellpos> falls;
        int joined = 0;  // bubbles of the shot's colour it touches, with their group
        int kidsFreed = 0;
        bool deathBurst = false;    // a death bubble would burst: the level is lost
        bool deathTouched = false;  // the shot would rest against a death bubble
        bool spiked = false;        // a spike takes the shot: it bursts alone
        int bandits = 0;            // Bandits in what bursts (each takes two shots)
        int pluses = 0;             // "+2" bubbles in what bursts
    };

    explicit BoardSnapshot(BubbleBoard& board);

    int top() const { return top_; }
    int bottom() const { return bottom_; }
    bool Inside(int x, int y) const;
    const Cell& At(int x, int y) const;
    int KidsLeft() const;

    // The six neighbour cells inside the grid, in the board's order (left,
    // upper-left, upper-right, right, lower-right, lower-left).
    std::vector<Cellpos> Neighbours(int x, int y) const;

    Result Resolve(int x, int y, int colour) const;
    // The board once the result has played: what burst or fell is gone and
    // a shot that stayed sits in its cell.
    BoardSnapshot After(int x, int y, int colour, const Result& r) const;

    // The distance from cell (x, y) to the nearest kid, in cell pitches; a
    // large number when no kid is left.
    double KidDistance(int x, int y) const;

    // How far the board is from being won (see BoardAssessment).
    BoardAssessment Assess(int loadedColour, int waitingColour) const;

private:
    BoardSnapshot() = default;
    int Index(int x, int y) const;
    bool LeftAligned(int y) const;
    // Cells nothing holds any more once `gone` has left.
    std::vector<Cellpos> Unsupported(const std::vector<char>& gone) const;

    int top_ = 0;
    int bottom_ = 0;
    // Whether row y is left-aligned alternates; this is the top row's.
    bool topLeftAligned_ = true;
    std::vector<Cell> cells_;
};
