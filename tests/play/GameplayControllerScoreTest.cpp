/*
 * Checks how the controller turns bursts, falls, combos and rescued kids into points, HUD changes
 * and list entries. The fixture starts a small five-bubble level for a test and keeps pointers to
 * its bubbles. Tests then queue bubbles or call the controller directly, and where the work is
 * spread over frames they step the scene before looking at the score, lists and widgets. Timing
 * flags and delays are statics shared between scenes, so two scenes must not overlap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/CannonBubbleManager.h"
#include "board/GameEvents.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "board/MovingQueue.h"
#include "tests/play/TestScene.h"

using engine::Vector3;

namespace {

constexpr int kKid = 51;

// Row 1: three red bubbles; row 0: a red kid bubble and a blue kid bubble.
MapData ScoringBoard() {
    // The entry order matters, because SetUp picks bubbles by index: 0 to 2 are the plain ones and
    // 3 is the red kid. The numbers after the entries are 10 shots, the three star targets, colour
    // 1 for the first two shots and 2 kids to rescue.
    return TestScene::Level({{0, 1, 1, 0, -1}, {1, 1, 1, 0, -1}, {2, 1, 1, 0, -1}, {0, 0, 1, kKid, -1}, {5, 0, 0, kKid, -1}},
                            10, {1000, 2000, 4000}, 1, 1, 2);
}

class ScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Assigning the new scene directly would build it before the old one is destroyed, so the
        // old one has to go first.
        scene.reset();  // one scene at a time: each resets the shared statics
        scene = std::make_unique<TestScene>(ScoringBoard());
        scene->StartGame();
        c = scene->controller;
        gm = scene->manager;
        const auto& list = scene->boardBubbles();
        ASSERT_EQ(list.size(), 5u);
        plain = {list[0], list[1], list[2]};
        kid = list[3];
    }
    std::unique_ptr<TestScene> scene;
    GameplayController* c = nullptr;
    GameManager* gm = nullptr;
    std::vector<Bubble*> plain;
    Bubble* kid = nullptr;
};

}  // namespace

// Whichever list takes a bubble first keeps it: plain[0] is refused by the drop list and plain[1]
// by the kill list. Both lists set markedToKill, so the flag alone does not tell a burst from a
// fall.
TEST_F(ScoreTest, KillAndDropListsTakeABubbleOnce) {
    c->AddBubbleToKillList(plain[0]);
    c->AddBubbleToKillList(plain[0]);
    c->AddBubbleToDropList(plain[0]);
    c->AddBubbleToDropList(plain[1]);
    c->AddBubbleToKillList(plain[1]);
    EXPECT_EQ(c->KillList, (std::vector<Bubble*>{plain[0]}));
    EXPECT_EQ(c->DropList, (std::vector<Bubble*>{plain[1]}));
    EXPECT_TRUE(plain[0]->markedToKill);
    EXPECT_TRUE(plain[1]->markedToKill);
    EXPECT_FALSE(plain[2]->markedToKill);
}

TEST_F(ScoreTest, LowestPositionIsUnderTheLowestBubble) {
    EXPECT_EQ(c->CalculateLowestPosition({}), Vector3::zero());
    plain[0]->transform().setPosition({1.0f, 2.0f, -0.5f});
    plain[1]->transform().setPosition({-1.0f, 0.5f, -0.5f});
    plain[2]->transform().setPosition({2.0f, 0.5f, -0.5f});
    // The null entry is skipped. The lowest bubbles share y 0.5, and the result lies 0.2 below and
    // 1 nearer in z: 0.5 - 0.2 = 0.3 and -0.5 - 1 = -1.5.
    const Vector3 p = c->CalculateLowestPosition({plain[0], nullptr, plain[1], plain[2]});
    EXPECT_FLOAT_EQ(p.x, -1.0f) << "the first of equals";
    EXPECT_FLOAT_EQ(p.y, 0.3f);
    EXPECT_FLOAT_EQ(p.z, -1.5f);
}

// Burst and fall points as the bubbles' own routines compute them from the
// streak counters when the controller plays its lists.
TEST_F(ScoreTest, PointsOfBurstsAndFallsByStreak) {
    struct Case {
        const char* what;
        int scored, dropped;
        bool useKid, drop;
        int expected;
    };
    // Per bubble, a burst gives 10 on a fresh streak, 40 on the 4th scoring shot and 70 on the
    // 10th, so growth is not simply 10 per shot. A first-drop fall gives 180 / 3 = 60.
    const Case cases[] = {
        {"3 bursts, fresh streak", 1, 0, false, false, 30},
        {"3 bursts, 4th scoring shot", 4, 0, false, false, 120},
        {"3 bursts, 10th scoring shot", 10, 0, false, false, 210},
        {"kid burst, fresh streak", 1, 0, true, false, 510},
        {"3 falls, first drop", 0, 1, false, true, 180},
        {"kid fall, first drop", 0, 1, true, true, 550},
    };
    for (const Case& k : cases) {
        // Runs the fixture again so that score, streaks and lists from the previous case do not
        // leak into this one.
        SetUp();
        SCOPED_TRACE(k.what);
        c->shootScoredCount = k.scored;
        c->shootDropedCount = k.dropped;
        // Both branches yield a temporary vector, so the loop walks a copy that lives until it
        // ends.
        for (Bubble* b : k.useKid ? std::vector<Bubble*>{kid} : plain) {
            scene->boardBubbles().erase(std::find(scene->boardBubbles().begin(), scene->boardBubbles().end(), b));
            if (k.drop) c->AddBubbleToDropList(b);
            else c->AddBubbleToKillList(b);
        }
        // Filling the lists starts nothing by itself; this flag asks the controller to play them,
        // and it clears the flag when it takes the request.
        c->NeedExecutingBubbleList = true;
        scene->Seconds(1.5f);
        EXPECT_EQ(gm->CurrentScore, k.expected);
        EXPECT_TRUE(c->KillList.empty());
        EXPECT_TRUE(c->DropList.empty());
        EXPECT_FALSE(c->NeedExecutingBubbleList);
    }
}

// The request flag is used up even while bursts are held. Once WAIT_TO_KILL drops, the next frame
// plays the waiting burst without a second request, while the fall still sits out its delay, which
// ends back at 0.
TEST_F(ScoreTest, BurstsWaitWhileTheBoardScrollsAndFallsWaitTheDropDelay) {
    IGameplayController::WAIT_TO_KILL = true;
    c->AddBubbleToKillList(plain[0]);
    c->AddBubbleToDropList(plain[1]);
    c->NeedExecutingBubbleList = true;
    scene->Step(20);
    EXPECT_EQ(c->KillList.size(), 1u) << "held while the board scrolls";
    EXPECT_FALSE(c->NeedExecutingBubbleList);

    IGameplayController::DROP_DELAY_TIME = 0.5f;
    IGameplayController::WAIT_TO_KILL = false;
    scene->Step();
    EXPECT_TRUE(c->KillList.empty());
    EXPECT_EQ(c->DropList.size(), 1u) << "falls wait the drop delay";
    scene->Seconds(0.55f);
    EXPECT_TRUE(c->DropList.empty());
    EXPECT_FLOAT_EQ(IGameplayController::DROP_DELAY_TIME, 0.0f);
}

TEST_F(ScoreTest, StarBarFollowsTheScoreAndShowsOneMarkPerFrame) {
    // 2000 points meet the first two targets at once, yet the second mark waits for the next
    // frame. The bar's goal is 2000 / 4288 + 0.055, about 0.521.
    c->GiveBubblePoint(2000);
    EXPECT_NEAR(c->scale, 2000.0f / 4288.0f + 0.055f, 1e-5f);
    EXPECT_TRUE(c->isRunningStarBar);
    EXPECT_TRUE(c->StarDisplayGame[0]->activeSelf());
    EXPECT_FALSE(c->StarDisplayGame[1]->activeSelf()) << "one mark per frame";
    scene->Step();
    EXPECT_TRUE(c->StarDisplayGame[1]->activeSelf());

    EXPECT_TRUE(scene->ObjectsNamed(TestScene::kParticle).empty());
    scene->Seconds(0.3f);
    EXPECT_EQ(scene->ObjectsNamed(TestScene::kParticle).size(), 2u) << "a burst 0.25 s after each mark";
    scene->Seconds(0.8f);
    EXPECT_TRUE(scene->ObjectsNamed(TestScene::kParticle).empty()) << "each burst lasts 0.8 s";

    ASSERT_TRUE(scene->StepUntil([&] { return !c->isRunningStarBar; }, 200));
    // The bar grows in steps and may stop slightly past its goal, hence a range instead of
    // equality.
    EXPECT_GE(c->Starbar->fillAmount(), c->scale);
    EXPECT_LT(c->Starbar->fillAmount(), c->scale + 0.0061f);
    EXPECT_FALSE(c->StarDisplayGame[2]->activeSelf()) << "the third target is not reached";

    // The points add up to 4400, past the third target of 4000; 4400 / 4288 + 0.055 is about 1.08,
    // which is cut to 1.
    c->GiveBubblePoint(2400);
    EXPECT_FLOAT_EQ(c->scale, 1.0f) << "capped";
    ASSERT_TRUE(scene->StepUntil([&] { return !c->isRunningStarBar; }, 200));
    EXPECT_TRUE(c->StarDisplayGame[2]->activeSelf());
}

TEST_F(ScoreTest, NoScoreLeavesTheBarEmpty) {
    // Zero is a special case: the 0.055 offset is not added, or the bar would show a sliver with
    // no score.
    c->GiveBubblePoint(0);
    EXPECT_FLOAT_EQ(c->scale, 0.0f);
    scene->Step(5);
    EXPECT_FLOAT_EQ(c->Starbar->fillAmount(), 0.0f);
    EXPECT_FALSE(c->StarDisplayGame[0]->activeSelf());
}

TEST_F(ScoreTest, RescueCounterLagsTheRescueCount) {
    std::vector<std::pair<int, int>> rescued;
    GameEvents::Current().onRescued = [&](int r, int t) { rescued.emplace_back(r, t); };
    // The count and the event change at once, but the label keeps its old text until UpdateTarget
    // is called.
    c->AddRescuedKidBubble();
    EXPECT_EQ(gm->result, 1);
    EXPECT_EQ(c->RescuedKids(), 1);
    EXPECT_EQ(c->TargetKids(), 2);
    EXPECT_TRUE(c->needUpdateHUD);
    EXPECT_EQ(c->txtTarget->text, "0/2") << "the counter waits for the kid's face icon";
    EXPECT_EQ(rescued, (std::vector<std::pair<int, int>>{{1, 2}}));
    c->UpdateTarget();
    EXPECT_EQ(c->txtTarget->text, "1/2");
}

TEST_F(ScoreTest, ComboPopupOnlyAboveOne) {
    c->GiveComboReward(1, 4);
    EXPECT_FALSE(c->ComboDisplayer->activeSelf()) << "puzzle play never sets a combo";
    c->SetComboCount(3);
    c->GiveComboReward(1, 4);
    EXPECT_TRUE(c->ComboDisplayer->activeSelf());
    EXPECT_EQ(c->ComboNumText->text, "3");
    EXPECT_TRUE(c->FairyAnimator->IsInState("Appear"));
    EXPECT_TRUE(c->MoveControl->isMoving);
    scene->Seconds(3.1f);
    const Vector3 p = c->ComboDisplayer->transform().position();
    // The popup may leave on either side, so the distance is checked without its sign and the
    // height as a range.
    EXPECT_FLOAT_EQ(std::abs(p.x), 6.0f);
    EXPECT_GE(p.y, -4.0f);
    EXPECT_LE(p.y, 1.0f);
}

TEST_F(ScoreTest, HazardRegistriesAddAndRemove) {
    c->lstSmokeBubble.clear();
    c->AddToLstSmokeBubble(plain[0]);
    c->AddToLstSmokeBubble(plain[1]);
    c->RemoveToLstSmokeBubble(plain[0]);
    // Removing a bubble that was not added must leave the list as it is.
    c->RemoveToLstSmokeBubble(plain[2]);
    EXPECT_EQ(c->lstSmokeBubble, (std::vector<Bubble*>{plain[1]}));
    c->lstCannon.clear();
    auto& first = scene->world().CreateObject("Cannon").AddComponent<CannonBubbleManager>();
    auto& second = scene->world().CreateObject("Cannon").AddComponent<CannonBubbleManager>();
    c->AddToListCannon(&first);
    c->AddToListCannon(&second);
    c->RemoveToListCannon(&first);
    EXPECT_EQ(c->lstCannon, (std::vector<CannonBubbleManager*>{&second}));
}
