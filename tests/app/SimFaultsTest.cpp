// What `sim` makes of levels and scripts that would once hang it, crash it
// or report a success that was none.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/CliRun.h"

namespace fs = std::filesystem;

namespace {

using cli::CliResult;
using cli::Fixture;

// Gives `sim` levels and scripts at the edge of what can be read and checks that it stops
// properly, with an end event and exit 0 or with exit 2 and a message. Sim() runs in the fixture's
// folder, WriteContentLevel() puts level files where --level finds them, and Last() takes the
// final line of output, which in a finished run is the end event. Several bad levels are made by
// changing one value of a good one, so that nothing else can be the cause.
class SimFaultsTest : public ::testing::Test {
protected:
    CliResult Sim(std::vector<std::string> args, const std::optional<std::string>& input = std::nullopt) {
        args.insert(args.begin(), "sim");
        return dir_.RunHere(args, input);
    }
    // No output gives a null value and a line that is not JSON gives a discarded one; parsing
    // throws in neither case.
    static nlohmann::json Last(const CliResult& r) {
        const auto lines = r.OutLines();
        return lines.empty() ? nlohmann::json() : nlohmann::json::parse(lines.back(), nullptr, false);
    }
    // Chunk and index form the file name: 1 and 2 give Level_1_2.json, which --level 2 reads.
    void WriteContentLevel(int chunk, int index, const std::string& text) {
        levelfiles::WriteText(dir_ / "content/levels/json" / ("Level_" + std::to_string(chunk) + "_" +
                                                              std::to_string(index) + ".json"),
                              text);
    }

    cli::CliFolder dir_;
};

TEST_F(SimFaultsTest, LevelWithoutKidsIsWonAtItsFirstResolutionAndEndsNormally) {
    const CliResult r = Sim({"--level-file", Fixture("sim_no_kids.json").string(), "--script", "-", "--max-seconds",
                             "120"},
                            "shoot 90\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto end = Last(r);
    EXPECT_EQ(end["outcome"], "won") << end.dump();
    // With nobody to rescue the goal is met from the start, yet the level is decided only when the
    // one shot resolves.
    EXPECT_EQ(end["target"], 0);
    EXPECT_GE(end["stars"].get<int>(), 1);
    EXPECT_EQ(dir_.RunHere({"prefs", "get", "LevelUnlocked-2"}).out, "True\n");
}

TEST_F(SimFaultsTest, OneBrokenLevelInTheContentFolderCostsOnlyThatLevel) {
    fs::copy_file(Fixture("sim_rescue.json"), dir_ / "content/levels/json/Level_1_1.json");
    // Correct JSON by its syntax, but the number is larger than a double can hold.
    WriteContentLevel(1, 2, R"({"Level":1e999})");
    auto tall = nlohmann::json::parse(cli::ReadText(Fixture("sim_rescue.json")));
    // The largest 32-bit integer. Unlike the number above it can be read, so only a check of the
    // range can refuse it.
    tall["Level"]["Bubble"][0]["@grid_y"] = "2147483647";
    WriteContentLevel(1, 3, tall.dump());

    // Both broken files are already in the folder, so this win shows that they do not keep level 1
    // from loading.
    const CliResult won = Sim({"--level", "1", "--script", "-"}, "shoot 90\n");
    ASSERT_EQ(won.exitCode, 0) << won.err;
    EXPECT_EQ(Last(won)["outcome"], "won");

    const CliResult huge = Sim({"--level", "2"});
    EXPECT_EQ(huge.exitCode, 2);
    EXPECT_EQ(huge.ErrLineCount(), 1u) << huge.err;
    EXPECT_NE(huge.err.find("level 2"), std::string::npos) << huge.err;
    EXPECT_TRUE(huge.out.empty());

    // Out of range: the message names the level, the field and the value.
    const CliResult outside = Sim({"--level", "3"});
    EXPECT_EQ(outside.exitCode, 2);
    EXPECT_EQ(outside.ErrLineCount(), 1u) << outside.err;
    for (const char* part : {"level 3", "Bubble[0].@grid_y", "\"2147483647\""})
        EXPECT_NE(outside.err.find(part), std::string::npos) << outside.err;
}

TEST_F(SimFaultsTest, LevelWithoutBubblesIsADataError) {
    auto empty = nlohmann::json::parse(cli::ReadText(Fixture("sim_rescue.json")));
    // The key stays and only its list is emptied, so the error is about the missing bubbles and
    // not about the file's structure.
    empty["Level"]["Bubble"] = nlohmann::json::array();
    levelfiles::WriteText(dir_ / "empty.json", empty.dump());
    const CliResult r = Sim({"--level-file", (dir_ / "empty.json").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("no bubbles"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

TEST_F(SimFaultsTest, BadAnglesAndNumbersAreErrorsNamingTheirLine) {
    const std::string level = Fixture("sim_rescue.json").string();
    // An angle must lie between 0 and 180 with both ends left out. 1e39 is beyond a float, whose
    // limit is about 3.4e38, and 1e999 is beyond a double.
    for (const char* bad : {"shoot 1e39", "shoot 0", "shoot 180", "shoot 360", "shoot -90", "shoot nan", "wait 1e999"}) {
        SCOPED_TRACE(bad);
        const CliResult r = Sim({"--level-file", level, "--script", "-"}, std::string("wait 1\n") + bad + "\n");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.ErrLineCount(), 1u) << r.err;
        EXPECT_NE(r.err.find("script line 2"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(SimFaultsTest, ScriptsThatCannotBeReadAreOneLineErrors) {
    const std::string level = Fixture("sim_rescue.json").string();
    // A folder can be named as a path but has no text to read, and /dev/zero never reaches an end,
    // so reading until the end of the file would not stop.
    for (const std::string& path : {(dir_ / "").string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        const CliResult r = Sim({"--level-file", level, "--script", path});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.ErrLineCount(), 1u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(SimFaultsTest, AShotTheGameDoesNotTakeIsReported) {
    // At 1 degree the touch lands beside the launcher, outside the play area.
    const CliResult r = Sim({"--level-file", Fixture("sim_rescue.json").string(), "--script", "-", "--max-seconds",
                             "30"},
                            "shoot 1\nshoot 90\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<nlohmann::json> ignored, shots;
    for (const std::string& l : r.OutLines()) {
        const auto e = nlohmann::json::parse(l);
        if (e["event"] == "ignored") ignored.push_back(e);
        if (e["event"] == "shot") shots.push_back(e);
    }
    // The refused shot is logged and the script moves on: its second line still fires, as the only
    // real shot, and wins.
    ASSERT_EQ(ignored.size(), 1u);
    EXPECT_EQ(ignored[0]["line"], 1);
    EXPECT_EQ(ignored[0]["command"], "shoot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(Last(r)["outcome"], "won");
}

TEST_F(SimFaultsTest, BotScriptsIntoAFolderThatCannotBeMadeIsAnError) {
    // A plain file stands where a folder would be needed, so the path below it cannot be made
    // whatever rights the user has.
    levelfiles::WriteText(dir_ / "a-file", "x");
    const CliResult r = dir_.RunHere({"bot", "--levels", "1", "--scripts", (dir_ / "a-file" / "scripts").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.ErrLineCount(), 1u) << r.err;
}

}  // namespace
