/*
 * Turns script text into the list of commands for a simulated level. The stream overload gathers
 * the input under a size limit and passes it to the string_view overload, which cuts it into
 * lines, drops comments and hands the words of each non-blank line to ParseLine. Arguments are
 * checked there, so a bad line ends the parse with its number before a list is returned. Commands
 * keep copies of the names they need, so the text may go once Parse returns.
 */
#include "app/sim/SimScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <iterator>

#include "app/sim/ScriptWords.h"
#include "app/sim/ShopScript.h"

namespace {

// Further than the play area reaches from the launcher.
constexpr double kMaxFingerDistance = 20.0;


// Needs at least one word, since words[0] is read and args is the size less one.
SimCommand ParseLine(int number, const std::vector<std::string_view>& words) {
    SimCommand c;
    c.line = number;
    const std::string_view name = words[0];
    const std::size_t args = words.size() - 1;
    if (name == "shoot") {
        double angle = 0;
        double distance = 0;
        if (args < 1 || args > 2 || !ScriptWords::Number(words[1], angle))
            throw SimScriptError(number, "shoot needs an angle in degrees and, optionally, a finger distance");
        // The launcher only shoots upward; anything else is no aim at all.
        // Checked as the float the shot keeps: 1e-50 is 0 there, and past a
        // float's range it would not even be a number.
        const float kept = static_cast<float>(angle);
        if (!(kept > SimScript::kMinAngle && kept < SimScript::kMaxAngle))
            throw SimScriptError(number, "shoot needs an angle above 0 and below 180 degrees, not " +
                                             std::string(words[1]));
        // An explicit 0 is refused because a stored 0 means that no distance was given. Number
        // must run first, as it fills the distance that the other two tests read.
        if (args == 2 && (!ScriptWords::Number(words[2], distance) || !(static_cast<float>(distance) > 0) ||
                          distance > kMaxFingerDistance))
            throw SimScriptError(number, "shoot's finger distance must be above 0 and at most " +
                                             std::to_string(static_cast<int>(kMaxFingerDistance)));
        c.kind = SimCommand::Kind::Shoot;
        c.angle = kept;
        c.distance = static_cast<float>(distance);
    } else if (name == "wait") {
        double seconds = 0;
        if (args != 1 || !ScriptWords::Number(words[1], seconds) || seconds < 0)
            throw SimScriptError(number, "wait needs one number of seconds, 0 or more");
        c.kind = SimCommand::Kind::Wait;
        c.seconds = seconds;
    } else if (name == "swap" || name == "tap") {
        if (args != 0) throw SimScriptError(number, std::string(name) + " takes no argument");
        c.kind = name == "swap" ? SimCommand::Kind::Swap : SimCommand::Kind::Tap;
    } else if (name == "lantern") {
        // The order is the numbering: index plus one is the lantern's use type, so green at index
        // 2 becomes 3. A missing or extra argument leaves type at 0 and ends in the same error as
        // an unknown colour.
        static constexpr std::string_view kColours[] = {"red", "blue", "green", "yellow"};
        int type = 0;
        for (int i = 0; i < 4; ++i)
            if (args == 1 && words[1] == kColours[i]) type = i + 1;
        if (type == 0) throw SimScriptError(number, "lantern needs one colour: red, blue, green or yellow");
        c.kind = SimCommand::Kind::Lantern;
        c.lantern = type;
    } else if (!ShopScript::Parse(number, words, c)) {
        // Reached only when ShopScript does not know the word either; a shop command with bad
        // arguments throws its own message from there.
        throw SimScriptError(number, "unknown command '" + std::string(name) +
                                         "' (shoot A [D], swap, wait T, tap, lantern C, press NAME, buy ITEM, booster NAME)");
    }
    return c;
}

}  // namespace

SimScript SimScript::Parse(std::string_view text) {
    SimScript script;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        // Counted before comments and blank lines are dropped, so the number matches the script as
        // written.
        ++number;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> words = ScriptWords::Split(line);
        if (!words.empty()) script.commands.push_back(ParseLine(number, words));
        if (eol == text.size()) break;
        pos = eol + 1;
    }
    return script;
}

SimScript SimScript::Parse(std::istream& in) {
    // Bounded: a script from /dev/zero or a runaway pipe is an error, not a
    // process that eats the machine's memory.
    std::string text;
    char buffer[4096];
    try {
        // A short last read sets the fail state but still delivers bytes, so gcount keeps the loop
        // going: 5000 bytes arrive as 4096 and then 904.
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            text.append(buffer, static_cast<std::size_t>(in.gcount()));
            // Checked after each append, so the text passes the limit by at most one buffer.
            if (text.size() > kMaxBytes) {
                const auto lines = std::count(text.begin(), text.end(), '\n');
                throw SimScriptError(static_cast<int>(lines) + 1,
                                     "the script goes on past " + std::to_string(kMaxBytes) + " bytes");
            }
        }
    } catch (const std::ios_base::failure& e) {
        // Only a stream with exceptions enabled gets here; for others the bad() test below reports
        // the failure. The size error above is of another type and passes this handler by.
        throw SimScriptError(1, std::string("cannot read the script: ") + e.what());
    }
    if (in.bad()) throw SimScriptError(1, "cannot read the script");
    return Parse(std::string_view(text));
}
