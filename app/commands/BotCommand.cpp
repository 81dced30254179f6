// bot: plays levels headlessly with the real game, choosing every move by
// trying it out in a copy of the game, and reports how each level went.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandRegistry.h"
#include "app/bot/BotCampaign.h"
#include "app/bot/DifficultyReport.h"
#include "app/bot/CampaignRules.h"
#include "app/bot/LevelStats.h"
#include "app/bot/TuningCalibrator.h"
#include "board/BoardInvariants.h"
#include "board/GlobalData.h"
#include "engine/Log.h"

namespace {

// Plays bot campaigns or rereads saved ones, and turns their results into a summary, a difficulty
// report, scripts, a tuning table or a rules check. Parse fills an Args or throws BadOption, and
// Run then takes one of two paths. With --runs it hands over to TuneFromRuns, which plays nothing.
// Otherwise BotCampaign::Run plays the levels in a scratch folder, the progress callback prints
// the runs it is given, and LevelStats::From condenses them for the steps that follow. Results go
// to stdout, progress and faults to stderr, so the two can be redirected apart.
constexpr const char* kUsage =
    "bot (--level N | --levels A-B[,C-D...]) [--model human|expert] [--seeds K] [--first-seed S] [--jobs J] "
    "[--max-seconds T] [--budget N] [--report DIR] [--tune FILE] [--scripts DIR] [--boosters] [--check]\n"
    "       bot --tune FILE --runs RUNS0.jsonl[,RUNS1.jsonl...]";

// Not a std::exception, so a handler for those does not catch it: Parse and Whole must be called
// under Run's own BadOption handler.
struct BadOption {
    std::string message;
};

struct Args {
    CampaignOptions campaign;
    std::optional<std::filesystem::path> report;
    std::optional<std::filesystem::path> tune;
    std::optional<std::filesystem::path> scripts;
    // Campaigns already played, one per board variant, to tune from.
    std::vector<std::filesystem::path> runs;
    bool check = false;
};

// Status 2 stands for a command line, file or folder that stops the command before any level is
// played; trouble in the work itself gives 1.
int Fail(const std::string& message) {
    std::fprintf(stderr, "bot: %s\n", message.c_str());
    return 2;
}

long Whole(const std::string& option, const std::string& text, long low, long high) {
    long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must use up the whole text, so "12x" fails, as do an empty text and a value too
    // large for long. A minus sign is parsed, then turned down by the range.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || v < low || v > high)
        throw BadOption{option + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                        ", not '" + text + "'"};
    return v;
}

// The two switches are handled before the test for a following value; any other option takes the
// next argument as its value, even one that starts with dashes.
Args Parse(const std::vector<std::string>& args) {
    Args a;
    CampaignOptions& c = a.campaign;
    bool levelGiven = false;
    const long count = GlobalData::LEVEL_COUNT;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& o = args[i];
        if (o == "--check") {
            a.check = true;
            continue;
        }
        if (o == "--boosters") {
            c.boosters = true;
            continue;
        }
        if (i + 1 >= args.size()) throw BadOption{"option " + o + " needs a value"};
        const std::string& v = args[++i];
        if (o == "--level" || o == "--levels") {
            // One flag serves both spellings, so a second --level or --levels is refused instead
            // of replacing or extending the first list.
            if (levelGiven) throw BadOption{"give one of --level N or --levels A-B"};
            levelGiven = true;
            c.levels.clear();
            if (o == "--level") {
                c.levels.push_back(static_cast<int>(Whole(o, v, 1, count)));
                continue;
            }
            // Indexed by level number, hence the extra slot. Overlapping ranges give each level
            // once, in the order first named: "3-5,4-6" becomes 3, 4, 5, 6.
            std::vector<bool> seen(static_cast<std::size_t>(count) + 1, false);
            // Going on while from equals v.size() sends an empty last part to Whole, which rejects
            // it: in "1-3," the comma at 3 moves from to 4, the size, and the empty part throws.
            // With no comma left, from ends at size + 1 and the loop stops.
            for (std::size_t from = 0; from <= v.size();) {
                const std::size_t comma = std::min(v.find(',', from), v.size());
                const std::string part = v.substr(from, comma - from);
                const std::size_t dash = part.find('-');
                // Without a dash, substr(0, npos) is the whole part, so "7" gives a and b of 7.
                // "-7" has nothing before its dash and throws.
                const int a = static_cast<int>(Whole(o, part.substr(0, dash), 1, count));
                const int b = dash == std::string::npos ? a : static_cast<int>(Whole(o, part.substr(dash + 1), 1, count));
                if (b < a) throw BadOption{"--levels " + part + " runs backwards"};
                for (int l = a; l <= b; ++l)
                    if (!seen[static_cast<std::size_t>(l)]) {
                        seen[static_cast<std::size_t>(l)] = true;
                        c.levels.push_back(l);
                    }
                from = comma + 1;
            }
        } else if (o == "--seeds") {
            c.seeds = static_cast<int>(Whole(o, v, 1, 1000));
        } else if (o == "--first-seed") {
            c.firstSeed = static_cast<std::uint64_t>(Whole(o, v, 0, 1L << 40));
        } else if (o == "--jobs") {
            c.jobs = static_cast<int>(Whole(o, v, 1, 256));
        } else if (o == "--max-seconds") {
            c.maxSeconds = static_cast<double>(Whole(o, v, 1, 86400));
        } else if (o == "--model") {
            const std::optional<BotModel> m = ModelNamed(v);
            if (!m) throw BadOption{"--model is human or expert, not '" + v + "'"};
            c.model = *m;
        } else if (o == "--budget") {
            c.budget = static_cast<int>(Whole(o, v, 1, 1000));
        } else if (o == "--report") {
            a.report = v;
        } else if (o == "--tune") {
            a.tune = v;
        } else if (o == "--scripts") {
            a.scripts = v;
        } else if (o == "--runs") {
            for (std::size_t from = 0; from <= v.size();) {
                const std::size_t comma = std::min(v.find(',', from), v.size());
                // Empty parts are dropped here, unlike in --levels. The order is kept because a
                // file's place in the list is its board variant: "a,b" makes a variant 0 and b
                // variant 1.
                if (comma > from) a.runs.push_back(v.substr(from, comma - from));
                from = comma + 1;
            }
        } else {
            throw BadOption{"unknown option '" + o + "'"};
        }
    }
    // Saved runs name their own levels, so this path returns before the demand for --level; the
    // campaign options are not used on it.
    if (!a.runs.empty()) {
        if (!a.tune) throw BadOption{"--runs goes with --tune FILE"};
        return a;
    }
    if (!levelGiven) throw BadOption{"give one of --level N or --levels A-B"};
    return a;
}

