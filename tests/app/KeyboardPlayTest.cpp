// Keyboard play on the real game scene: the keys become the touches the game
// reads, at the points the scene gives (GamePointerTargets).
#if BL_HAVE_SDL
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes/GameSceneBuilder.h"
#include "app/view/GamePointerTargets.h"
#include "board/Bubble.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "engine/World.h"
#include "engine/sdl/KeyboardAim.h"
#include "play/GameplayController.h"
#include "tests/board/TempDataFolder.h"

namespace {

using engine::Key;

// Key presses go through KeyboardAim, which turns them into input events at the points
// GamePointerTargets gives, and the world reads those on its next step. Start has to run first in
// each test: it loads a level, hooks the ready and shot events and steps until the shooter can
// fire. After that Press and Until move the game on through Step, while shots_ collects the angle
// of each shot for the checks.
class KeyboardPlayTest : public ::testing::Test {
protected:
    // The level up to the moment the player can shoot.
    void Start(const std::string& level) {
        GlobalData::PreloadedMapData.clear();
        GameEvents::Current().Clear();
        GlobalData::LoadSingleLevel(std::filesystem::path(BL_FIXTURES_DIR) / "levels" / level, 1);
        GlobalData::SetCurrentLevel(1);
        GlobalData::gameMode = GlobalData::PUZZLE_MODE;
        GameSceneBuilder::Register();
        // The hooks go in after Clear, which would drop them, and before the scene loads, so that
        // no early event is missed.
        GameEvents::Current().onReady = [this] { ready_ = true; };
        GameEvents::Current().onShot = [this](float angle, int, int, int) { shots_.push_back(angle); };
        world_.scenes().LoadSceneImmediately(std::string(GameSceneBuilder::kSceneName));
        engine::PointerTargets::Register(world_, &targets_);
        controller_ = GameplayController::Instance;
        ASSERT_NE(controller_, nullptr);
        // At 60 steps a second, 600 steps give the intro ten seconds of game time.
        ASSERT_TRUE(Until([this] { return ready_ && ShooterReady(); }, 600)) << "the level never got ready";
    }
    void TearDown() override {
        GameEvents::Current().Clear();
        GlobalData::PreloadedMapData.clear();
    }
    bool ShooterReady() const {
        const GameplayController& c = *controller_;
        return c.gameStarted && !c.isShooting && !c.isThrowing && !c.bubbleSwapping && c._loadedBubble &&
               !c._loadedBubble->isMoving && c.shootDelay <= 0;
    }
    // One step with the keyboard's events, as the window's loop makes it.
    void Step() {
        std::vector<engine::InputEvent> events;
        // Events are made for the step about to run, hence the count plus one, and must be queued
        // before the world steps.
        keys_.Poll(seconds_, world_.frameCount() + 1, &targets_, events);
        for (const auto& e : events) world_.input().Queue(e);
        world_.Step();
        seconds_ += 1.0 / 60;
    }
    template <class F>
    bool Until(F done, int steps) {
        // The condition is checked before each step and once more after the last, so success on
        // the final step still counts.
        for (int i = 0; i < steps; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // A press takes two steps, one with the key down and one after its release, so the game sees
    // both.
    void Press(Key k) {
        keys_.KeyDown(k, seconds_, &targets_);
        Step();
        keys_.KeyUp(k);
        Step();
    }

    TempDataFolder data_;
    engine::World world_;
    GamePointerTargets targets_;
    engine::KeyboardAim keys_;
    GameplayController* controller_ = nullptr;
    double seconds_ = 0;
    bool ready_ = false;
    std::vector<float> shots_;
};

TEST_F(KeyboardPlayTest, ArrowsAimWithTheLineShowingAndSpaceShootsAtThatAngle) {
    ASSERT_NO_FATAL_FAILURE(Start("render_full.json"));  // a full board: two shots do not end it
    for (int i = 0; i < 12; ++i) Press(Key::Left);
    EXPECT_TRUE(controller_->_displayingArrow) << "the aim line shows while the player turns";
    EXPECT_TRUE(shots_.empty());
    Press(Key::Space);
    ASSERT_TRUE(Until([this] { return !shots_.empty(); }, 120)) << "no shot";
    // Each press turns the aim by one degree from straight up: 90 + 12 = 102.
    EXPECT_NEAR(shots_[0], 102, 0.01);

    // The angle stays for the next shot; Enter shoots too, touching and letting go.
    ASSERT_TRUE(Until([this] { return ShooterReady(); }, 900));
    for (int i = 0; i < 30; ++i) Press(Key::Right);
    // The key is not released here, so the shot must come from the key going down alone.
    keys_.KeyDown(Key::Return, seconds_, &targets_);
    ASSERT_TRUE(Until([this] { return shots_.size() == 2; }, 120)) << "no second shot";
    // The turn starts from the kept angle: 102 - 30 = 72.
    EXPECT_NEAR(shots_[1], 72, 0.01);
}

TEST_F(KeyboardPlayTest, TabSwapsTheLoadedAndTheWaitingBubble) {
    ASSERT_NO_FATAL_FAILURE(Start("sim_swap.json"));  // red loaded, blue waiting
    // The IDs are copied now because the swap changes what both pointers refer to.
    const int loaded = controller_->_loadedBubble->ID, waiting = controller_->_waitingBubble->ID;
    ASSERT_NE(loaded, waiting);
    Press(Key::Tab);
    ASSERT_TRUE(Until([this] { return !controller_->bubbleSwapping && controller_->_loadedBubble; }, 120));
    EXPECT_EQ(controller_->_loadedBubble->ID, waiting);
    EXPECT_EQ(controller_->_waitingBubble->ID, loaded);
    EXPECT_TRUE(shots_.empty()) << "a swap shoots nothing";
}

}  // namespace
#endif
