#pragma once
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One line of a simulator script.
struct SimCommand {
    enum class Kind { Shoot, Swap, Wait, Tap, Lantern, Shop };
    Kind kind = Kind::Wait;
    float angle = 0;     // shoot: degrees from +x, counter-clockwise
    float distance = 0;  // shoot: how far from the launcher the finger goes down; 0 the simulator's usual
    double seconds = 0;  // wait: simulated seconds
    int lantern = 0;     // lantern: the lantern's use type (1 red, 2 blue, 3 green, 4 yellow)
    std::string verb;    // shop: "press", "buy" or "booster" (ShopScript)
    std::string target;  // shop: the button, item or booster named
    int line = 0;        // where it stood in the script, from 1
};

// A script line that cannot be read. The message names the line.
class SimScriptError : public std::runtime_error {
public:
    SimScriptError(int line, const std::string& message)
        : std::runtime_error("script line " + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// The player's moves for a simulated level, one command a line:
//   shoot A [D] aim at A degrees (the finger D units from the launcher) and let go
//   swap      swap the loaded and the waiting bubble
//   wait T    let T simulated seconds pass
//   tap       press and release away from the play area
//   lantern C tap the red, blue, green or yellow lantern
// and the shop's commands (ShopScript): press NAME, buy ITEM, booster NAME.
// "#" starts a comment; blank lines are skipped.
class SimScript {
public:
    std::vector<SimCommand> commands;

    // Throws SimScriptError at the first line it cannot read.
    static SimScript Parse(std::string_view text);
    static SimScript Parse(std::istream& in);
};
