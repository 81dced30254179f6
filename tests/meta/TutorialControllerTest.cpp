// The tutorial runner on a scene of its own: what shows at which moment,
// each way a hint ends, the input lock, the gifts, and the waits that give
// in when the player cannot do what they ask.
#include "meta/TutorialController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/BubblePrefabManager.h"
#include "board/GameEvents.h"
#include "engine/Button.h"
#include "engine/GameLoop.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "play/GameplayController.h"
#include "tests/board/TempDataFolder.h"

namespace {

using Dismiss = TutorialController::Dismiss;

// Builds a hint from a plain level number, which is split into world and level within the world.
// `text` is the key that the events report, and `sui` names the gift, if there is one.
TutorialItem Hint(int level, int appear, int dismiss, std::string text, std::string sui = "") {
    TutorialItem t;
    t.world = TutorialItem::WorldOf(level);
    t.level = TutorialItem::LevelInWorldOf(level);
    t.tutorialAppear = appear;
    t.dismissMethod = dismiss;
    t.text = std::move(text);
    t.sui = std::move(sui);
    return t;
}

// Wires a TutorialController to a bare GameplayController, a box with a text and a pause button,
// with no board or bubbles in play. Tests set hints through Show, advance time with Seconds, and
// read the outcome from the box and from `events`.
class TutorialControllerTest : public ::testing::Test {
protected:
    TutorialControllerTest() {
        // The switch is static and outlives a test, so each one begins by turning it on.
        TutorialController::tutorialsEnabled = true;
        world.CreateObject("Prefabs").AddComponent<BubblePrefabManager>();
        engine::GameObject& host = world.CreateObject("Tutorial");
        box = &world.CreateObject("Box", &host.transform());
        text = &world.CreateObject("Text", &box->transform()).AddComponent<engine::Text>();
        box->SetActive(false);
        engine::GameObject& pause = world.CreateObject("PauseButton");
        pause.AddComponent<engine::Button>();
        level = &world.CreateObject("Level").AddComponent<GameplayController>();
        t = &host.AddComponent<TutorialController>();
        t->helpContent = box;
        t->txt = text;
        t->PauseButton = &pause;
        t->_gamePlayController = level;
        // Logs each showing as "+key" and each hiding as "-key", in order, which lets a test see a
        // hint that came and went within one call.
        GameEvents::Current().onTutorial = [this](const std::string& key, const std::string&, bool shown) {
            events.push_back((shown ? "+" : "-") + key);
        };
    }
    // The hook captures this fixture, so it must be gone before the fixture is.
    ~TutorialControllerTest() override { GameEvents::Current().Clear(); }

