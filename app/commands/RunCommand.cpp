// run: the whole game from the boot scene, headless, driven by a script of
// taps, presses, back keys and level moves, with what happens as JSON Lines.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "app/CommandRegistry.h"
#include "app/JsonLinesOut.h"
#include "app/run/GameRun.h"

namespace {

constexpr const char* kUsage = "run [--script PATH|-] [--seed S] [--max-seconds T] [--backend none|desktop]";

// Used for bad options and unreadable scripts, before the game is created, hence the fixed exit
// code 2.
int Fail(const std::string& message) {
    std::fprintf(stderr, "run: %s\n", message.c_str());
    return 2;
}

// Accepts digits only, so signs and spaces are refused. A number too large for 64 bits, such as
// 18446744073709551616, passes the digit check but fails in from_chars.
bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// The whole text must be consumed, so "5s" is refused while "1e3" gives 1000. from_chars also
// reads "inf" and "nan", which isfinite turns away. A refused value may already be in out, so the
// caller must stop on false.
bool ParseSeconds(const std::string& text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out) && out > 0;
}

int Run(CommandContext& ctx) {
    RunOptions options;
    options.dataDir = ctx.dataDir;
    options.contentDir = ctx.contentDir;
    std::string scriptPath;
    const auto& a = ctx.args;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& k = a[i];
        // The name is checked before the value, so an unknown option at the end is reported as
        // unknown and not as lacking a value.
        if (k != "--script" && k != "--seed" && k != "--max-seconds" && k != "--backend")
            return Fail("unknown option '" + k + "' (usage: bubble-lanterns " + kUsage + ")");
        if (i + 1 >= a.size()) return Fail("option " + k + " needs a value");
        // Takes the next argument whatever it looks like, and the extra increment keeps it from
        // being read as an option. A repeated option overwrites the earlier value.
        const std::string& v = a[++i];
        // The branches for numbers are entered on a parse failure only; on success the parser has
        // already stored the value and the rest of the chain does not match.
        if (k == "--script") scriptPath = v;
        else if (k == "--seed" && !ParseUnsigned(v, options.seed)) return Fail("--seed needs a whole number 0 or more, not '" + v + "'");
        else if (k == "--max-seconds" && !ParseSeconds(v, options.maxSeconds))
            return Fail("--max-seconds needs a number of seconds above 0, not '" + v + "'");
        else if (k == "--backend") {
            const auto backend = GamePlatform::ParseBackend(v);
            if (!backend) return Fail("--backend is " + std::string(GamePlatform::kBackends) + ", not '" + v + "'");
            options.backend = *backend;
        }
    }
    try {
        if (scriptPath == "-") {
            options.script = RunScript::Parse(std::cin);
        } else if (!scriptPath.empty()) {
            std::ifstream in(scriptPath, std::ios::binary);
            if (!in) return Fail("cannot read script " + scriptPath);
            options.script = RunScript::Parse(in);
        }
    } catch (const SimScriptError& e) {
        return Fail(e.what());
    }

    JsonLinesOut print;
    // The options are moved into the game, so they must not be read after this line.
    GameRun game(std::move(options));
    int code = 0;
    try {
        code = game.Run(print);
    } catch (const std::exception& e) {
        // Pushes out the events printed so far, so that they come before the error when both
        // streams share a terminal.
        std::fflush(stdout);
        std::fprintf(stderr, "run: the run failed: %s\n", e.what());
        return 1;
    }
    // Output is buffered, so a full disk may show up only here; lost events make the command fail
    // even if the game ended well.
    if (std::fflush(stdout) != 0) return 1;
    if (code != 0) std::fprintf(stderr, "run: %s\n", game.failure().c_str());
    return code;
}

const CommandRegistration kRun("run", std::string(kUsage) + "   the whole game from launch, headless, JSON Lines out", Run);

}  // namespace