// Aligns to the right: "7" at width 5 gets four spaces in front. Longer text comes back uncut, so
// a wide value shifts its row but loses no digits.
std::string Pad(const std::string& s, std::size_t width) {
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

void PrintSummary(const std::vector<LevelStats>& levels, double seconds, BotModel model) {
    std::printf("\n%s %s %s %s %s %s %s  %s\n", Pad("level", 5).c_str(), Pad("won", 7).c_str(), Pad("shots", 5).c_str(),
                Pad("used", 5).c_str(), Pad("median", 7).c_str(), Pad("stars", 5).c_str(), Pad("targets", 20).c_str(),
                "");
    int runs = 0, wins = 0, failing = 0;
    for (const LevelStats& s : levels) {
        runs += s.runs;
        wins += s.wins;
        // A level with an error counts as short even if it won often enough, so the failing total
        // at the end covers both kinds; the row itself then says "error".
        const bool short_ = s.errors > 0 || s.wins < CampaignRules::RequiredWins(s.level, s.runs, model);
        failing += short_ ? 1 : 0;
        const std::string targets = std::to_string(s.targets[0]) + "/" + std::to_string(s.targets[1]) + "/" +
                                    std::to_string(s.targets[2]);
        std::printf("%s %s %s %s %s %s %s  %s\n", Pad(std::to_string(s.level), 5).c_str(),
                    Pad(std::to_string(s.wins) + "/" + std::to_string(s.runs), 7).c_str(),
                    Pad(std::to_string(s.moves), 5).c_str(), Pad(std::to_string(s.medianShotsUsed), 5).c_str(),
                    Pad(std::to_string(s.medianScore), 7).c_str(), Pad(std::to_string(s.medianStars), 5).c_str(),
                    Pad(targets, 20).c_str(), s.errors > 0 ? "error" : short_ ? "short of wins" : "");
    }
    // No runs print as 0.0 instead of dividing by zero. The 100.0 keeps the sum in floating point:
    // 3 wins in 8 runs print 37.5%.
    std::printf("%d levels, %d runs, %d won (%.1f%%), %d levels short of wins, %.1f s\n",
                static_cast<int>(levels.size()), runs, wins, runs > 0 ? 100.0 * wins / runs : 0.0, failing, seconds);
}

std::filesystem::path MakeScratch() {
    // mkdtemp writes the new folder's name over the six X's, so the pattern has to be a writable
    // string, and afterwards it is the path to return. Each call makes a folder of its own, so
    // bots running side by side do not share one.
    std::string pattern = (std::filesystem::temp_directory_path() / "bubble-lanterns-bot-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    return pattern;
}

// Board variants and their budgets and stars from campaigns played before,
// with an open budget, one per variant.
int TuneFromRuns(const Args& args) {
    std::vector<std::vector<LevelStats>> variants;
    try {
        for (const std::filesystem::path& file : args.runs) {
            std::ifstream in(file);
            if (!in) return Fail("cannot read " + file.string());
            std::vector<CampaignRun> runs;
            // Only lines that open with a brace are parsed, so the saved stdout of a campaign can
            // be used as it is: the summary after the JSON lines is passed over.
            for (std::string line; std::getline(in, line);)
                if (!line.empty() && line.front() == '{') runs.push_back(BotCampaign::FromJsonLine(line));
            variants.push_back(LevelStats::From(runs));
        }
        const std::map<int, TuningCalibrator::Entry> entries = TuningCalibrator::ChooseBoards(variants);
        // Merging waits until every file has been read, so an unreadable file or a line that
        // throws leaves the table as it was.
        TuningCalibrator::Merge(*args.tune, entries);
        for (const auto& [level, e] : entries)
            std::printf("%d\tboard %d\tshots %d\n", level, e.board.value_or(0), e.shots.value_or(0));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bot: %s\n", e.what());
        return 1;
    }
    return 0;
}

// The order matters: the check and echo switches are set before the campaign starts, and the
// statistics are built once, after it, for the summary, report, tuning and check alike.
int Run(CommandContext& ctx) {
    Args args;
    try {
        args = Parse(ctx.args);
    } catch (const BadOption& e) {
        return Fail(e.message + " (usage: bubble-lanterns " + kUsage + ")");
    }
    if (!args.runs.empty()) return TuneFromRuns(args);
    // The board is checked after every resolution in every worker: a broken
    // board stops its worker, and the level is reported with an error.
    if (args.check) BoardInvariants::SetEnabled(true);
    // Thousands of look-ahead copies would each echo the game's log.
    engine::Log::SetEcho(false);
    std::filesystem::path scratch;
    try {
        scratch = MakeScratch();
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    args.campaign.dataRoot = scratch;
    if (args.scripts) {
        std::error_code ec;
        std::filesystem::create_directories(*args.scripts, ec);
        // Tested before the campaign, so that a bad path costs no playing time. A folder that
        // already exists is accepted.
        if (ec || !std::filesystem::is_directory(*args.scripts, ec))
            return Fail("cannot make the scripts folder " + args.scripts->string());
    }
    // Turns false only where --scripts was given, which is what lets the message after the
    // campaign dereference args.scripts.
    bool scriptsWritten = true;

    const bool tty = ::isatty(STDERR_FILENO) != 0;
    const auto start = std::chrono::steady_clock::now();
    int won = 0;
    // Flushes each JSON line so that a reader of stdout can follow the campaign, and counts a win
    // only for a run without an error.
    const auto progress = [&](const CampaignRun& run, int done, int total) {
        const CampaignRun shown = run;
        std::printf("%s\n", BotCampaign::ToJsonLine(shown, false).c_str());
        std::fflush(stdout);
        if (shown.error.empty() && shown.result.outcome == "won") ++won;
        if (args.scripts && shown.error.empty()) {
            std::ofstream out(*args.scripts / ("level-" + std::to_string(shown.result.level) + "-seed-" +
                                               std::to_string(shown.result.seed) + ".txt"));
            for (const std::string& line : shown.result.script) out << line << "\n";
            // Closed by hand before fail() is asked, because buffered text may reach the disk, and
            // fail to, only at the close. One failure keeps the flag false for the rest of the
            // campaign.
            out.close();
            scriptsWritten = scriptsWritten && !out.fail();
        }
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // On a terminal the carriage return redraws a single line, and the blanks at its end cover
        // what a longer one left; in a file or pipe each run gets its own line.
        std::fprintf(stderr, "%sbot: %d/%d runs, %d won, level %d seed %llu %s, %.0f s%s", tty ? "\r" : "", done,
                     total, won, shown.result.level, static_cast<unsigned long long>(shown.result.seed),
                     shown.error.empty() ? shown.result.outcome.c_str() : "error", t, tty ? "   " : "\n");
        std::fflush(stderr);
    };
    const std::vector<CampaignRun> runs = BotCampaign::Run(args.campaign, progress);
    if (tty) std::fprintf(stderr, "\n");
    std::error_code ec;
    // With an error_code the removal does not throw, and its failure is ignored: a leftover folder
    // does not change the results.
    std::filesystem::remove_all(scratch, ec);

    const std::vector<LevelStats> levels = LevelStats::From(runs);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PrintSummary(levels, seconds, args.campaign.model);
    std::fflush(stdout);

    // Later steps only raise this to 1, so an early failure lasts to the end while the report, the
    // tuning and the check still take place.
    int status = 0;
    if (!scriptsWritten) {
        std::fprintf(stderr, "bot: some scripts could not be written to %s\n", args.scripts->string().c_str());
        status = 1;
    }
    for (const LevelStats& s : levels)
        if (s.errors > 0) {
            std::fprintf(stderr, "bot: level %d: %s\n", s.level, s.firstError.c_str());
            status = 1;
        }
    // A campaign with --budget counts as an open-budget one and gives budgets and stars; without
    // it the levels' own budgets are corrected. With the expert model --tune leaves the table
    // alone. If writing throws, the command ends here, before the check.
    try {
        if (args.report) DifficultyReport::Write(*args.report, levels, args.campaign.model);
        // The human model sets budgets and stars; the expert only checks.
        if (args.tune && args.campaign.model == BotModel::Human)
            TuningCalibrator::Merge(*args.tune, args.campaign.budget > 0 ? TuningCalibrator::FromOpenBudget(levels)
                                                                          : TuningCalibrator::FromPlayed(levels));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bot: %s\n", e.what());
        return 1;
    }
    // Judges the runs just played, not the table that --tune may have changed a moment ago.
    if (args.check) {
        const std::vector<std::string> faults = CampaignRules::Check(levels, args.campaign.model);
        for (const std::string& f : faults) std::fprintf(stderr, "bot: %s\n", f.c_str());
        if (!faults.empty()) status = 1;
        else std::fprintf(stderr, "bot: every level keeps the campaign rules\n");
    }
    return status;
}

// A namespace-scope object, so it is constructed at program start; nothing else in this file
// refers to Run.
const CommandRegistration kBot("bot", std::string(kUsage) + "   play levels with the bot, JSON Lines and a summary out",
                               Run);

}  // namespace
