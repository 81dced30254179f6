// The `sim` command: JSON Lines out, saves in the data folder, and exit 2
// with one line on stderr for what it cannot run.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/CliRun.h"

namespace fs = std::filesystem;

namespace {

using cli::CliResult;
using cli::ReadText;
using cli::ScriptFixture;
using cli::Fixture;

// Runs the command line in a folder of the test's own and judges it by exit code, stdout and
// stderr. Sim() adds the command name and goes through Cli(), which the tests also call directly
// for `prefs`; both work in dir_, so a win saved by one call can be read by the next. A level that
// was played gives exit 0 however it ended, while one that could not start gives exit 2, a line on
// stderr and nothing on stdout.
class SimCommandTest : public ::testing::Test {
protected:
    // The input is the text for stdin, which the tests supply together with `--script -`.
    CliResult Cli(const std::vector<std::string>& args, const std::optional<std::string>& input = std::nullopt) {
        return dir_.RunHere(args, input);
    }
    CliResult Sim(std::vector<std::string> args, const std::optional<std::string>& input = std::nullopt) {
        args.insert(args.begin(), "sim");
        return Cli(args, input);
    }

    cli::CliFolder dir_;
};

TEST_F(SimCommandTest, WorkedExamplePrintsJsonLinesAndSavesTheWin) {
    const CliResult r =
        Sim({"--level-file", Fixture("sim_rescue.json").string(), "--script", ScriptFixture("rescue.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = r.OutLines();
    // The start and end events are read from the first and last line, so there must be two
    // different lines.
    ASSERT_GE(lines.size(), 2u);
    for (const std::string& l : lines) {
        // With exceptions off, a line that is not JSON becomes a discarded value. That is no
        // object, so the next check fails and prints the line instead of a parse error ending the
        // test.
        const auto j = nlohmann::json::parse(l, nullptr, false);
        ASSERT_TRUE(j.is_object()) << l;
        EXPECT_TRUE(j.contains("event") && j.contains("frame")) << l;
    }
    EXPECT_EQ(nlohmann::json::parse(lines.front())["event"], "start");
    const auto end = nlohmann::json::parse(lines.back());
    EXPECT_EQ(end["event"], "end");
    EXPECT_EQ(end["outcome"], "won");
    EXPECT_EQ(end["score"], 2850);
    EXPECT_EQ(end["stars"], 3);
    EXPECT_EQ(end["coins"], 3);

    // A separate call reads the save back, so the win must have reached the data folder before
    // `sim` ended. The level file was played as level 1, since no --as gave it another number.
    EXPECT_EQ(Cli({"prefs", "get", "LevelStar-1"}).out, "3\n");
    EXPECT_EQ(Cli({"prefs", "get", "LevelUnlocked-2"}).out, "True\n");
    const auto prefs = nlohmann::json::parse(ReadText(dir_ / "data/preferences.json"), nullptr, false);
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs["coin"], 3);
}

TEST_F(SimCommandTest, LevelNumbersComeFromTheContentFolder) {
    // The file name carries two numbers, and 1_1 is what --level 1 looks for.
    fs::copy_file(Fixture("sim_rescue.json"), dir_ / "content/levels/json/Level_1_1.json");
    const CliResult won = Sim({"--level", "1", "--script", "-"}, "shoot 90\n");
    ASSERT_EQ(won.exitCode, 0) << won.err;
    EXPECT_EQ(nlohmann::json::parse(won.OutLines().back())["outcome"], "won");

    // Level 2 has no file here: the preload stopped before it.
    const CliResult missing = Sim({"--level", "2"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.ErrLineCount(), 1u) << missing.err;
    EXPECT_NE(missing.err.find("level 2"), std::string::npos) << missing.err;
    EXPECT_TRUE(missing.out.empty());
}

TEST_F(SimCommandTest, BadOptionsExitTwoWithOneLine) {
    const std::string file = Fixture("sim_rescue.json").string();
    // The level must be given once and in one way, as a number from 1 to 300. A new number through
    // --as goes with a level file only and starts at 1. The seed is a whole number not below 0,
    // and the time limit a plain number above 0. Options given twice, unknown options, stray
    // arguments and a script that does not exist are refused as well.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--level", "1", "--level-file", file},
        {"--level"},
        {"--level", "abc"},
        {"--level", "0"},
        {"--level", "301"},
        {"--level", "-3"},
        {"--level", "1", "--as", "2"},
        {"--level-file", file, "--as", "0"},
        {"--level", "1", "--seed", "-1"},
        {"--level", "1", "--seed", "1.5"},
        {"--level", "1", "--seed"},
        {"--level", "1", "--max-seconds", "0"},
        {"--level", "1", "--max-seconds", "-5"},
        {"--level", "1", "--max-seconds", "nan"},
        {"--level", "1", "--max-seconds", "10s"},
        {"--level", "1", "--level", "2"},
        {"--level", "1", "--no-tutorials", "--no-tutorials"},
        {"--level", "1", "--fast"},
        {"--level", "1", "extra"},
        {"--level-file", file, "--script", (dir_ / "no-such-script.txt").string()},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const CliResult r = Sim(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.ErrLineCount(), 1u) << r.err;
        // Empty output shows that the refusal came before the start event.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST_F(SimCommandTest, ScriptErrorsNameTheirLine) {
    const std::string file = Fixture("sim_rescue.json").string();
    const CliResult fromFile = Sim({"--level-file", file, "--script", ScriptFixture("bad_line3.txt").string()});
    EXPECT_EQ(fromFile.exitCode, 2);
    EXPECT_EQ(fromFile.ErrLineCount(), 1u) << fromFile.err;
    EXPECT_NE(fromFile.err.find("script line 3"), std::string::npos) << fromFile.err;
    EXPECT_TRUE(fromFile.out.empty());

    const CliResult fromStdin = Sim({"--level-file", file, "--script", "-"}, "wait 1\nfly away\n");
    EXPECT_EQ(fromStdin.exitCode, 2);
    EXPECT_NE(fromStdin.err.find("script line 2"), std::string::npos) << fromStdin.err;
}

TEST_F(SimCommandTest, BrokenLevelFilesExitTwoWithOneLine) {
    for (const char* name : {"invalid_json.json", "bad_number.json", "no_such_level.json"}) {
        SCOPED_TRACE(name);
        const CliResult r = Sim({"--level-file", Fixture(name).string()});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.ErrLineCount(), 1u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(SimCommandTest, LostAndTimedOutRunsStillExitZero) {
    // The exit code says whether the level could be run, not how it ended; that is in the end
    // event's outcome.
    const CliResult lost = Sim({"--level-file", Fixture("sim_out_of_shots.json").string(), "--script",
                                ScriptFixture("out_of_shots.txt").string(), "--no-tutorials"});
    ASSERT_EQ(lost.exitCode, 0) << lost.err;
    EXPECT_EQ(nlohmann::json::parse(lost.OutLines().back())["outcome"], "lost");

    // Without a script nothing is ever fired, so only the time limit can end this run. The start
    // event must show the number from --as, not the default of 1.
    const CliResult timeout = Sim(
        {"--level-file", Fixture("sim_rescue.json").string(), "--as", "7", "--seed", "42", "--max-seconds", "2"});
    ASSERT_EQ(timeout.exitCode, 0) << timeout.err;
    const auto lines = timeout.OutLines();
    const auto start = nlohmann::json::parse(lines.front());
    EXPECT_EQ(start["level"], 7);
    EXPECT_EQ(start["seed"], 42);
    const auto end = nlohmann::json::parse(lines.back());
    EXPECT_EQ(end["outcome"], "timeout");
    // Two seconds at 60 frames a second.
    EXPECT_EQ(end["frame"], 120);
}

}  // namespace
