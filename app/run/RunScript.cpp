/*
 * Turns script text into one list of commands in line order. Each line is either read by ParseOwn
 * or copied into a second text for the simulator's parser, and Parse then merges the two results
 * by line number.
 */
#include "app/run/RunScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <iterator>
#include <string>

#include "app/sim/ScriptWords.h"

namespace {

constexpr const char* kCommands =
    "shoot A [D], swap, wait T, tap, lantern C, buy ITEM, booster NAME, press NAME, back, tap X Y, drag X Y DX DY T";

// A line of our own, or false when it belongs to the simulator's parser.
bool ParseOwn(int number, const std::vector<std::string_view>& w, RunCommand& c) {
    // The caller must pass at least one word.
    const std::string_view name = w[0];
    const std::size_t args = w.size() - 1;
    c.line = number;
    if (name == "press") {
        if (args != 1) throw SimScriptError(number, "press needs one button name");
        c.kind = RunCommand::Kind::Press;
        c.name = std::string(w[1]);
        return true;
    }
    if (name == "back") {
        if (args != 0) throw SimScriptError(number, "back takes no argument");
        c.kind = RunCommand::Kind::Back;
        return true;
    }
    // Only a tap with exactly two arguments is read here; a bare `tap` goes on to the simulator's
    // parser.
    if (name == "tap" && args == 2) {
        double x = 0, y = 0;
        if (!ScriptWords::Number(w[1], x) || !ScriptWords::Number(w[2], y)) throw SimScriptError(number, "tap X Y needs two numbers");
        c.kind = RunCommand::Kind::TapAt;
        c.at = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    if (name == "drag") {
        double v[5] = {};
        bool ok = args == 5;
        // With the wrong number of arguments the loop never starts, so `w` is not read past its
        // end.
        for (std::size_t i = 0; ok && i < 5; ++i) ok = ScriptWords::Number(w[i + 1], v[i]);
        if (!ok || v[4] < 0) throw SimScriptError(number, "drag needs X Y DX DY and seconds, 0 or more");
        c.kind = RunCommand::Kind::Drag;
        c.at = {static_cast<float>(v[0]), static_cast<float>(v[1])};
        c.by = {static_cast<float>(v[2]), static_cast<float>(v[3])};
        c.seconds = v[4];
        return true;
    }
    // Names are checked here so that an unknown one gets a message listing the commands of both
    // parsers. The arguments of these are left to the simulator's parser.
    static constexpr std::string_view kSim[] = {"shoot", "swap", "wait", "tap", "lantern", "buy", "booster", "UseBooster"};
    if (std::find(std::begin(kSim), std::end(kSim), name) == std::end(kSim))
        throw SimScriptError(number, "unknown command '" + std::string(name) + "' (" + kCommands + ")");
    return false;
}

}  // namespace

RunScript RunScript::Parse(std::string_view text) {
    // Our lines are read here; the simulator's lines go to its own parser,
    // in a copy of the script where ours are blank, so its line numbers
    // stay the script's.
    std::vector<RunCommand> own;
    std::string simText;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        ++number;
        std::string_view content = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = ScriptWords::Split(content);
        RunCommand c;
        if (!words.empty() && ParseOwn(number, words, c)) own.push_back(std::move(c));
        else simText.append(content);
        simText.push_back('\n');
        if (eol == text.size()) break;
        pos = eol + 1;
    }
    RunScript script;
    const SimScript sim = SimScript::Parse(simText);
    std::size_t s = 0, o = 0;
    while (s < sim.commands.size() || o < own.size()) {
        if (o >= own.size() || (s < sim.commands.size() && sim.commands[s].line < own[o].line)) {
            RunCommand c;
            c.kind = RunCommand::Kind::Sim;
            c.sim = sim.commands[s];
            c.line = c.sim.line;
            script.commands.push_back(std::move(c));
            ++s;
        } else {
            script.commands.push_back(std::move(own[o++]));
        }
    }
    return script;
}

RunScript RunScript::Parse(std::istream& in) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Parse(std::string_view(text));
}
