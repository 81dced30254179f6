/*
 * Plays levels to their end and checks what follows. On a win, AnnounceVictory leads through shots
 * turned into points and saved stars and coins to the win menu; on a defeat, AnnounceDefeated
 * leads through an offer of extra shots, or past it, to the lose menu. The tests write the
 * manager's score and rescue fields directly, then step frames until a menu is active. Preferences
 * and the controllers' static fields are shared state, so a test sets the ones it depends on
 * before it announces the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/GameEvents.h"
#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "play/Kid.h"
#include "tests/play/TestScene.h"

using Utilities::PlayerPrefs;

namespace {

// The score limits 1000, 2000 and 4000 decide the stars. The two values after them are the colours
// of the first two shots.
MapData Board(int moves) {
    return TestScene::Level({{0, 1, 1, 0, -1}, {1, 1, 2, 0, -1}, {0, 0, 1, 0, -1}}, moves, {1000, 2000, 4000}, 1, 2, 1);
}

// A level in play whose board bubbles stay out of the end sequences, so the
// final score is the preset score plus 500 per shot left.
class EndTest : public ::testing::Test {
protected:
    // Can be called several times in one test. The event handlers are hooked up again on each
    // call, but the counters are not set back, so a test that plays in a loop must zero those it
    // checks.
    void Play(int moves, int level = TestScene::kDefaultLevel) {
        scene.reset();  // one scene at a time: each resets the shared statics
        scene = std::make_unique<TestScene>(Board(moves), level);
        ASSERT_TRUE(scene->StartAndPlay());
        scene->Step();
        c = scene->controller;
        gm = scene->manager;
        scene->board()->ClearBubbleList();
        GameEvents::Current().onVictory = [this] { ++victories; };
        GameEvents::Current().onDefeat = [this] { ++defeats; };
        GameEvents::Current().onEndMenu = [this] { ++menus; };
    }
    // The board's outcome test found every kid rescued.
    void Win(int presetScore) {
        gm->CurrentScore = presetScore;
        gm->result = gm->targetKid;
        // The victory sequence waits for this flag. Setting it before the announcement lets the
        // sequence run straight through; VictoryWaitsForTheLastKidToArrive sets it late on
        // purpose.
        gm->isCompleted = true;
        c->AnnounceVictory();
    }
    // The limit is 1200 frames, 20 s at 60 frames a second, so a sequence that hangs fails the
    // test instead of blocking it.
    bool WinMenuShown() { return scene->StepUntil([this] { return c->WinMenu->activeSelf(); }, 60 * 20); }
    bool LoseMenuShown(int maxFrames = 60 * 20) {
        return scene->StepUntil([this] { return c->LoseMenu->activeSelf(); }, maxFrames);
    }

    std::unique_ptr<TestScene> scene;
    // Both pointers belong to the current scene and are stale once Play builds the next one.
    GameplayController* c = nullptr;
    GameManager* gm = nullptr;
    int victories = 0, defeats = 0, menus = 0;
};

}  // namespace

TEST_F(EndTest, VictoryTurnsShotsIntoPointsThenSavesStarsAndCoins) {
    struct Case {
        int moves, preset, score, stars;
    };
    // The cases sit on the star limits: 1500 + 5 * 500 = 4000 gives three stars, 1000 + 2 * 500 =
    // 2000 gives two, and 1999 falls one point short of two. The last shows that a win below the
    // first limit, with 500 points, still earns one star.
    for (const Case k : {Case{5, 1500, 4000, 3}, Case{2, 1000, 2000, 2}, Case{2, 999, 1999, 1}, Case{1, 0, 500, 1}}) {
        SCOPED_TRACE(std::to_string(k.moves) + " shots, preset " + std::to_string(k.preset));
        victories = menus = 0;
        Play(k.moves);
        engine::PreferenceStore::SetInt("coin", 5);
        ASSERT_EQ(c->ShotsLeft(), k.moves);
        Win(k.preset);
        // These four hold as soon as AnnounceVictory returns, before a frame has run.
        EXPECT_TRUE(c->gameEnded);
        EXPECT_EQ(c->State, 5);
        EXPECT_EQ(victories, 1);

        ASSERT_TRUE(WinMenuShown());
        // The menu is active before its stars and coins are read, so this leaves time for three
        // steps of 0.4 s and a margin.
        scene->Seconds(0.4f * 3 + 0.2f);
        EXPECT_EQ(gm->CurrentScore, k.score);
        EXPECT_EQ(c->txtWinScore->text, GameplayController::FormatScore(k.score));
        EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-7"), k.stars);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelHighScore-7"), k.score);
        // The default level is 7, so winning it opens 8 and notes 8 as newly unlocked.
        EXPECT_TRUE(PlayerPrefs::GetBool("LevelUnlocked-8"));
        EXPECT_EQ(GameplayController::NewUnlockedLevel, 8);
        EXPECT_TRUE(GameplayController::needUpdateMoveSquirrelIcon);
        EXPECT_EQ(engine::PreferenceStore::GetInt("coin"), 5 + k.stars) << "one coin per star";
        EXPECT_EQ(c->coinNumber->text, std::to_string(5 + k.stars));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(c->StarDisplay[i]->activeSelf(), i < k.stars) << "star " << i;
        EXPECT_TRUE(c->PopupBackground->activeSelf());
        EXPECT_EQ(menus, 1);
        EXPECT_EQ(c->BigCatState, 5);
        EXPECT_EQ(scene->character->GetCurrent(0)->animation, "thang");
        EXPECT_TRUE(c->lstQueueBubble.empty());
        EXPECT_EQ(c->txtRemain->text, "0");
    }
}

TEST_F(EndTest, VictoryWaitsForTheLastKidToArrive) {
    Play(4);
    Bubble* loaded = c->_loadedBubble;
    gm->result = gm->targetKid;
    // The kid count is reached but isCompleted is still false, so the end is announced while the
    // sequence has to hold.
    c->AnnounceVictory();
    scene->Seconds(3.0f);
    EXPECT_EQ(c->_loadedBubble, loaded) << "nothing moves before the kid arrives";
    EXPECT_EQ(gm->CurrentScore, 0);
    gm->isCompleted = true;
    scene->Step(2);
    EXPECT_EQ(c->_loadedBubble, nullptr);
    EXPECT_FALSE(loaded->gameObject().activeSelf());
    // Of the 4 shots, two were in the slots and two in the queue. Putting the slots back makes the
    // queue hold all 4, which is why the final score is 4 * 500 = 2000.
    EXPECT_EQ(c->lstQueueBubble.size(), 4u) << "both slots went back to the queue";
    ASSERT_TRUE(WinMenuShown());
    EXPECT_EQ(gm->CurrentScore, 2000);
}

TEST_F(EndTest, TheWinMenuWaitsForTheInterstitialThenItsHalfSecond) {
    Play(2);
    std::function<void()> close;
    // The hook keeps the callback instead of calling it, so the ad counts as open until the test
    // calls close.
    c->showInterstitial = [&close](std::function<void()> closed) { close = std::move(closed); };
    Win(0);
    ASSERT_TRUE(scene->StepUntil([&close] { return static_cast<bool>(close); }, 60 * 20));
    scene->Step(60 * 3);
    EXPECT_FALSE(c->WinMenu->activeSelf()) << "the ad is up";
    EXPECT_EQ(menus, 0);
    close();
    // Half a second is 30 frames: after 29 the menu must still be hidden, and after 31 it must
    // show.
    scene->Step(29);
    EXPECT_FALSE(c->WinMenu->activeSelf());
    scene->Step(2);
    EXPECT_TRUE(c->WinMenu->activeSelf());
}

TEST_F(EndTest, BestStarsAndHighScoreAreKeptAndLevel300UnlocksNothing) {
    Play(2, 300);
    PlayerPrefs::SetInt("LevelStar-300", 3);
    // This win scores only 1000 and would earn two stars fewer than the 3 stored. The best score
    // is set on the manager, not in the preferences, so finding 9000 there shows that the end
    // sequence writes the manager's value.
    gm->CurrentHighScore = 9000;
    Win(0);
    ASSERT_TRUE(WinMenuShown());
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-300"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelHighScore-300"), 9000);
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelUnlocked-301"));
    EXPECT_EQ(GameplayController::NewUnlockedLevel, -1);
    EXPECT_FALSE(GameplayController::needUpdateMoveSquirrelIcon);
    // The file on disk has the win too.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelHighScore-300"), 9000);
}

TEST_F(EndTest, RateMenuOpensOnEveryFifthWinWhileNotRated) {
    // WinStreak is static and carries over from one Play to the next. The test depends on that, so
    // it must start from a known value.
    IGameplayController::WinStreak = 0;
    for (int win = 1; win <= 10; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        Play(2);
        Win(0);
        ASSERT_TRUE(WinMenuShown()) << "the win menu follows the rate menu";
        // The fifth win takes the streak from 4 back to 0 and opens the menu, and the tenth does
        // so again.
        EXPECT_EQ(c->RateMenu->activeSelf(), win % 5 == 0);
        EXPECT_EQ(IGameplayController::WinStreak, win % 5);
    }

    Play(2);
    PlayerPrefs::SetBool("Rated", true);
    // At 4, one more win would open the rate menu, so only the Rated flag can keep it closed.
    IGameplayController::WinStreak = 4;
    Win(0);
    ASSERT_TRUE(WinMenuShown());
    EXPECT_FALSE(c->RateMenu->activeSelf());
    EXPECT_EQ(IGameplayController::WinStreak, 4) << "a rated game stops counting";
}

TEST_F(EndTest, OutOfShotsOffersExtraShotsThenShowsTheLoseMenu) {
    Play(2);
    engine::PreferenceStore::SetInt("coin", 7);
    ASSERT_TRUE(c->lstQueueBubble.empty());
    Bubble* loaded = c->_loadedBubble;
    // Left on, this flag would decline the offer by itself, as the next test shows; off, the offer
    // stays open until the test answers it.
    c->autoDeclineExtraShotOffer = false;
    c->AnnounceDefeated();
    EXPECT_TRUE(c->gameEnded);
    EXPECT_EQ(c->State, 4);
    EXPECT_EQ(defeats, 1);
    scene->Step();
    EXPECT_EQ(c->_loadedBubble, nullptr);
    EXPECT_FALSE(loaded->gameObject().activeSelf());
    EXPECT_EQ(c->BigCatState, 4);
    EXPECT_EQ(scene->character->GetCurrent(0)->animation, "thua");

    // The two waits lie on either side of the 2 s mark, so an offer that comes too early fails as
    // well as one that comes too late.
    scene->Seconds(1.9f);
    EXPECT_FALSE(c->extraShotOfferOpen);
    scene->Seconds(0.2f);
    EXPECT_TRUE(c->extraShotOfferOpen) << "offered 2 s after the defeat";
    scene->Seconds(10.0f);
    EXPECT_FALSE(c->LoseMenu->activeSelf()) << "the defeat waits for the offer";

    c->DeclineExtraShotOffer();
    // After the decline the lose sequence takes about 5.2 s: still hidden at 5 s, the menu must
    // appear within the next 30 frames.
    scene->Seconds(5.0f);
    EXPECT_FALSE(c->LoseMenu->activeSelf());
    ASSERT_TRUE(LoseMenuShown(30));
    EXPECT_TRUE(c->PopupBackground->activeSelf());
    EXPECT_EQ(c->coinNum, 7);
    EXPECT_EQ(menus, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelStar-7")) << "a defeat saves nothing";
    EXPECT_EQ(engine::PreferenceStore::GetInt("coin"), 7);
}

TEST_F(EndTest, WithoutAShopTheOfferIsDeclinedAtOnce) {
    Play(2);
    c->AnnounceDefeated();
    ASSERT_TRUE(LoseMenuShown());
    EXPECT_EQ(menus, 1);
    scene->Seconds(3.0f);
    EXPECT_EQ(menus, 1) << "the lose menu runs once";
}

TEST_F(EndTest, BuyingTheExtraShotsResumesPlay) {
    Play(2);
    c->autoDeclineExtraShotOffer = false;
    c->SHOOT_COUNT = 1;
    c->AnnounceDefeated();
    ASSERT_TRUE(scene->StepUntil([&] { return c->extraShotOfferOpen; }, 200));

    // A refused purchase must leave the offer open, so that the player can try again with enough
    // coins. The second try pays 40 of 50 and leaves 10.
    engine::PreferenceStore::SetInt("coin", 30);
    EXPECT_FALSE(c->AcceptExtraShotOffer()) << "40 coins needed";
    EXPECT_TRUE(c->extraShotOfferOpen);

    engine::PreferenceStore::SetInt("coin", 50);
    ASSERT_TRUE(c->AcceptExtraShotOffer());
    EXPECT_EQ(engine::PreferenceStore::GetInt("coin"), 10);
    EXPECT_EQ(c->lstQueueBubble.size(), 10u);
    scene->Step();
    EXPECT_FALSE(c->gameEnded);
    EXPECT_EQ(c->State, 0);

    // The cat has to be watched frame by frame. The slots take two of the ten bought shots, so the
    // queue passes through nine on its way to eight, and state 0 shows only in between; a single
    // look after the loop would find state 1.
    bool calmed = false;
    for (int i = 0; i < 10; ++i) {
        scene->Step();
        calmed = calmed || c->BigCatState == 0;
    }
    EXPECT_NE(c->_loadedBubble, nullptr);
    EXPECT_NE(c->_waitingBubble, nullptr);
    EXPECT_EQ(c->lstQueueBubble.size(), 8u);
    EXPECT_TRUE(calmed) << "nine queued for a moment";
    EXPECT_EQ(c->BigCatState, 1);
    scene->Seconds(0.3f);
    EXPECT_TRUE(c->_10moveLeft->activeSelf());
    EXPECT_FALSE(c->LoseMenu->activeSelf());
}

TEST_F(EndTest, DeathBubbleWithShotsLeftGoesStraightToTheLoseMenu) {
    Play(12);
    ASSERT_EQ(c->lstQueueBubble.size(), 10u);
    // A rescued kid: it cries when the level is lost.
    engine::GameObject& kidObject = scene->world().CreateObject("Kid");
    // The order of creation matters: Kid finds its skeletons as Children, and Free must come
    // second to be Children[1].
    scene->world().CreateObject("InBubble", &kidObject.transform()).AddComponent<engine::SkeletonAnimation>();
    auto& free = scene->world().CreateObject("Free", &kidObject.transform()).AddComponent<engine::SkeletonAnimation>();
    free.animations = {{"idle", 1.0f}};
    ASSERT_EQ(kidObject.AddComponent<Kid>().Children[1], &free);
    c->KitList.push_back(&kidObject);

    c->autoDeclineExtraShotOffer = false;
    c->AnnounceDefeated();
    int frames = 0;
    bool offered = false;
    // The commas make one condition do three jobs on each check: count the frame, remember whether
    // the offer was ever open, and, as the value that decides, report whether the menu is up.
    ASSERT_TRUE(scene->StepUntil([&] { return ++frames, offered = offered || c->extraShotOfferOpen, c->LoseMenu->activeSelf(); }));
    EXPECT_FALSE(offered);
    // 5.2 s is 312 frames, with 6 frames of slack. The 2 s wait before an offer would break this
    // bound.
    EXPECT_NEAR(frames, 60 * 5.2, 6) << "1.5 + 1.2 + 2 + 0.5 s, no offer";
    EXPECT_EQ(free.GetCurrent(0)->animation, "idle");
    const auto sounds = scene->Sounds();
    for (const char* cue : {"mama_sad", "cry", "bandit_laugh", "fail"})
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), cue), sounds.end()) << cue;
}
