// The game scene's menus on a scene of their own: pausing and its timings,
// and the rate menu's queued routine.
#include "meta/GameSceneController.h"

#include <gtest/gtest.h>

#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "engine/Button.h"
#include "engine/GameLoop.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/World.h"
#include "play/GameplayController.h"
#include "tests/board/TempDataFolder.h"
#include "tests/meta/FakeShopServices.h"

namespace {

// Builds the smallest scene in which the menus work: three hidden menus, a pause button and a
// level that counts as started. Tests call the controller directly and then step the loop to let
// its delays pass.
class MenusTest : public ::testing::Test {
protected:
    MenusTest() {
        engine::GameObject& host = world.CreateObject("GameSceneController");
        scene = &host.AddComponent<GameSceneController>();
        const auto menu = [this](const char* name) {
            engine::GameObject& o = world.CreateObject(name);
            o.SetActive(false);
            return &o;
        };
        scene->PauseMenu = menu("PauseMenu");
        scene->PopupBackground = menu("PopupBackground");
        scene->RateMenu = menu("RateMenu");
        engine::GameObject& pause = world.CreateObject("PauseButton");
        pause.AddComponent<engine::Button>();
        scene->PauseButton = &pause;
        // The scene's start runs without a level; the controller comes after.
        loop.RunSteps(1);
        controller = &world.CreateObject("Level").AddComponent<GameplayController>();
        scene->gamePlayController = controller;
        // Pausing is refused until the level has started, so every test begins with it running
        // unless it changes this itself.
        controller->gameStarted = true;
    }
    // The loop takes 60 steps a second, so 0.45 s is 27 steps. Adding 0.5 rounds to the nearest
    // step, where plain truncation would lose one if the product fell just short of a whole
    // number.
    void Seconds(double s) { loop.RunSteps(static_cast<int>(s * 60 + 0.5)); }
    bool Paused() const { return controller->gamePaused; }
    bool MenuShown() const { return scene->PauseMenu->activeSelf(); }

    // Members are built in this order and destroyed in reverse. The data folder is in place before
    // the world and goes after it, and the loop comes after the world and the backend that it
    // refers to.
    TempDataFolder data;
    engine::World world;
    engine::HeadlessBackend backend;
    engine::GameLoop loop{world, backend};
    GameSceneController* scene = nullptr;
    GameplayController* controller = nullptr;
};

TEST_F(MenusTest, PauseIsRefusedBeforeTheLevelStartsAfterItEndsAndWhileATutorialWaits) {
    controller->gameStarted = false;
    scene->PauseGame();
    EXPECT_FALSE(Paused());
    // Each condition is put right before the next is tried, so only one of them can be the reason
    // for a refusal. The last call, with all three out of the way, shows that nothing else was
    // blocking.
    controller->gameStarted = true;
    controller->gameEnded = true;
    scene->PauseGame();
    EXPECT_FALSE(Paused());
    controller->gameEnded = false;
    scene->tutorialWaiting = [] { return true; };
    scene->PauseGame();
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(MenuShown());
    scene->tutorialWaiting = {};
    scene->PauseGame();
    EXPECT_TRUE(Paused());
}

TEST_F(MenusTest, PauseShowsTheMenuAtOnceAndHidesIt05sAfterResuming) {
    scene->PauseGame();
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(MenuShown());
    EXPECT_TRUE(scene->PopupBackground->activeSelf());
    EXPECT_FALSE(scene->PauseButton->GetComponent<engine::Button>()->interactable);
    // PauseGame toggles, so the same call resumes. The pause and the button change at once, and
    // only the hiding of the menu waits.
    scene->PauseGame();
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(scene->PauseButton->GetComponent<engine::Button>()->interactable);
    // 0.45 s and then 0.55 s in all, one check on either side of the 0.5 s delay.
    Seconds(0.45);
    EXPECT_TRUE(MenuShown()) << "still closing";
    Seconds(0.1);
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(scene->PopupBackground->activeSelf());
}

TEST_F(MenusTest, TheButtonsToggleThePause03sAfterTheTapAndTwoQuickTapsToggleTwice) {
    scene->PauseButtonAction();
    // Checks at 0.25 s and 0.35 s enclose the 0.3 s between the tap and the pause.
    Seconds(0.25);
    EXPECT_FALSE(Paused());
    Seconds(0.1);
    EXPECT_TRUE(Paused());
    // The taps come at 0 and 0.1 s, so they take effect at 0.3 and 0.4 s. The checks fall at 0.35
    // s, when the first has resumed the game, and at 0.45 s, when the second has paused it again.
    // A second tap that replaced the first would fail the earlier check.
    scene->ClosePause();
    Seconds(0.1);
    scene->ClosePause();
    Seconds(0.25);
    EXPECT_FALSE(Paused()) << "the first tap";
    Seconds(0.1);
    EXPECT_TRUE(Paused()) << "the second tap";
    // The resume at 0.3 s would hide the menu at 0.8 s. By now that moment has passed, so the
    // later pause must have stopped the hiding.
    Seconds(1.0);
    EXPECT_TRUE(MenuShown()) << "paused again, the menu stays";
}

TEST_F(MenusTest, ResumeWorksHoweverThePauseWasOpened) {
    scene->PauseGame();  // the back key's way: no tap on the pause button
    scene->ResumeButtonAction();
    Seconds(0.35);
    EXPECT_FALSE(Paused());
}

TEST_F(MenusTest, TheRateMenusQueuedRoutineRunsOnceHoweverTheMenuCloses) {
    int ran = 0;
    scene->ShowRateMenu([&ran] { ++ran; });
    EXPECT_TRUE(scene->RateMenu->activeSelf());
    scene->HideRateMenu(false);
    EXPECT_FALSE(scene->RateMenu->activeSelf());
    EXPECT_EQ(ran, 1);
    // The routine is given up when it runs, so neither a second close nor the rate button after it
    // can run it again.
    scene->HideRateMenu(false);
    scene->ShowRate();
    EXPECT_EQ(ran, 1) << "the win menu (and its coins) comes once";
    EXPECT_TRUE(Utilities::PlayerPrefs::GetBool(LevelProgress::KEY_RATED, false));
    data.Reload();
    EXPECT_TRUE(Utilities::PlayerPrefs::GetBool(LevelProgress::KEY_RATED, false)) << "flushed";
}

TEST_F(MenusTest, RatingPaysItsRewardTheFirstTimeOnly) {
    FakeShopServices::Installed services;
    // Differs from the fake's default of 5, so the reward has to be read from the services.
    services->rateCoins = 50;
    LevelProgress::AddCoins(3);
    for (int i = 0; i < 2; ++i) {
        // With an empty routine there is nothing to run when the menu closes, and closing has to
        // cope with that.
        scene->ShowRateMenu({});
        scene->ShowRate();
    }
    // 3 + 50 = 53. Paying on the second round as well would give 103.
    EXPECT_EQ(LevelProgress::GetCoins(), 53);
    data.Reload();
    EXPECT_EQ(LevelProgress::GetCoins(), 53) << "saved";
}

}  // namespace
