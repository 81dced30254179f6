#pragma once
#include <compare>
#include <optional>
#include <vector>

namespace levelgen {

struct Pos {
    int x = 0;
    int y = 0;
    friend auto operator<=>(const Pos&, const Pos&) = default;
};

// What one cell holds; id -1 is an empty cell.
struct Cell {
    int id = -1;
    int sub = 0;
    int data = -1;
    bool Empty() const { return id < 0; }
};

// The board of one level while it is being made: 12 columns, rows counted
// upward from 0, the top row hanging from the ceiling. Even rows are
// left-aligned; odd rows are shifted half a cell and have only 11 cells.
class Grid {
public:
    static constexpr int kColumns = 12;

    explicit Grid(int rows);

    int Rows() const { return rows_; }
    int TopRow() const { return rows_ - 1; }
    static int Width(int y) { return y % 2 == 0 ? kColumns : kColumns - 1; }
    bool InGrid(Pos p) const { return p.y >= 0 && p.y < rows_ && p.x >= 0 && p.x < Width(p.y); }

    Cell& At(Pos p) { return cells_[Index(p)]; }
    const Cell& At(Pos p) const { return cells_[Index(p)]; }
    bool Occupied(Pos p) const { return InGrid(p) && !At(p).Empty(); }
    void Clear(Pos p) { At(p) = Cell{}; }

    // The six neighbour cells inside the grid, in the board's link order:
    // left, upper-left, upper-right, right, lower-right, lower-left.
    std::vector<Pos> Neighbours(Pos p) const;
    // The neighbour one step along a lock's axis; may be outside the grid.
    static Pos UpperLeft(Pos p);
    static Pos UpperRight(Pos p);
    static Pos LowerLeft(Pos p);
    static Pos LowerRight(Pos p);

    // Every cell, top row first, each row left to right.
    std::vector<Pos> AllCells() const;
    std::vector<Pos> OccupiedCells() const;
    int Count() const;

private:
    std::size_t Index(Pos p) const { return static_cast<std::size_t>(p.y * kColumns + p.x); }

    int rows_;
    std::vector<Cell> cells_;
};

// Questions about a board that the generator asks while it builds a level.
namespace board {

bool IsPlainColour(int id);
// Can leave the board by bursting (matched, touched or blown up) rather
// than only by falling.
bool IsBurstable(int id);

// Cells that the ceiling or a cloud with something on it would not hold.
std::vector<Pos> Unsupported(const Grid& g);
// The plain bubbles of p's colour connected to p, p included.
std::vector<Pos> ColourGroup(const Grid& g, Pos p);
// Empty cells a shot can reach from below the board through empty cells.
std::vector<char> OpenRegion(const Grid& g);
// The bubble touches the open space under and around the board.
bool Exposed(const Grid& g, const std::vector<char>& open, Pos p);
// A way out to the bottom through cells that are empty or hold burstable
// bubbles, so the player can dig to p.
bool Diggable(const Grid& g, Pos p);
// Rough number of shots to clear a way to every kid: cheapest paths from
// the bottom, each cleared path free for the next kid.
double DigCost(const Grid& g, const std::vector<Pos>& kids);
// The cheapest way in from the bottom row to p, p last (empty when there is none).
std::vector<Pos> DigPath(const Grid& g, Pos p);

// What a shot of a colour landing in an empty cell visibly does: its colour
// group bursts at three, then whatever neither the top row nor a cloud holds
// falls. Special bubbles' own rules are left out.
struct ShotResult {
    std::vector<Pos> burst;
    std::vector<Pos> falls;
    int kidsFreed = 0;
};
// The chain pieces a bursting lock at p frees, walked both ways along its
// axis as the board walks them; endsWell says both walks ended in end pieces.
std::vector<Pos> ChainFreed(const Grid& g, Pos lock, bool* endsWell = nullptr);
// With wide, more of the game's rules count: a question bubble joins any
// colour's group (it shows a colour of its own in play, and changes it every
// move), a lock holding the colour bursts with the group, and the chain
// pieces it frees go with it.
ShotResult Resolve(const Grid& g, Pos landing, int colour, bool wide = false);
// The empty cells a shot can come to rest in: open to the bottom and
// touching a bubble or the ceiling.
std::vector<Pos> LandingCells(const Grid& g);
// A first shot of one of these colours that frees every kid by the rules
// Resolve follows: its landing cell (rows below the board's lowest count
// down from -1) and colour, or nothing.
struct Win {
    Pos landing;
    int colour = 0;
};
std::optional<Win> OneShotWin(const Grid& g, const std::vector<int>& colours, bool wide = false);

}  // namespace board
}  // namespace levelgen
