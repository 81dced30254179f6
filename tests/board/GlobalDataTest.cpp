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
        for (int level = 1; level <= GlobalData::LEVEL_COUNT; ++level) WriteLevel(level);
        engine::Resources::SetContentRoot(content_.root());
    }
    void TearDown() override {
        GlobalData::ResetForTests();
        engine::Resources::SetContentRoot(BL_CONTENT_DIR);
        engine::Log::Clear();
    }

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

TEST_F(GlobalDataTest, BrokenLevelStopsThePreloadThere) {
    auto broken = template_;
    broken["Level"].erase("@star2");
    content_.Write(MapData::ResourceName(7), broken);

    GlobalData::LoadLevelData();
    EXPECT_FALSE(GlobalData::DataLoaded);
    ASSERT_EQ(GlobalData::PreloadedMapData.size(), 6u);
    EXPECT_EQ(GlobalData::PreloadedMapData.rbegin()->first, 6);
    ASSERT_TRUE(GlobalData::LastLoadError());
    EXPECT_EQ(GlobalData::LastLoadError()->key(), "@star2");
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    const std::string& line = engine::Log::Lines()[0];
    EXPECT_NE(line.find("Level_1_7"), std::string::npos) << line;
    EXPECT_NE(line.find("@star2"), std::string::npos) << line;

    // Once the file is mended a later preload runs through and clears the error.
    WriteLevel(7);
    GlobalData::LoadLevelData();
    EXPECT_TRUE(GlobalData::DataLoaded);
    EXPECT_EQ(GlobalData::PreloadedMapData.size(), 300u);
    EXPECT_FALSE(GlobalData::LastLoadError());
}

TEST_F(GlobalDataTest, MissingLevelFileStopsThePreload) {
    std::filesystem::remove(content_.FileOf(MapData::ResourceName(150)));
    GlobalData::LoadLevelData();
    EXPECT_FALSE(GlobalData::DataLoaded);
    EXPECT_EQ(GlobalData::PreloadedMapData.size(), 149u);
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].find("Level_15_10"), std::string::npos) << engine::Log::Lines()[0];
}

TEST_F(GlobalDataTest, SingleLevelGoesInWithoutThePreload) {
    GlobalData::LoadSingleLevel(Fixture("kids.json"), 5);
    EXPECT_FALSE(GlobalData::DataLoaded);
    ASSERT_EQ(GlobalData::PreloadedMapData.size(), 1u);
    EXPECT_EQ(GlobalData::PreloadedMapData.at(5).target, 2);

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
    GlobalData::LoadLevelData();
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 12);

    GlobalData::ResetForTests();
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 50);
    EXPECT_EQ(GlobalData::gameMode, GlobalData::PUZZLE_MODE);
    EXPECT_TRUE(GlobalData::PreloadedMapData.empty());
    EXPECT_FALSE(GlobalData::DataLoaded);
}
