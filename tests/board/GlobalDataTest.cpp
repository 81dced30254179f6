/*
 * Checks the static level store GlobalData against a temporary content folder. SetUp resets the
 * store and the log, writes one valid file per level and then makes that folder the content root.
 * The shot budget in a file equals its level number, so a record stored under the wrong number
 * shows. The tests preload the folder or load one file, then compare the records, the errors kept
 * by level and the log.
 */
#include "board/GlobalData.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "tests/board/LevelFiles.h"

using levelfiles::Fixture;
using levelfiles::ReadFixture;

namespace {

// A content folder holding all the levels, each telling its number through
// its shot budget.
class GlobalDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalData::ResetForTests();
        engine::Log::Clear();
        template_ = ReadFixture("valid_minimal.json");
        // The numbers 1 to 300 lie inside the range allowed for a shot budget, so these files load
        // as they are.
        for (int level = 1; level <= GlobalData::LEVEL_COUNT; ++level) WriteLevel(level);
        engine::Resources::SetContentRoot(content_.root());
    }
    void TearDown() override {
        GlobalData::ResetForTests();
        // The root must leave the temporary folder here, because content_ deletes that folder when
        // the fixture is destroyed, after TearDown.
        engine::Resources::SetContentRoot(BL_CONTENT_DIR);
        engine::Log::Clear();
    }

    // Edits a copy of template_, so the change stays in one file. Writing a level again replaces
    // its file, which is how a test mends a broken one.
    void WriteLevel(int level) {
        auto doc = template_;
        doc["Level"]["@remainingBubble"] = std::to_string(level);
        content_.Write(MapData::ResourceName(level), doc);
    }

    levelfiles::TempContent content_;
    nlohmann::json template_;
};

}  // namespace

TEST_F(GlobalDataTest, PreloadReadsEveryLevelUnderItsNumber) {
    GlobalData::LoadLevelData();
    EXPECT_TRUE(GlobalData::DataLoaded);
    EXPECT_FALSE(GlobalData::LastLoadError());
    ASSERT_EQ(GlobalData::PreloadedMapData.size(), 300u);
    for (const auto& [level, md] : GlobalData::PreloadedMapData) EXPECT_EQ(md.moves, level);
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(GlobalDataTest, SecondPreloadDoesNothing) {
    GlobalData::LoadLevelData();
    // Level 20 now has no file and level 21 says 99, so a second read would change a record or log
    // a line.
    std::filesystem::remove(content_.FileOf(MapData::ResourceName(20)));
    auto changed = template_;
    changed["Level"]["@remainingBubble"] = "99";
    content_.Write(MapData::ResourceName(21), changed);

    GlobalData::LoadLevelData();
    EXPECT_TRUE(GlobalData::DataLoaded);
    EXPECT_EQ(GlobalData::PreloadedMapData.at(20).moves, 20);
    EXPECT_EQ(GlobalData::PreloadedMapData.at(21).moves, 21);
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(GlobalDataTest, BrokenLevelIsSkippedAndTheOthersLoad) {
    // One broken file in the content folder must cost that level only: the
    // game, the bot and the screenshots go on with the other 299.
    auto broken = template_;
    broken["Level"].erase("@star2");
    content_.Write(MapData::ResourceName(7), broken);
    auto huge = template_;
    // This fits an int but exceeds the allowed budget, so the range check refuses it, not the
    // number parser.
    huge["Level"]["@remainingBubble"] = "2147483647";
    content_.Write(MapData::ResourceName(8), huge);
    std::filesystem::remove(content_.FileOf(MapData::ResourceName(150)));

    GlobalData::LoadLevelData();
    EXPECT_TRUE(GlobalData::DataLoaded);
    EXPECT_EQ(GlobalData::PreloadedMapData.size(), 297u);
    for (int missing : {7, 8, 150}) EXPECT_FALSE(GlobalData::PreloadedMapData.count(missing)) << missing;
    EXPECT_EQ(GlobalData::PreloadedMapData.at(9).moves, 9);

    ASSERT_NE(GlobalData::LoadErrorOf(7), nullptr);
    EXPECT_EQ(GlobalData::LoadErrorOf(7)->key(), "@star2");
    ASSERT_NE(GlobalData::LoadErrorOf(8), nullptr);
    EXPECT_EQ(GlobalData::LoadErrorOf(8)->key(), "@remainingBubble");
    EXPECT_EQ(GlobalData::LoadErrorOf(9), nullptr);
    ASSERT_EQ(engine::Log::Lines().size(), 3u);
    // Each line names the level, its file and the field.
    const std::string& line = engine::Log::Lines()[0];
    // The space after the 7 keeps a line about level 70 from matching.
    EXPECT_NE(line.find("level 7 "), std::string::npos) << line;
    EXPECT_NE(line.find("Level_1_7"), std::string::npos) << line;
    EXPECT_NE(line.find("@star2"), std::string::npos) << line;
    // Ten levels share a chunk: level 150 gives chunk (150 - 1) / 10 + 1 = 15 and place 149 % 10 +
    // 1 = 10. The errors come in level order (7, 8, 150), so this is the last line.
    EXPECT_NE(engine::Log::Lines()[2].find("Level_15_10"), std::string::npos) << engine::Log::Lines()[2];

    // The next run (a fresh preload) picks the mended files up.
    WriteLevel(7);
    WriteLevel(8);
    WriteLevel(150);
    // Clearing the flag is what lets the preload read the files again; while it is set, the call
    // does nothing.
    GlobalData::DataLoaded = false;
    GlobalData::LoadLevelData();
    EXPECT_EQ(GlobalData::PreloadedMapData.size(), 300u);
    EXPECT_TRUE(GlobalData::LoadErrors().empty());
}

TEST_F(GlobalDataTest, SingleLevelGoesInWithoutThePreload) {
    GlobalData::LoadSingleLevel(Fixture("kids.json"), 5);
    EXPECT_FALSE(GlobalData::DataLoaded);
    ASSERT_EQ(GlobalData::PreloadedMapData.size(), 1u);
    EXPECT_EQ(GlobalData::PreloadedMapData.at(5).target, 2);

    // A failed load must keep the record already stored under 5 and must not leave an empty one
    // under 6.
    EXPECT_THROW(GlobalData::LoadSingleLevel(Fixture("short_cannon.json"), 5), LevelDataError);
    EXPECT_EQ(GlobalData::PreloadedMapData.at(5).target, 2);
    EXPECT_THROW(GlobalData::LoadSingleLevel(Fixture("short_cannon.json"), 6), LevelDataError);
    EXPECT_EQ(GlobalData::PreloadedMapData.count(6), 0u);
}

TEST_F(GlobalDataTest, RunStateStartsAtLevel50InPuzzleMode) {
    static_assert(GlobalData::PUZZLE_MODE == 0 && GlobalData::ENDLESS_MODE == 1);
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 50);
    EXPECT_EQ(GlobalData::gameMode, GlobalData::PUZZLE_MODE);
    GlobalData::SetCurrentLevel(12);
    GlobalData::gameMode = GlobalData::ENDLESS_MODE;
    // The preload fills the records but must not touch the chosen level and mode.
    GlobalData::LoadLevelData();
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 12);

    GlobalData::ResetForTests();
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 50);
    EXPECT_EQ(GlobalData::gameMode, GlobalData::PUZZLE_MODE);
    EXPECT_TRUE(GlobalData::PreloadedMapData.empty());
    EXPECT_FALSE(GlobalData::DataLoaded);
}
