// The `bot` command: it plays the real game (its moves replay with `sim` to
// the same end), reports each run as one JSON line with a summary after,
// and fails on what it cannot play.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/CliRun.h"

namespace {

using cli::CliResult;

// Picks the run records out of mixed stdout: only lines that open with a brace are parsed, so the
// summary table and blank lines are skipped. Text after a brace that is not valid JSON makes parse
// throw, which fails the calling test. Records keep the order they were printed in.
std::vector<nlohmann::json> JsonLines(const CliResult& r) {
    std::vector<nlohmann::json> out;
    for (const std::string& l : r.OutLines())
        if (!l.empty() && l.front() == '{') out.push_back(nlohmann::json::parse(l));
    return out;
}

// GoogleTest builds a new fixture for each test, so each test has its own temporary folder,
// removed when dir_ is destroyed. Two runs inside one test share that folder and overwrite the
// same stdout and stderr files; that works because RunCli has read both into the CliResult before
// it returns.
class BotCommandTest : public ::testing::Test {
protected:
    // The bot on the game's own content, saving into this test's folder.
    CliResult Bot(std::vector<std::string> args) {
        // Turns {"--level", "7"} into `--data-dir <folder>/data bot --level 7`. Unlike RunHere it
        // passes no --content, so the folder's empty content tree is not used.
        args.insert(args.begin(), {"--data-dir", dir_.data().string(), "bot"});
        return dir_.Run(args);
    }
    cli::CliFolder dir_;
};

TEST_F(BotCommandTest, ItsMovesReplayInTheSimulatorToTheSameEnd) {
    const std::filesystem::path scripts = dir_ / "scripts";
    // The range 2-3 with no --seeds must give one run per level, hence the two records expected
    // below.
    const CliResult r = Bot({"--levels", "2-3", "--jobs", "2", "--scripts", scripts.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<nlohmann::json> runs = JsonLines(r);
    ASSERT_EQ(runs.size(), 2u) << r.out;
    for (const nlohmann::json& run : runs) {
        for (const char* key : {"level", "seed", "outcome", "score", "stars", "shotsUsed", "frames"})
            EXPECT_TRUE(run.contains(key)) << key << " missing in " << run.dump();
        EXPECT_FALSE(run.contains("failedProbes")) << "a look-ahead copy crashed: " << run.dump();
        const int level = run["level"];
        // The file name is part of what `--scripts` promises: level 2 with seed 1 is looked for as
        // level-2-seed-1.txt.
        const std::filesystem::path script =
            scripts / ("level-" + std::to_string(level) + "-seed-" + std::to_string(run["seed"].get<int>()) + ".txt");
        ASSERT_TRUE(std::filesystem::exists(script)) << script;
        const std::vector<std::string> moves = cli::CliResult::Lines(cli::ReadText(script));
        // A prefix match, as a shot's line goes on with its angle. Lines for other moves do not
        // count, so the total must equal shotsUsed exactly.
        EXPECT_EQ(std::count_if(moves.begin(), moves.end(), [](const std::string& m) { return m.rfind("shoot ", 0) == 0; }),
                  run["shotsUsed"].get<int>());

        // Each replay saves into its own folder, sim2 or sim3, so nothing the bot or the other
        // replay saved can change it. No seed is passed either: the script and the simulator's
        // defaults must be enough to reproduce the run.
        const CliResult sim = dir_.Run({"--data-dir", (dir_ / ("sim" + std::to_string(level))).string(), "sim",
                                        "--level", std::to_string(level), "--script", script.string()});
        ASSERT_EQ(sim.exitCode, 0) << sim.err;
        // The simulator's last stdout line is its end record. It calls the frame number `frame`
        // where the bot says `frames`; comparing them checks the timing as well as the result.
        const nlohmann::json end = nlohmann::json::parse(sim.OutLines().back());
        EXPECT_EQ(end["outcome"], run["outcome"]) << "level " << level;
        EXPECT_EQ(end["score"], run["score"]) << "level " << level;
        EXPECT_EQ(end["stars"], run["stars"]) << "level " << level;
        EXPECT_EQ(end["frame"], run["frames"]) << "level " << level;
    }
    // The summary table follows the JSON lines.
    EXPECT_NE(r.out.find("2 levels, 2 runs"), std::string::npos) << r.out;
    // Progress goes to stderr, apart from the JSON lines on stdout.
    EXPECT_NE(r.err.find("bot: 2/2 runs"), std::string::npos) << r.err;
}

TEST_F(BotCommandTest, TracedLandingsMatchWhereShotsWent) {
    // The human model judges cells by where the trace says a heading lands;
    // if the trace were often wrong it would aim at the wrong cells.
    const CliResult r = Bot({"--levels", "4-6", "--jobs", "3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    long right = 0, checked = 0;
    for (const nlohmann::json& run : JsonLines(r)) {
        // `traces` is a pair: landings the trace got right, then landings checked. Summing both
        // over the runs weights each shot equally rather than each level.
        right += run["traces"][0].get<long>();
        checked += run["traces"][1].get<long>();
    }
    // Keeps the rate below from resting on a handful of shots, and rules out a division by zero.
    ASSERT_GT(checked, 20);
    // With 30 landings checked, 27 right is exactly 0.9 and passes, while 26 gives 0.87 and fails.
    EXPECT_GE(static_cast<double>(right) / static_cast<double>(checked), 0.9) << right << " of " << checked;
}

TEST_F(BotCommandTest, SameSeedSameGame) {
    const CliResult a = Bot({"--level", "7", "--seeds", "2"});
    // The same two games, now on two jobs, so the number of jobs must not leak into a result.
    const CliResult b = Bot({"--level", "7", "--seeds", "2", "--jobs", "2"});
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    std::vector<nlohmann::json> ra = JsonLines(a), rb = JsonLines(b);
    ASSERT_EQ(ra.size(), 2u);
    ASSERT_EQ(rb.size(), 2u);
    // Parallel runs may finish in either order, so records are paired by seed before they are
    // compared.
    const auto bySeed = [](std::vector<nlohmann::json>& v) {
        std::sort(v.begin(), v.end(), [](const auto& x, const auto& y) { return x["seed"] < y["seed"]; });
    };
    bySeed(ra);
    bySeed(rb);
    for (std::size_t i = 0; i < 2; ++i) {
        // The only field left out of the comparison, as the time a run takes varies. Everything
        // else in the two records must be equal.
        ra[i].erase("seconds");
        rb[i].erase("seconds");
        EXPECT_EQ(ra[i], rb[i]);
    }
}

TEST_F(BotCommandTest, ALevelThatDoesNotLoadFailsTheRun) {
    // Level 1 broken: the table stops there and no level can be played.
    const std::filesystem::path content = dir_.content();
    // The stream is a temporary that closes at the end of this statement, so the broken file is on
    // disk before the tool starts. RunHere is needed next, since Bot would not read this folder's
    // content.
    std::ofstream(content / "levels" / "json" / "Level_1_1.json") << "{ not json";
    const CliResult r = dir_.RunHere({"bot", "--level", "1", "--check"});
    // A level that fails to load gives 1, whereas bad options give 2. The run is still reported as
    // a JSON line, with the reason in `error`.
    EXPECT_EQ(r.exitCode, 1) << r.out;
    const std::vector<nlohmann::json> runs = JsonLines(r);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]["outcome"], "error");
    EXPECT_NE(runs[0]["error"].get<std::string>().find("not loaded"), std::string::npos) << runs[0].dump();
}

TEST_F(BotCommandTest, ReportFilesHoldBothModels) {
    const std::filesystem::path report = dir_ / "report";
    const CliResult human = Bot({"--levels", "3,1", "--jobs", "2", "--report", report.string()});
    ASSERT_EQ(human.exitCode, 0) << human.err;
    // Reports into the same folder as the human run. The checks below need both models in one
    // table, so this run has to add to the earlier results, not replace them.
    const CliResult expert = Bot({"--level", "1", "--model", "expert", "--report", report.string()});
    ASSERT_EQ(expert.exitCode, 0) << expert.err;
    const std::vector<std::string> csv = cli::CliResult::Lines(cli::ReadText(report / "difficulty.csv"));
    // A header and one row per level. Rows are in level order although the levels were asked for
    // as 3,1.
    ASSERT_EQ(csv.size(), 3u);
    EXPECT_EQ(csv[0].rfind("level,shots,human_runs,human_win_rate,", 0), 0u) << csv[0];
    // getline yields no cell after a trailing comma, so "a,b," gives two fields. The size checks
    // of 10 therefore also require the last column to be filled.
    const auto fields = [](const std::string& line) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, ',');) f.push_back(cell);
        return f;
    };
    // Level 1: one human run and one expert run, both won; level 3 the human's only.
    const std::vector<std::string> one = fields(csv[1]), three = fields(csv[2]);
    ASSERT_EQ(one.size(), 10u);
    ASSERT_EQ(three.size(), 10u);
    EXPECT_EQ((std::vector<std::string>{one[0], one[1], one[2], one[3], one[7], one[8]}),
              (std::vector<std::string>{"1", "17", "1", "1.00", "1", "1.00"}));
    // Column 7 counts the expert's runs, so level 3 must show 0 there.
    EXPECT_EQ((std::vector<std::string>{three[0], three[2], three[3], three[7]}),
              (std::vector<std::string>{"3", "1", "1.00", "0"}));
    EXPECT_NE(cli::ReadText(report / "difficulty.svg").find("</svg>"), std::string::npos);
}

