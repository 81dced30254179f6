/*
 * Runs the level-info command through the command-line harness and checks its exit code, standard
 * output and standard error. A level is given either as a file path or as a level number looked up
 * in the content folder, and both end in one line of JSON with a fixed key order. Failures are
 * expected to give exit code 2 and a message that names the missing file or the bad key. Each test
 * gets a fresh fixture with its own folder, so a level file copied in by one test is not seen by
 * another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/CliRun.h"

namespace fs = std::filesystem;

namespace {

using cli::CliResult;
using cli::Fixture;

class LevelInfoCommandTest : public ::testing::Test {
protected:
    // Takes the arguments by value because the subcommand name has to go in front of them; the
    // caller passes only what follows it.
    CliResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), "level-info");
        return dir_.RunHere(args);
    }

    cli::CliFolder dir_;
};

}  // namespace

TEST_F(LevelInfoCommandTest, PrintsTheRecordAsOneStableLine) {
    const auto r = Run({Fixture("valid_minimal.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Compared as raw text, not parsed JSON, so key order, spacing and number forms such as 0.0
    // and 1.0 are all pinned.
    EXPECT_EQ(r.out,
              R"({"targets":[1500,3000,4500],"moves":30,"mapSizeY":1,"bombFill":0.25,"horzFill":0.0,"snakeFill":0.5,)"
              R"("fireFill":1.0,"forcedFirstBubble":1,"forcedSecondBubble":70,"target":0,)"
              R"("bubbleData":[[0,1,0,0,-1],[1,1,1,0,-1],[2,0,19,0,2],[3,0,27,0,-1]],)"
              R"("canon":[[4,3,0,3],[4,3],[4,3],[4,3],[4,3],[4,3]],"randomlist":[[0,1]],)"
              R"("gift":"0|3|1,5|1|0:1|2|1:9|1|1:2|2|0"})"
              "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Run({Fixture("valid_minimal.json").string()}).out, r.out);
}

TEST_F(LevelInfoCommandTest, LevelNumberReadsFromTheContentFolder) {
    // Level 11 is stored as Level_2_1 and level 12 as Level_2_2, so the number is split into a
    // group and a place within it, both counted from 1.
    fs::copy_file(Fixture("kids.json"), dir_ / "content" / "levels" / "json" / "Level_2_1.json");
    const auto r = Run({"11"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The ordered variant keeps the keys as printed; plain nlohmann::json would sort them and the
    // order check below would fail.
    const auto doc = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(doc["target"], 2);
    std::vector<std::string> keys;
    for (const auto& [k, v] : doc.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"targets", "moves", "mapSizeY", "bombFill", "horzFill", "snakeFill",
                                              "fireFill", "forcedFirstBubble", "forcedSecondBubble", "target",
                                              "bubbleData", "canon", "randomlist", "gift"}));

    const auto missing = Run({"12"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("Level_2_2"), std::string::npos) << missing.err;
}

TEST_F(LevelInfoCommandTest, BrokenFileIsOneLineNamingTheKey) {
    // Pairs a broken fixture with the text its error must contain: the key at fault, with its
    // index when inside a list, or the file name when the file does not parse at all.
    const std::pair<const char*, const char*> cases[] = {
        {"missing_key.json", "@star2"},
        {"bad_number.json", "Bubble[4].@grid_x"},
        {"short_cannon.json", "@cannonFreq"},
        {"invalid_json.json", "invalid_json.json"},
    };
    for (const auto& [file, key] : cases) {
        SCOPED_TRACE(file);
        const auto r = Run({Fixture(file).string()});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(key), std::string::npos) << r.err;
        // Must come before the newline check: on an empty string size() - 1 wraps round to npos,
        // which is also what find returns, so that check would pass.
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    // Not a positive number, so a path: "0" is a file that does not exist.
    const auto zero = Run({"0"});
    EXPECT_EQ(zero.exitCode, 2);
    EXPECT_NE(zero.err.find("not found"), std::string::npos) << zero.err;
    EXPECT_EQ(Run({}).exitCode, 2);
}