    // Replaces the whole list, so hints from an earlier call in the same test are no longer
    // candidates.
    void Show(std::vector<TutorialItem> list, int levelNumber, int moment) {
        t->list = std::move(list);
        t->ShowTutorial(levelNumber, moment);
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.1 s gives 6 frames, even if the
    // product comes out slightly under 6.
    void Seconds(double s) { loop.RunSteps(static_cast<int>(s * 60 + 0.5)); }
    bool Showing() const { return box->activeSelf(); }

    // Declared ahead of the world so that the temporary folder is there first and is removed last.
    TempDataFolder data;
    engine::World world;
    engine::HeadlessBackend backend;
    engine::GameLoop loop{world, backend};
    engine::GameObject* box = nullptr;
    engine::Text* text = nullptr;
    GameplayController* level = nullptr;
    TutorialController* t = nullptr;
    std::vector<std::string> events;
};

// Of the five hints two belong to other levels and one to moment 1, which leaves two for level 11
// at moment 0. Showing the second hides the first, hence the three events.
TEST_F(TutorialControllerTest, OnlyTheLevelsTutorialsOfThatMomentShowInListOrder) {
    Show({Hint(21, 0, Dismiss::afterClick, "tutorial_1_1_1"), Hint(1, 0, Dismiss::afterClick, "tutorial_1_3_1"),
          Hint(11, 1, Dismiss::afterClick, "tutorial_2_1_1"), Hint(11, 0, Dismiss::afterClick, "tutorial_1_2_2"),
          Hint(11, 0, Dismiss::afterClick, "tutorial_1_2_3")},
         11, 0);
    // Both of level 11's "after Ready Go" hints, in list order: the later
    // one stays on screen and is the one the tap ends.
    EXPECT_EQ(events, (std::vector<std::string>{"+tutorial_1_2_2", "-tutorial_1_2_2", "+tutorial_1_2_3"}));
    // The item holds a key, and the box shows the sentence that key stands for.
    EXPECT_EQ(text->text, "Complete the level before you run out of bubbles");
    Seconds(1);
    EXPECT_TRUE(t->TakeTap());
    // A few frames are allowed for the hint to go after the tap has been taken.
    Seconds(0.1);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(events.back(), "-tutorial_1_2_3");
}

// Each case lets its hint stand, checks that it is still up, performs `act`, and expects it gone
// by `goneAt`. For a swap hint: 2.4 s pass, a stray tap changes nothing, at 3.0 s it still shows,
// SwapDone is called, and by 3.1 s it has gone.
TEST_F(TutorialControllerTest, EachDismissRuleEndsItsHintAndNothingElseDoes) {
    struct Case {
        int dismiss;
        double stillUpAt;  // seconds after it shows
        std::function<void(TutorialController&)> act;  // what the player does then
        double goneAt;
    };
    auto tap = [](TutorialController& c) { c.TakeTap(); };
    // For the timed ending: the hint has to go without the player doing anything.
    auto nothing = [](TutorialController&) {};
    const Case cases[] = {
        {Dismiss::afterFiveSecond, 6.5, tap, 7.0},  // a tap does not end it; 6 s after the lock do
        {Dismiss::afterClick, 10.0, tap, 10.1},
        {Dismiss::eitherFiveSecondOrClick, 2.0, tap, 2.1},
        {Dismiss::eitherFiveSecondOrClick, 6.5, nothing, 7.0},
        {Dismiss::swapClick, 3.0, [](TutorialController& c) { c.SwapDone(); }, 3.1},
        {Dismiss::laternToFill, 3.0, [](TutorialController& c) { c.LanternUsed(); }, 3.1},
        {Dismiss::buySomething, 3.0, [](TutorialController& c) { c.EndWaitingCoin(); }, 3.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dismiss " + std::to_string(c.dismiss) + " acted on at " + std::to_string(c.stillUpAt));
        TutorialItem h = Hint(5, 0, c.dismiss, "tutorial_1_5_1");
        // The lantern rule is the one case here that also asks for a lantern to be filled.
        h.fillBomb = c.dismiss == Dismiss::laternToFill;
        Show({h}, 5, 0);
        // Stops 0.6 s early to leave room for the stray tap with its 0.1 s and the 0.5 s wait
        // below. Hints that end on a tap skip the first part, so they are checked 0.1 s sooner.
        Seconds(c.stillUpAt - 0.6);
        // Tapping the board now ends only a hint that waits for a tap.
        if (c.dismiss != Dismiss::afterClick && c.dismiss != Dismiss::eitherFiveSecondOrClick) {
            t->TakeTap();
            Seconds(0.1);
        }
        Seconds(0.5);
        EXPECT_TRUE(Showing());
        c.act(*t);
        Seconds(c.goneAt - c.stillUpAt);
        EXPECT_FALSE(Showing());
        // Hiding the box is not enough: the controller must also have stopped waiting, or it would
        // go on holding up play.
        EXPECT_FALSE(t->IsWaiting());
    }
}

TEST_F(TutorialControllerTest, TheInputLockHasItsOwnStateAndRunsOutEvenWhenANewerHintCutsIn) {
    for (const bool shotInFlight : {true, false}) {
        SCOPED_TRACE(shotInFlight ? "a shot in flight" : "no shot");
        // Run with both values, because the lock must neither set nor clear the controller's own
        // isShooting: a shot already in flight has to stay in flight, and an idle launcher idle.
        level->isShooting = shotInFlight;
        Show({Hint(1, 0, Dismiss::afterClick, "tutorial_1_1_1"), Hint(1, 1, Dismiss::afterClick, "tutorial_1_1_2")}, 1,
             0);
        EXPECT_TRUE(t->LocksGamePlay());
        Seconds(0.5);
        // The first-throw hint comes while the first one's lock runs.
        t->ShowTutorial(1, 1);
        EXPECT_EQ(level->isShooting, shotInFlight);
        // Now 1.35 s after the first hint and 0.85 s after the second. The lock must have run out
        // although the hint that started it was replaced halfway through.
        Seconds(0.85);
        EXPECT_FALSE(t->LocksGamePlay());
        EXPECT_EQ(level->isShooting, shotInFlight);
        EXPECT_TRUE(Showing());
        // One tap is enough, since the newer hint has taken the place of the first.
        EXPECT_TRUE(t->TakeTap());
        Seconds(0.1);
        EXPECT_FALSE(Showing());
    }
}

// Covers the three rules that ask for an action the player may be unable to perform. Each refuses
// aiming and holds the pause at first, then yields to either a tap or a pause once kGiveInSeconds
// have passed.
TEST_F(TutorialControllerTest, AWaitThePlayerCannotMeetGivesInToATapOrThePauseAfterAWhile) {
    for (const int dismiss : {Dismiss::swapClick, Dismiss::laternToFill, Dismiss::buySomething}) {
        for (const bool byPause : {false, true}) {
            SCOPED_TRACE("dismiss " + std::to_string(dismiss) + (byPause ? " by the pause" : " by a tap"));
            TutorialItem h = Hint(3, 0, dismiss, "tutorial_1_3_1");
            h.fillBomb = h.fillSnake = true;
            Show({h}, 3, 0);
            Seconds(2);
            EXPECT_TRUE(t->RefusesAim());
            EXPECT_TRUE(t->HoldsPause());
            t->TapWhileAimRefused();
            EXPECT_TRUE(t->RefusesAim()) << "too soon to give in";
            // Two seconds are already spent, so this brings the total to 0.1 s past the limit.
            Seconds(TutorialController::kGiveInSeconds - 2 + 0.1);
            // HoldsPause is more than a query here: asked after the limit, it ends the wait
            // itself. The check that aiming is allowed again depends on this call, as nothing else
            // acts in this branch.
            if (byPause) EXPECT_FALSE(t->HoldsPause());
            else t->TapWhileAimRefused();
            EXPECT_FALSE(t->RefusesAim());
            Seconds(0.1);
            EXPECT_FALSE(Showing());
            EXPECT_FALSE(t->HoldsPause());
        }
    }
}

// The same hint is shown twice. The count must be 1 after both passes, with Promo_Rainbow
// recording that the gift has been made.
TEST_F(TutorialControllerTest, AGiftIsGivenOnceEverAndSavedAtOnce) {
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE("play " + std::to_string(play + 1));
        // The gift is given on showing, not on dismissal: the store is reloaded and checked before
        // any tap.
        Show({Hint(12, 0, Dismiss::afterClick, "tutorial_2_2_1", "RainbowBubble")}, 12, 0);
        // What the store holds on disk, as the next launch reads it.
        data.Reload();
        EXPECT_EQ(engine::PreferenceStore::GetInt("rainbow", 0), 1);
        EXPECT_EQ(engine::PreferenceStore::GetInt("Promo_Rainbow", 0), 1);
        Seconds(1);
        t->TakeTap();
        Seconds(0.1);
    }
    // The other gifts have flags of their own.
    Show({Hint(22, 0, Dismiss::afterClick, "tutorial_3_2_1", "DragonBubble")}, 22, 0);
    // The rainbow flag is already set at this point, so a dragon egg arriving shows that it does
    // not block other gifts, and the rainbow count stays at 1.
    data.Reload();
    EXPECT_EQ(engine::PreferenceStore::GetInt("dragonegg", 0), 1);
    EXPECT_EQ(engine::PreferenceStore::GetInt("rainbow", 0), 1);
}

TEST_F(TutorialControllerTest, SwitchedOffNothingShowsFillsOrIsGiven) {
    TutorialController::tutorialsEnabled = false;
    Show({Hint(12, 0, Dismiss::swapClick, "tutorial_2_2_1", "RainbowBubble")}, 12, 0);
    // Turned back on as soon as the call has been made; the checks below look at what that call
    // left behind.
    TutorialController::tutorialsEnabled = true;
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(t->IsWaiting());
    EXPECT_EQ(engine::PreferenceStore::GetInt("rainbow", 0), 0);
}

// The hint waits for a swap that does not come, and only 0.3 s have passed, so the end of the
// level is what removes it. It must also report its hiding like any other ending.
TEST_F(TutorialControllerTest, AHintStillUpWhenTheLevelEndsGoes) {
    Show({Hint(5, 0, Dismiss::swapClick, "tutorial_1_5_1")}, 5, 0);
    Seconds(0.3);
    level->gameEnded = true;
    Seconds(0.1);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(t->IsWaiting());
    EXPECT_EQ(events.back(), "-tutorial_1_5_1");
}

TEST(TutorialArrowTest, ArrowsTurnByTheirDirection) {
    // Directions 0 to 3 map to the four right angles, but not in turning order: 1 is 180 and 2 is
    // 90. The unknown direction 7 gives -1, which is not a usable angle but a sign that there is
    // none.
    const std::pair<int, float> cases[] = {{0, 0}, {1, 180}, {2, 90}, {3, 270}, {7, -1}};
    for (const auto& [direction, angle] : cases) EXPECT_EQ(TutorialController::ArrowAngle(direction), angle) << direction;
}

}  // namespace