TEST_F(BotCommandTest, BadOptionsExitWithUsage) {
    // The first entry is an empty list: `bot` with no options at all. The others cover values out
    // of range, malformed lists, a missing value, an unknown option or model, and --level combined
    // with --levels.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"--level", "0"}, {"--level", "301"}, {"--levels", "9-3"}, {"--levels", "5,,7"}, {"--levels", "2-x"}, {"--level", "1", "--jobs", "0"},
             {"--level", "1", "--seeds"}, {"--level", "1", "--frobnicate", "2"}, {"--level", "1", "--levels", "1-2"},
             {"--level", "1", "--model", "robot"}, {"--level", "1", "--budget", "0"}, {"--runs", "a.jsonl"}}) {
        const CliResult r = Bot(args);
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage: bubble-lanterns bot"), std::string::npos) << r.err;
        // Options are rejected before anything is played, so a reader of stdout never sees partial
        // results.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

}  // namespace

// Level 91 has death bubbles and teaches their protector; level 1 has none.
TEST_F(BotCommandTest, WithBoostersTheBotUsesThemAndItsRunsStillReplay) {
    const std::filesystem::path scripts = dir_ / "scripts";
    const CliResult r = Bot({"--levels", "1,91", "--jobs", "2", "--boosters", "--scripts", scripts.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const nlohmann::json& run : JsonLines(r)) {
        const int level = run["level"];
        SCOPED_TRACE(level);
        // No --seeds was given, so the single run of each level is expected under seed 1.
        const std::filesystem::path script = scripts / ("level-" + std::to_string(level) + "-seed-1.txt");
        const std::vector<std::string> moves = cli::CliResult::Lines(cli::ReadText(script));
        // Compares whole lines, unlike the prefix test used for shots, because a booster line has
        // nothing after the name.
        const auto used = [&moves](const std::string& line) { return std::count(moves.begin(), moves.end(), line); };
        EXPECT_EQ(used("booster SuperSwap"), 1);
        EXPECT_EQ(used("booster AntiDeath"), level == 91 ? 1 : 0);

        // The same stock in a fresh save, and the simulator plays it out the same.
        const std::string data = (dir_ / ("sim" + std::to_string(level))).string();
        // Each key is set by a separate process, so the stock reaches the simulator only through
        // the files in `data`. It has to be stored before the replay starts.
        for (const char* key : {"rainbow", "superaim", "superswap", "dragonegg", "antibandit", "antideath",
                                "antilaterndrain"})
            ASSERT_EQ(dir_.Run({"--data-dir", data, "store", "set", key, "int", "3"}).exitCode, 0);
        const CliResult sim =
            dir_.Run({"--data-dir", data, "sim", "--level", std::to_string(level), "--script", script.string()});
        ASSERT_EQ(sim.exitCode, 0) << sim.err;
        const nlohmann::json end = nlohmann::json::parse(sim.OutLines().back());
        EXPECT_EQ(end["outcome"], run["outcome"]);
        EXPECT_EQ(end["score"], run["score"]);
        EXPECT_EQ(end["frame"], run["frames"]);
    }
}
