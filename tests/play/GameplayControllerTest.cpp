/*
 * Follows the controller from level start through the intro into play, and checks the HUD and the
 * character's animations. Tests build a scene, change screen, camera, saved values or statics
 * while it is still unstarted, then call StartGame, which reads them. From there time passes only
 * through stepping: the board loads, the camera pans, the ready-go text shows and play begins.
 * StartAndPlay serves the tests that need a running game. Durations are checked as frame counts
 * with a small tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "board/PlayerPrefs.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "board/MovingQueue.h"
#include "tests/play/TestScene.h"

namespace {

// Red and yellow bubbles over three rows: mapSizeY 2, so the camera pan of
// the intro lasts 0.15 x 2 = 0.3 s.
MapData ThreeRows(int moves = 20) {
    return TestScene::Level({{0, 2, 1, 0, -1}, {1, 2, 2, 0, -1}, {0, 1, 1, 0, -1}, {1, 0, 2, 0, -1}}, moves,
                            {1000, 2000, 4000}, 1, 2, 3);
}

// Scenes run at 60 steps a second. Rounding to the nearest keeps a product that falls just under a
// whole number from losing a frame; 0.6 s gives 36.
int Frames(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }

}  // namespace

// The half width of the view, aspect times camera size, drives every value here. For 480x800 at
// 4.3 it is 2.58, so the walls stand at -2.53 and 2.53, the radius is 5.16 / 12 = 0.43 and the
// collide radius 0.29.
TEST(GameplayControllerStart, GeometryFollowsTheCameraAndScreen) {
    struct Case {
        float width, height, size;
    };
    for (const Case c : {Case{480, 800, 4.3f}, Case{720, 1280, 5.0f}, Case{600, 800, 4.3f}}) {
        TestScene scene(ThreeRows());
        // Screen and camera must be set before StartGame, since the geometry is worked out there.
        scene.world().setScreenSize({c.width, c.height});
        scene.camera->orthographicSize = c.size;
        scene.StartGame();
        const float a = c.width / c.height * c.size;
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(IGameplayController::LeftWall, 0.05f - a);
        EXPECT_FLOAT_EQ(IGameplayController::RightWall, a - 0.05f);
        EXPECT_FLOAT_EQ(Bubble::BUBBLE_RADIUS, 2 * a / 12);
        EXPECT_FLOAT_EQ(Bubble::BUBBLE_SCALE, Bubble::BUBBLE_RADIUS / 0.6f);
        EXPECT_FLOAT_EQ(Bubble::BUBBLE_COLLIDE_RADIUS, Bubble::BUBBLE_RADIUS - 0.14f);
    }
}

TEST(GameplayControllerStart, ReferenceScreenGivesTheClassicRadius) {
    TestScene scene(ThreeRows());
    scene.StartGame();
    EXPECT_NEAR(Bubble::BUBBLE_RADIUS, 0.43f, 1e-6f);
    EXPECT_NEAR(IGameplayController::LeftWall, -2.53f, 1e-5f);
    EXPECT_NEAR(IGameplayController::RightWall, 2.53f, 1e-5f);
}

TEST(GameplayControllerStart, CopiesTheLevelRecordAndShowsTheTargets) {
    MapData md = ThreeRows(12);
    md.bombFill = 0.1f;
    md.horzFill = 0.2f;
    md.snakeFill = 0.3f;
    md.fireFill = 0.4f;
    TestScene scene(std::move(md));
    // The key ends in the level number, 7 in this scene, the same number the level label shows.
    Utilities::PlayerPrefs::SetInt("LevelHighScore-7", 1234);
    // Both statics get values other than those expected after the start, so the checks below prove
    // that starting the level resets them.
    GameplayController::NewUnlockedLevel = 9;
    GameplayController::needUpdateMoveSquirrelIcon = true;
    scene.StartGame();

    const GameManager& gm = *scene.manager;
    EXPECT_EQ(scene.controller->BUBBLE_SHOOT, 12);
    EXPECT_EQ(gm.CurrentHighScore, 1234);
    EXPECT_EQ(gm.CurrentScore, 0);
    EXPECT_FLOAT_EQ(gm.bombFill, 0.1f);
    EXPECT_FLOAT_EQ(gm.horzFill, 0.2f);
    EXPECT_FLOAT_EQ(gm.snakeFill, 0.3f);
    EXPECT_FLOAT_EQ(gm.fireFill, 0.4f);
    EXPECT_EQ(gm.forcedFirstBubble, 1);
    EXPECT_EQ(gm.forcedSecondBubble, 2);
    EXPECT_EQ(gm.targetKid, 3);
    EXPECT_EQ(gm.StarTargets, (std::array<int, 3>{1000, 2000, 4000}));
    EXPECT_EQ(scene.controller->txtTarget->text, "0/3");
    EXPECT_EQ(scene.controller->txtLevelLabels[0]->text, "7");
    EXPECT_EQ(scene.controller->txtScore->text, "0");
    EXPECT_EQ(GameplayController::NewUnlockedLevel, -1);
    EXPECT_FALSE(GameplayController::needUpdateMoveSquirrelIcon);
    ASSERT_NE(scene.board(), nullptr);
    EXPECT_EQ(&scene.board()->transform().parent()->gameObject(), &scene.controller->BoardAttachPoint->gameObject());
    // Starting the level only sets the intro going; gameStarted follows once the ready-go text has
    // run.
    EXPECT_TRUE(scene.controller->callStarted);
    EXPECT_FALSE(scene.controller->gameStarted);
}

TEST(GameplayControllerStart, StarFlagsSitAlongTheBarByTarget) {
    TestScene scene(ThreeRows());
    scene.StartGame();
    // The flags fit a bar 100 wide centred on 0, with the third target at its right end: 1000 /
    // 4000 gives 25 - 50 = -25, 2000 gives 0 and 4000 gives 50.
    const float expected[] = {-25.0f, 0.0f, 50.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto* rect = scene.controller->StarTargetFlags[i]->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, expected[i]) << "flag " << i;
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 12.0f) << "flag " << i;
    }
}

// Of 20 shots one goes to the waiting slot and 19 stay queued; the loaded slot is still empty at
// this point. Queued bubbles are already scaled, parented and tied to the controller, but have no
// visible part yet.
TEST(GameplayControllerStart, PoolsEveryShotAndPutsTheFirstInTheWaitingSlot) {
    TestScene scene(ThreeRows(20));
    scene.StartGame();
    GameplayController& c = *scene.controller;
    ASSERT_NE(c._waitingBubble, nullptr);
    EXPECT_EQ(c._loadedBubble, nullptr);
    EXPECT_EQ(c.lstQueueBubble.size(), 19u);
    EXPECT_EQ(c._waitingBubble->ID, 1) << "the level's forced first colour";
    for (Bubble* b : c.lstQueueBubble) {
        EXPECT_EQ(b->transform().parent(), c.BoardAttachPoint);
        EXPECT_FLOAT_EQ(b->transform().localScale().x, Bubble::BUBBLE_SCALE);
        EXPECT_EQ(b->gameplayController, &c);
        EXPECT_EQ(b->ShowingPart, nullptr) << "queued shots stay unseen";
    }
}

// With zero shots the waiting slot must stay null, so code that reads it has to allow for that.
TEST(GameplayControllerStart, NoShotsMeansNoQueueAndNoWaitingBubble) {
    TestScene scene(ThreeRows(0));
    scene.StartGame();
    EXPECT_TRUE(scene.controller->lstQueueBubble.empty());
    EXPECT_EQ(scene.controller->_waitingBubble, nullptr);
}

TEST(GameplayControllerIntro, NothingRunsBeforeTheLevelIsStarted) {
    TestScene scene(ThreeRows());
    scene.Step(30);
    EXPECT_FALSE(scene.controller->allLoadingDone);
    EXPECT_EQ(scene.controller->GetBoard(), nullptr);
}

// The expected timeline is one step to load, 0.5 s of waiting, a 0.3 s pan, 0.6 s until the
// ready-go text and 1 s more until play.
TEST(GameplayControllerIntro, UnskippedIntroPansThenReadyGoThenPlay) {
    TestScene scene(ThreeRows());
    int readyCalls = 0;
    GameEvents::Current().onReady = [&] { ++readyCalls; };
    scene.StartGame();
    const float startY = scene.camera->transform().position().y;
    ASSERT_GT(startY, 0.0f) << "the board places the camera above the level";

    scene.Step();
    EXPECT_TRUE(scene.controller->allLoadingDone);
    // Stops short of the 0.5 s wait, so the camera must not have moved and the pan length is not
    // yet set.
    scene.Seconds(0.45f);
    EXPECT_FLOAT_EQ(scene.camera->transform().position().y, startY) << "the pan waits 0.5 s";
    EXPECT_FLOAT_EQ(scene.controller->camMoveTime, 0.0f);

    ASSERT_TRUE(scene.StepUntil([&] { return scene.controller->startGamePhase1Ended; }, Frames(1.0)));
    EXPECT_FLOAT_EQ(scene.controller->camMoveTime, 0.3f);
    EXPECT_NEAR(scene.camera->transform().position().y, 0.0f, 1e-4f);
    EXPECT_FALSE(scene.controller->ReadyGoText->activeSelf());

    int frames = 0;
    // The comma expression counts a frame each time the condition is tested and then yields the
    // condition itself, so frames ends as the time taken.
    ASSERT_TRUE(scene.StepUntil([&] { return ++frames, scene.controller->ReadyGoText->activeSelf(); }, Frames(1.0)));
    EXPECT_NEAR(frames, Frames(0.6), 3) << "lanterns and booster bar get 0.6 s";
    EXPECT_TRUE(scene.controller->ReadyGoText->GetComponent<engine::Animation>()->IsPlaying("ReadyGoAppear"));
    EXPECT_FALSE(scene.controller->gameStarted);

    frames = 0;
    ASSERT_TRUE(scene.StepUntil([&] { return ++frames, scene.controller->gameStarted; }, Frames(2.0)));
    EXPECT_NEAR(frames, Frames(1.0), 2);
    EXPECT_EQ(readyCalls, 1);
    const auto sounds = scene.Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "ready_go"), sounds.end());
}

TEST(GameplayControllerIntro, PressDuringThePanRunsTheRestThreeAndAHalfTimesFaster) {
    TestScene scene(ThreeRows());
    scene.StartGame();
    scene.Step();
    scene.Seconds(0.5f + 0.1f);  // 0.1 s into the 0.3 s pan
    const float moved = scene.cameraMover->TimeMoved;
    // These bounds make sure the press really falls inside the pan; outside it, another rule for
    // skipping applies.
    ASSERT_GT(moved, 0.05f);
    ASSERT_LT(moved, 0.2f);
    ASSERT_FALSE(scene.controller->startGamePhase1Ended);

    scene.Press();
    scene.Step();
    // The phase counts as ended as soon as the press is handled, although the camera still has
    // some way to go.
    EXPECT_TRUE(scene.controller->startGamePhase1Ended);
    // With about 0.1 s moved, 0.2 / 3.5 is about 0.057 s, or 4 frames after rounding up; one spare
    // frame is added below.
    const float rest = (0.3f - moved) / 3.5f;
    const int restFrames = static_cast<int>(std::ceil(rest * 60));
    scene.Step(restFrames + 1);
    EXPECT_NEAR(scene.camera->transform().position().y, 0.0f, 1e-4f);

    int frames = 0;
    ASSERT_TRUE(scene.StepUntil([&] { return ++frames, scene.controller->gameStarted; }, Frames(3.0)));
    EXPECT_NEAR(frames, Frames(1.6), 4) << "then 0.6 s and 1 s as without the skip";
}

TEST(GameplayControllerIntro, PressBeforeThePanJumpsTheCameraToItsEnd) {
    TestScene scene(ThreeRows());
    scene.StartGame();
    scene.Step();
    // 0.2 s is still within the 0.5 s wait, so there is no pan to speed up and one step takes the
    // camera to 0.
    scene.Seconds(0.2f);
    const float before = scene.camera->transform().position().y;
    ASSERT_GT(before, 0.0f);
    scene.Press();
    scene.Step();
    EXPECT_TRUE(scene.controller->startGamePhase1Ended);
    EXPECT_FLOAT_EQ(scene.camera->transform().position().y, 0.0f);
}

TEST(GameplayControllerIntro, PressBeforeTheBoardHasLoadedIsIgnored) {
    TestScene scene(ThreeRows());
    // Must come after the scene is built and before StartGame, when the board looks for its level.
    GlobalData::PreloadedMapData.clear();  // the board finds no level and never loads
    scene.StartGame();
    for (int i = 0; i < 5; ++i) {
        scene.Press();
        scene.Step(20);
    }
    EXPECT_FALSE(scene.controller->allLoadingDone);
    EXPECT_FALSE(scene.controller->startGamePhase1Ended);
    EXPECT_FALSE(scene.controller->gameStarted);
    // The ignored presses must not be taken for shots either.
    EXPECT_EQ(scene.controller->SHOOT_COUNT, 0);
}

TEST(GameplayControllerHud, ScoreUsesThousandsSeparators) {
    struct Case {
        int value;
        const char* text;
    };
    // Commas go between groups of three digits counted from the right, and a minus sign does not
    // count as a digit: 999 gets none, -1234 becomes -1,234.
    for (const Case c : {Case{0, "0"}, Case{7, "7"}, Case{999, "999"}, Case{1000, "1,000"}, Case{25300, "25,300"},
                         Case{1234567, "1,234,567"}, Case{-1234, "-1,234"}})
        EXPECT_EQ(GameplayController::FormatScore(c.value), c.text) << c.value;

    TestScene scene(ThreeRows());
    scene.StartGame();
    // The score label follows the manager's value on the next frame with no request, unlike the
    // label for shots left.
    scene.manager->CurrentScore = 12500;
    scene.Step();
    EXPECT_EQ(scene.controller->txtScore->text, "12,500");
}

TEST(GameplayControllerHud, ShotsLeftChangesOnlyWhenAskedFor) {
    TestScene scene(ThreeRows(20));
    ASSERT_TRUE(scene.StartAndPlay());
    GameplayController& c = *scene.controller;
    scene.Step();
    EXPECT_EQ(c.txtRemain->text, "20");
    // Drops three pointers from the queue without going through a shot. The label must stay at 20
    // until the flag asks for a recount, which gives 20 - 3 = 17.
    c.lstQueueBubble.resize(c.lstQueueBubble.size() - 3);
    scene.Step();
    EXPECT_EQ(c.txtRemain->text, "20") << "no refresh was requested";
    c.needUpdateRemainBubble = true;
    scene.Step();
    EXPECT_EQ(c.txtRemain->text, "17");
}

// States 0 to 3 append the pose index to the animation name, while 4 and 5 ignore it. States 0, 1
// and 5 loop; the others play once.
TEST(GameplayControllerCharacter, AnimationTableAndPoseIndex) {
    TestScene scene(ThreeRows());
    GameplayController& c = *scene.controller;
    struct Case {
        int state, idx;
        const char* name;
        bool loop;
    };
    for (const Case k : {Case{0, 2, "dung im2", true}, Case{1, 3, "lolang3", true}, Case{2, 1, "nem1", false},
                         Case{3, 2, "nem-lolang2", false}, Case{4, 0, "thua", false}, Case{5, 0, "thang", true}}) {
        c.SetAnimation(k.state, k.idx);
        const auto* track = scene.character->GetCurrent(0);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->animation, k.name);
        EXPECT_EQ(track->loop, k.loop) << k.name;
    }
    // The same pair again is not restarted.
    scene.Step(10);
    // Ten frames have moved the track on, so a restart would show as a changed time.
    const double t = scene.character->GetCurrent(0)->time;
    c.SetAnimation(5, 0);
    EXPECT_EQ(scene.character->GetCurrent(0)->time, t);

    // Angles from 85 to 105, both ends included, give pose 2; smaller ones give 3 and larger ones
    // 1.
    EXPECT_EQ(GameplayController::StateIdxForAngle(30), 3);
    EXPECT_EQ(GameplayController::StateIdxForAngle(84.9f), 3);
    EXPECT_EQ(GameplayController::StateIdxForAngle(85), 2);
    EXPECT_EQ(GameplayController::StateIdxForAngle(105), 2);
    EXPECT_EQ(GameplayController::StateIdxForAngle(105.1f), 1);
}

// Of 11 shots, one is loaded and one waits, leaving 9 queued. At 8 queued the total is 10, which
// is when the character starts to worry and the popup is due.
TEST(GameplayControllerCharacter, WorriesAtEightQueuedAndShowsTheTenMovesPopup) {
    TestScene scene(ThreeRows(11));
    ASSERT_TRUE(scene.StartAndPlay());
    GameplayController& c = *scene.controller;
    c.SHOOT_COUNT = 1;
    scene.Step(2);
    ASSERT_EQ(c.lstQueueBubble.size(), 9u);
    EXPECT_EQ(c.BigCatState, 0) << "9 in the queue: calm";

    c.lstQueueBubble.pop_back();
    scene.Step();
    EXPECT_EQ(c.BigCatState, 1);
    EXPECT_EQ(scene.character->GetCurrent(0)->animation, "lolang" + std::to_string(c.stateIdx));
    // The worry state changes in the same frame, but the popup follows a little later, within 0.25
    // s.
    EXPECT_FALSE(c._10moveLeft->activeSelf());
    scene.Seconds(0.25f);
    EXPECT_TRUE(c._10moveLeft->activeSelf());
    EXPECT_TRUE(c._10moveLeft->GetComponent<engine::Animation>()->IsPlaying("_10MoveLeftAppear"));

    // Bought shots above eight calm it; dropping to eight again shows the popup again.
    c._10moveLeft->SetActive(false);
    c.Add10ExtraShoot(2);
    scene.Step();
    EXPECT_EQ(c.BigCatState, 0);
    c.lstQueueBubble.resize(8);
    scene.Step();
    EXPECT_EQ(c.BigCatState, 1);
    scene.Seconds(0.25f);
    EXPECT_TRUE(c._10moveLeft->activeSelf());
}
