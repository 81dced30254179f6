/*
 * Runs the board command and checks its exit code, the JSON it prints and its messages on stderr.
 * Run() puts the subcommand in front of the arguments and hands back all three for the tests to
 * parse or search. GoogleTest builds a new fixture for each test, so each has its own dir_, shared
 * only by the runs within it.
 */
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

class BoardCommandTest : public ::testing::Test {
protected:
    // Takes the arguments by value because it inserts into them; the caller's list stays without
    // "board".
    CliResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), "board");
        return dir_.RunHere(args);
    }

    cli::CliFolder dir_;
};

// The result points into `board` and is good only while that object lives; null when no bubble
// sits at (x, y).
const nlohmann::json* BubbleAt(const nlohmann::json& board, int x, int y) {
    for (const auto& b : board["bubbles"])
        if (b["x"] == x && b["y"] == y) return &b;
    return nullptr;
}

TEST_F(BoardCommandTest, PrintsTheBoardWithLevelStartGeometry) {
    const CliResult r = Run({Fixture("board_kinds.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["mapSizeY"], 2);
    EXPECT_EQ(j["lengthY"], 7);
    // 480x800 at orthographic size 4.3: half width 2.58, cells 0.43 apart,
    // left wall -2.53, board origin -2.53 - 0.05 + 0.215, clamped to the top limit 3.
    EXPECT_NEAR(j["boardPosition"][0].get<double>(), -2.365, 1e-5);
    EXPECT_NEAR(j["boardPosition"][1].get<double>(), 3.0, 1e-6);
    ASSERT_EQ(j["bubbles"].size(), 16u);
    const auto& first = j["bubbles"][0];
    EXPECT_EQ(first["ID"], 72);
    for (const char* key : {"x", "y", "ID", "subID", "dataValue", "effectID", "Lock", "FrostedState", "local", "links"})
        EXPECT_TRUE(first.contains(key)) << key;

    // (4, 1): the fire bubble, on a left-aligned row one row below the top.
    const auto* fire = BubbleAt(j, 4, 1);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ((*fire)["ID"], 5);
    EXPECT_EQ((*fire)["effectID"], 1);
    // Four cells and half a cell more: 1.72 + 0.215 = 1.935.
    EXPECT_NEAR((*fire)["local"][0].get<double>(), 4 * 0.43 + 0.215, 1e-5);
    EXPECT_NEAR((*fire)["local"][1].get<double>(), -0.37, 1e-5);
    EXPECT_NEAR((*fire)["local"][2].get<double>(), -0.5, 1e-6);
    // Row 1 is shifted: lower neighbours at x and x + 1, upper ones too.
    EXPECT_EQ((*fire)["links"], nlohmann::json::parse("[[3,1],[4,2],[5,2]]"));
    EXPECT_EQ((*BubbleAt(j, 3, 1))["FrostedState"], 1);
    EXPECT_EQ((*BubbleAt(j, 8, 2))["dataValue"], 26);
    // The unknown kind at (9, 2) is reported on stderr, not in the JSON.
    EXPECT_NE(r.err.find("WARNING !!!!!!!!!!!!!!!!!!! ID NOT EXIST  -> 14"), std::string::npos) << r.err;
}

TEST_F(BoardCommandTest, SeedReplaysTheRandomColours) {
    const std::string level = Fixture("board_random.json").string();
    const CliResult a = Run({level, "--seed", "5"});
    const CliResult b = Run({level, "--seed", "5"});
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    // Leaving out --seed must mean seed 1.
    EXPECT_EQ(Run({level}).out, Run({level, "--seed", "1"}).out);
    // Kind 28 draws from {0, 3}; some seed up to 20 must give the other colour.
    const int first = nlohmann::json::parse(a.out)["bubbles"][1]["ID"];
    // Two seeds may draw the same colour, so the search goes on until one differs from seed 5's;
    // seed 5 itself lies in the range and can only match.
    bool differs = false;
    for (int seed = 1; seed <= 20 && !differs; ++seed) {
        const auto j = nlohmann::json::parse(Run({level, "--seed", std::to_string(seed)}).out);
        const int id = j["bubbles"][1]["ID"];
        EXPECT_TRUE(id == 0 || id == 3) << id;
        differs = id != first;
    }
    EXPECT_TRUE(differs);
}

TEST_F(BoardCommandTest, LevelNumberReadsTheContentFolder) {
    // With ten levels to a world, 11 is the first level of world 2, hence Level_2_1.
    fs::copy_file(Fixture("board_tiny.json"), dir_ / "content" / "levels" / "json" / "Level_2_1.json");
    const CliResult r = Run({"11"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["bubbles"].size(), 1u);
    EXPECT_EQ(j["lengthY"], 5);
    // A lone bubble must still have a list, empty rather than null.
    EXPECT_EQ(j["bubbles"][0]["links"], nlohmann::json::array());
}

TEST_F(BoardCommandTest, BrokenLevelNamesTheKeyOnOneLine) {
    const CliResult r = Run({Fixture("missing_key.json").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("@star2"), std::string::npos) << r.err;
    // The first line break must be the last character, so there is exactly one. Empty output would
    // pass too, since 0 - 1 wraps round to npos, but the search above has ruled that out.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;

    EXPECT_EQ(Run({"12"}).exitCode, 2);  // no such file in the content folder
}

TEST_F(BoardCommandTest, BadArgumentsAreAUsageError) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"1", "2"}, {"1", "--seed"}, {"1", "--seed", "x"}, {"1", "--seed", "-3"}};
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const CliResult r = Run(args);
        EXPECT_EQ(r.exitCode, 2);
        // A broken level also exits with 2; the usage text is what tells a bad command line apart.
        EXPECT_NE(r.err.find("usage: bubble-lanterns board"), std::string::npos);
    }
}

}  // namespace
