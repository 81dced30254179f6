#include <gtest/gtest.h>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/GameEvents.h"
#include "board/PlayerPrefs.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "tests/play/TestScene.h"

// One whole level through the controller and the board together: a red
// shot joins two red bubbles, one of them holding the only kid; the burst
// frees the kid, the board announces the win, the kid's flight completes
// the rescue and the win menu shows with the shots left turned into points.
TEST(GameplayLevel, OneShotRescuesTheKidAndWinsTheLevel) {
    TestScene scene(TestScene::Level({{0, 0, 1, 0, -1}, {1, 0, 1, 51, -1}}, 3, {1000, 2000, 4000}, 1, 1, 1));
    int rescued = 0, victories = 0, menus = 0;
    GameEvents::Current().onRescued = [&](int, int) { ++rescued; };
    GameEvents::Current().onVictory = [&] { ++victories; };
    GameEvents::Current().onEndMenu = [&] { ++menus; };
    ASSERT_TRUE(scene.StartAndPlay());
    GameplayController& c = *scene.controller;
    scene.Seconds(0.5f);
    ASSERT_NE(c._loadedBubble, nullptr);
    ASSERT_EQ(c._loadedBubble->ID, 1);
    ASSERT_FALSE(c._loadedBubble->isMoving);

    // Just right of the pair: the shot rises past the top row and takes the
    // cell next to the kid.
    const engine::Vector3 kidBubble = scene.boardBubbles()[1]->transform().position();
    c.ShootBubble({kidBubble.x + Bubble::BUBBLE_RADIUS, kidBubble.y, 0.0f});
    ASSERT_TRUE(c.isShooting);

    ASSERT_TRUE(scene.StepUntil([&] { return scene.manager->result == 1; }, 120)) << "the burst frees the kid";
    EXPECT_EQ(rescued, 1);
    EXPECT_TRUE(c.gameEnded);
    EXPECT_EQ(victories, 1);
    EXPECT_EQ(c.txtTarget->text, "0/1") << "the counter follows the face icon";
    ASSERT_TRUE(scene.StepUntil([&] { return c.txtTarget->text == "1/1"; }, 60));
    ASSERT_TRUE(scene.StepUntil([&] { return scene.manager->isCompleted; }, 60 * 5)) << "the kid lands";

    ASSERT_TRUE(scene.StepUntil([&] { return c.WinMenu->activeSelf(); }, 60 * 20));
    // Two bursts at 10 and the kid at 510, then two shots left at 500 each.
    EXPECT_EQ(scene.manager->CurrentScore, 10 + 10 + 510 + 2 * 500);
    EXPECT_EQ(Utilities::PlayerPrefs::GetInt("LevelStar-7"), 1);
    EXPECT_EQ(menus, 1);
}

// The last shot lands without a match: the board finds no chance left, the
// offer of extra shots is declined (no shop in this scene) and the lose menu
// follows; nothing is saved.
TEST(GameplayLevel, TheLastShotMissingLosesTheLevel) {
    TestScene scene(TestScene::Level({{0, 0, 1, 0, -1}, {1, 0, 1, 51, -1}}, 1, {1000, 2000, 4000}, 2, 2, 1));
    int defeats = 0;
    GameEvents::Current().onDefeat = [&] { ++defeats; };
    ASSERT_TRUE(scene.StartAndPlay());
    GameplayController& c = *scene.controller;
    scene.Seconds(0.5f);
    ASSERT_NE(c._loadedBubble, nullptr);
    ASSERT_EQ(c._waitingBubble, nullptr);

    c.ShootBubble({2.0f, 4.0f, 0.0f});
    ASSERT_TRUE(scene.StepUntil([&] { return c.gameEnded; }, 120));
    EXPECT_EQ(defeats, 1);
    EXPECT_EQ(c.State, 4);
    ASSERT_TRUE(scene.StepUntil([&] { return c.LoseMenu->activeSelf(); }, 60 * 12));
    EXPECT_FALSE(c.WinMenu->activeSelf());
    EXPECT_FALSE(Utilities::PlayerPrefs::HasKey("LevelStar-7"));
}
