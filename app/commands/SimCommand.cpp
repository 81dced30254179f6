// sim: plays one level headlessly from a script of moves and prints what
// happens as JSON Lines, for checking levels and replaying bug reports.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandRegistry.h"
#include "app/JsonLinesOut.h"
#include "app/sim/SimScript.h"
#include "app/sim/Simulator.h"
#include "board/GlobalData.h"

namespace {

constexpr const char* kUsage =
    "sim (--level N | --level-file PATH [--as N]) [--seed S] [--script PATH|-] [--no-tutorials] [--max-seconds T]";

// Thrown by the parsing helpers and caught in Run, which appends the usage text. It does not
// derive from std::exception, so a handler for that type would not catch it.
struct BadOption {
    std::string message;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "sim: %s\n", message.c_str());
    return 2;
}

// Digits only: "-1", "+1", " 1" and "" are refused before the conversion. A number too large for
// 64 bits, such as 18446744073709551616, fails through ec.
bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

int ParseLevel(const std::string& option, const std::string& text) {
    std::uint64_t n = 0;
    // The range is checked in 64 bits, before the cast. 4294967297 is refused here, where
    // narrowing it to a 32-bit int first could have turned it into level 1.
    if (!ParseUnsigned(text, n) || n < 1 || n > static_cast<std::uint64_t>(GlobalData::LEVEL_COUNT))
        throw BadOption{option + " needs a level number from 1 to " + std::to_string(GlobalData::LEVEL_COUNT) +
                        ", not '" + text + "'"};
    return static_cast<int>(n);
}

double ParseSeconds(const std::string& text) {
    double s = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
    // from_chars also accepts "inf" and "nan", hence the isfinite test. Comparing end with the end
    // of the text refuses trailing characters: "1.5s" stops at the s.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(s) || s <= 0)
        throw BadOption{"--max-seconds needs a number of seconds above 0, not '" + text + "'"};
    return s;
}

// The path stays outside SimOptions because Run opens the script. An empty optional means no
// script was asked for, and "-" means standard input.
struct ParsedArgs {
    SimOptions options;
    std::optional<std::string> scriptPath;
};

ParsedArgs ParseArgs(const std::vector<std::string>& args) {
    ParsedArgs out;
    SimOptions& o = out.options;
    std::optional<int> level, as;
    std::optional<std::string> file;
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool flag = a == "--no-tutorials";
        if (!flag && a != "--level" && a != "--level-file" && a != "--as" && a != "--seed" && a != "--script" &&
            a != "--max-seconds")
            throw BadOption{"unknown option '" + a + "'"};
        // Without this a repeated option would silently replace the earlier value.
        for (const std::string& s : seen)
            if (s == a) throw BadOption{"option " + a + " given twice"};
        seen.push_back(a);
        if (flag) {
            o.tutorials = false;
            continue;
        }
        if (i + 1 >= args.size()) throw BadOption{"option " + a + " needs a value"};
        // The next argument is taken as the value whatever it looks like, so "--script --seed"
        // names a script called "--seed".
        const std::string& v = args[++i];
        // The last branch handles --seed without naming it, because the test at the top of the
        // loop lets no other option through. An option added there needs its own branch here, or
        // its value is parsed as the seed.
        if (a == "--level") level = ParseLevel(a, v);
        else if (a == "--as") as = ParseLevel(a, v);
        else if (a == "--level-file") file = v;
        else if (a == "--script") out.scriptPath = v;
        else if (a == "--max-seconds") o.maxSeconds = ParseSeconds(v);
        else if (!ParseUnsigned(v, o.seed)) throw BadOption{"--seed needs a whole number 0 or more, not '" + v + "'"};
    }
    // Equal means both were given or neither was; exactly one must be.
    if (level.has_value() == file.has_value()) throw BadOption{"give one of --level N or --level-file PATH"};
    if (as && !file) throw BadOption{"--as goes with --level-file"};
    if (file) {
        o.levelFile = *file;
        // A level file played without --as runs as level 1.
        o.level = as.value_or(1);
    } else {
        o.level = *level;
    }
    return out;
}

int Run(CommandContext& ctx) {
    ParsedArgs parsed;
    try {
        parsed = ParseArgs(ctx.args);
    } catch (const BadOption& e) {
        return Fail(e.message + " (usage: bubble-lanterns " + kUsage + ")");
    }
    SimOptions& options = parsed.options;
    options.dataDir = ctx.dataDir;
    options.contentDir = ctx.contentDir;

    try {
        // An empty optional compares unequal to "-", so a missing script falls past both branches
        // and leaves options.script at its default.
        if (parsed.scriptPath == "-") {
            options.script = SimScript::Parse(std::cin);
        } else if (parsed.scriptPath) {
            std::ifstream in(*parsed.scriptPath, std::ios::binary);
            if (!in) return Fail("cannot read script " + *parsed.scriptPath);
            options.script = SimScript::Parse(in);
        }
    } catch (const SimScriptError& e) {
        return Fail(e.what());
    }

    JsonLinesOut print;
    try {
        // options is moved from here and must not be used afterwards. A SimError returns 2 like
        // bad input, while other exceptions return 1 as a failed run.
        Simulator(std::move(options)).Run(print);
    } catch (const SimError& e) {
        return Fail(e.what());
    } catch (const std::exception& e) {
        // The run itself went wrong: not a result anyone should read as valid.
        std::fflush(stdout);
        std::fprintf(stderr, "sim: the run failed: %s\n", e.what());
        return 1;
    }
    // Output may still be buffered, so a write error, such as a full disk, can first show up in
    // this flush. It then gives 1 instead of passing cut-off output as a success.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const CommandRegistration kSim("sim", std::string(kUsage) + "   play a level headlessly from a script, JSON Lines out",
                               Run);

}  // namespace
