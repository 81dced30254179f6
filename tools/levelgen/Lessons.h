#pragma once
#include <string>
#include <vector>

#include "Grid.h"
#include "LevelPlan.h"

namespace levelgen {

// The level that brings something new has to teach it: the new piece (or
// the new colour) stands on the way to a kid, and no single shot wins the
// level around it.
class Lessons {
public:
    // Whether a cell holds a piece of mechanic m.
    static bool IsPiece(Mechanic m, const Cell& c);
    // What keeps the board from teaching its new thing, or "" when nothing
    // does (also on levels that bring nothing new).
    static std::string Problem(const Grid& g, const LevelPlan& plan, const std::vector<Pos>& kids);
};

}  // namespace levelgen
