#pragma once
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/SimScript.h"
#include "engine/Vector.h"

// One line of a whole-game script: a simulator move, or a step through the
// screens.
struct RunCommand {
    enum class Kind { Sim, Press, Back, TapAt, Drag };
    Kind kind = Kind::Sim;
    SimCommand sim;      // Sim: shoot, swap, wait, tap, lantern, buy, booster
    std::string name;    // Press: the button's object name
    engine::Vector2 at;  // TapAt, Drag: reference pixels (480 x 800, y down)
    engine::Vector2 by;  // Drag: how far
    double seconds = 0;  // Drag: how long
    int line = 0;
};

// The script of a whole-game run, one command a line: everything a
// simulator script has (shoot A [D], swap, wait T, tap, lantern C, and
// the shop's buy ITEM and booster NAME), and
//   press NAME            tap the visible button whose object is NAME
//   back                  the back key
//   tap X Y               a tap at a point of the reference screen
//   drag X Y DX DY T      a finger from (X, Y) moved by (DX, DY) over T s
// Points are reference pixels, 480 x 800, y down. "#" starts a comment.
class RunScript {
public:
    std::vector<RunCommand> commands;

    // Throws SimScriptError at the first line it cannot read.
    static RunScript Parse(std::string_view text);
    static RunScript Parse(std::istream& in);
};
