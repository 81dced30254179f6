/*
 * Checks how a win, the stars, the level locks and the coins are worked out and saved. RecordWin
 * turns a score into stars, merges them with the best saved so far and opens the next level; the
 * tests compare the WinRecord it returns with the stored keys. Calling data.Reload() between the
 * two drops what is only in memory, so the later reads prove that the values reached the disk.
 */
#include "board/LevelProgress.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "board/CoinManager.h"
#include "board/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "tests/board/TempDataFolder.h"

using Utilities::PlayerPrefs;

namespace {

class LevelProgressTest : public ::testing::Test {
protected:
    TempDataFolder data;
    // With these targets two stars start at 1000 and three at 1500; reaching 500 makes no
    // difference to the stars.
    const std::array<int, 3> targets{500, 1000, 1500};
};

TEST_F(LevelProgressTest, FreshInstallHasOnlyLevelOneOpenAndNothingOwned) {
    EXPECT_TRUE(LevelProgress::IsLevelPlayable(1));
    for (int level = 2; level <= LevelProgress::LEVEL_COUNT; ++level)
        ASSERT_FALSE(LevelProgress::IsLevelPlayable(level)) << level;
    EXPECT_FALSE(LevelProgress::IsLevelPlayable(0));
    EXPECT_FALSE(LevelProgress::IsLevelPlayable(301));
    // Nothing is stored yet, so the reads here answer the default they are given: 0 stars, sound
    // and music on.
    EXPECT_EQ(PlayerPrefs::GetInt(LevelProgress::StarKey(1), 0), 0);
    EXPECT_TRUE(PlayerPrefs::GetBool(LevelProgress::KEY_AUDIO_ENABLE, true));
    EXPECT_TRUE(PlayerPrefs::GetBool(LevelProgress::KEY_MUSIC_ENABLE, true));
    EXPECT_EQ(LevelProgress::GetCoins(), 0);
    for (const auto key : CoinManager::KEYITEM) EXPECT_EQ(engine::PreferenceStore::GetInt(key), 0) << key;
}

TEST_F(LevelProgressTest, StarsFollowTheTwoUpperTargets) {
    // The scores sit on both sides of each limit: 999 gives one star and 1000 two, 1499 two and
    // 1500 three. Even a score of 0 gives one.
    const std::pair<int, int> cases[] = {{0, 1}, {499, 1}, {500, 1}, {999, 1}, {1000, 2}, {1499, 2}, {1500, 3}, {90000, 3}};
    for (const auto& [score, stars] : cases) EXPECT_EQ(LevelProgress::StarsFor(score, targets), stars) << score;
}

TEST_F(LevelProgressTest, FirstWinSavesStarsScoreAndUnlocksTheNextLevel) {
    // The last argument is the best score before this win. 1200 lies between 1000 and 1500, hence
    // two stars.
    const WinRecord r = LevelProgress::RecordWin(5, 1200, targets, 0);
    EXPECT_EQ(r.stars, 2);
    EXPECT_EQ(r.savedStars, 2);
    EXPECT_EQ(r.highScore, 1200);
    EXPECT_TRUE(r.newHighScore);
    EXPECT_TRUE(r.unlockedNextLevel);
    EXPECT_EQ(r.unlockedLevel, 6);

    data.Reload();  // it is on disk, not only in memory
    // The keys are spelled out here instead of built by a helper, so a renamed key, which would
    // lose saved progress, fails the test.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-5"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelHighScore-5"), 1200);
    EXPECT_TRUE(PlayerPrefs::GetBool("LevelUnlocked-6"));
    EXPECT_TRUE(LevelProgress::IsLevelPlayable(6));
    EXPECT_FALSE(LevelProgress::IsLevelPlayable(7));
}

TEST_F(LevelProgressTest, WorseReplayKeepsTheBestStarsAndScore) {
    LevelProgress::RecordWin(3, 2000, targets, 0);
    // 100 points earn one star, but the three stars from the 2000-point win stay saved.
    const WinRecord r = LevelProgress::RecordWin(3, 100, targets, 2000);
    EXPECT_EQ(r.stars, 1);
    EXPECT_EQ(r.savedStars, 3);
    EXPECT_EQ(r.highScore, 2000);
    EXPECT_FALSE(r.newHighScore);
    EXPECT_TRUE(r.unlockedNextLevel) << "the map is told again, as after every win";
    data.Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-3"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelHighScore-3"), 2000);

    // A better score with fewer stars than before still raises the high score.
    const WinRecord better = LevelProgress::RecordWin(3, 2500, {500, 1000, 3000}, 2000);
    // With the third target at 3000, 2500 points earn two stars. Stars and score are kept as
    // separate bests, so three stars stay while the score rises.
    EXPECT_EQ(better.stars, 2);
    EXPECT_EQ(better.savedStars, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelHighScore-3"), 2500);
}

TEST_F(LevelProgressTest, WinningTheLastLevelUnlocksNothing) {
    const WinRecord r = LevelProgress::RecordWin(300, 1600, targets, 0);
    EXPECT_FALSE(r.unlockedNextLevel);
    EXPECT_EQ(r.unlockedLevel, -1);
    data.Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-300"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelHighScore-300"), 1600);
    // Level 300 is the last, so no key may appear for a level that does not exist.
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelUnlocked-301"));
}

TEST_F(LevelProgressTest, CoinsAreSavedAtOnceAndStayInRange) {
    EXPECT_EQ(LevelProgress::AddCoins(3), 3);
    data.Reload();
    EXPECT_EQ(engine::PreferenceStore::GetInt(CoinManager::KEY_COIN), 3);

    // A price above the balance is refused whole: the three coins stay.
    EXPECT_FALSE(LevelProgress::SpendCoins(4));
    EXPECT_EQ(LevelProgress::GetCoins(), 3);
    EXPECT_TRUE(LevelProgress::SpendCoins(3));
    EXPECT_EQ(LevelProgress::GetCoins(), 0);
    // The balance stops at both ends: 0 - 10 stays 0, and INT_MAX + 1 stays INT_MAX instead of
    // overflowing.
    EXPECT_EQ(LevelProgress::AddCoins(-10), 0);
    EXPECT_EQ(LevelProgress::AddCoins(INT_MAX), INT_MAX);
    EXPECT_EQ(LevelProgress::AddCoins(1), INT_MAX);
}

}  // namespace
