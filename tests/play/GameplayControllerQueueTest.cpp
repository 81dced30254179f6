/*
 * Checks how shots pass from the queue through the waiting slot to the loaded slot, and how the
 * counter keeps up. The controller refills empty slots in its frame update, so tests empty a slot
 * or change the queue and then step the scene. Shots taken or added by -2 and +2 change the queue
 * and slots at once, while the text that flies to the counter, and a defeat that may follow, come
 * about a second later. Times in the tests are therefore sums of the animation's parts plus a
 * small margin.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "play/ArrowController.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "tests/play/TestScene.h"

using engine::Vector3;

namespace {

constexpr int kRed = 1;
constexpr int kYellow = 2;

// A board of red and yellow bubbles with red and yellow forced first.
MapData RedYellow(int moves) {
    // Only red and yellow occur here, so any other colour found in a slot cannot have been drawn
    // from the board.
    return TestScene::Level({{0, 1, kRed, 0, -1}, {1, 1, kYellow, 0, -1}, {2, 1, kRed, 0, -1}, {0, 0, kYellow, 0, -1}},
                            moves, {1000, 2000, 4000}, kRed, kYellow, 1);
}

::testing::AssertionResult Near(Vector3 a, Vector3 b) {
    // Positions reached by animation carry rounding errors, so points closer than 0.001 count as
    // equal.
    if (Vector3::Distance(a, b) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

// A level in play with both slots filled.
class QueueTest : public ::testing::Test {
protected:
    // Needs at least two moves, since both slots must be filled. The queue then holds moves - 2,
    // while the shots left still count the slots.
    void Play(int moves) {
        scene.reset();  // one scene at a time: each resets the shared statics
        scene = std::make_unique<TestScene>(RedYellow(moves));
        ASSERT_TRUE(scene->StartAndPlay());
        scene->Step();
        c = scene->controller;
        ASSERT_NE(c->_loadedBubble, nullptr);
        ASSERT_NE(c->_waitingBubble, nullptr);
    }
    std::unique_ptr<TestScene> scene;
    GameplayController* c = nullptr;
};

}  // namespace

TEST_F(QueueTest, FirstTwoShotsAreTheForcedColours) {
    Play(20);
    EXPECT_EQ(c->_loadedBubble->ID, kRed);
    EXPECT_EQ(c->_waitingBubble->ID, kYellow);
    EXPECT_EQ(c->lstQueueBubble.size(), 18u);
    EXPECT_EQ(c->_shootArrow->currentID, kRed) << "the aim line takes the loaded colour";
    EXPECT_EQ(c->_waitingBubble->gameObject().tag(), "flyingbubble");
    EXPECT_EQ(c->_waitingBubble->transform().parent(), c->BoardAttachPoint);
    EXPECT_TRUE(Near(c->_waitingBubble->transform().position(), c->WaitingPosition->position()));

    // The waiting bubble is in place after the first frame, but the loaded one still has to
    // travel, so its position is checked only after this wait.
    scene->Seconds(0.35f);
    EXPECT_TRUE(Near(c->_loadedBubble->transform().position(), c->LoadedPosition->position()));
    EXPECT_FALSE(c->_loadedBubble->isMoving);
}

TEST_F(QueueTest, LaterShotsTakeAColourOfTheBoard) {
    Play(20);
    // Take the two forced shots out of the launcher, as two shots would.
    for (int shot = 0; shot < 2; ++shot) {
        // Hiding the bubble and clearing the slot is enough for the frame update to move the
        // waiting bubble up and draw a new one. The first round loads the forced yellow; after the
        // second, both slots hold bubbles drawn later.
        c->_loadedBubble->gameObject().SetActive(false);
        c->_loadedBubble = nullptr;
        scene->Seconds(0.25f);
        ASSERT_NE(c->_loadedBubble, nullptr);
    }
    for (Bubble* b : {c->_loadedBubble, c->_waitingBubble}) {
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->ID == kRed || b->ID == kYellow) << "colour " << b->ID << " is not on the board";
    }
}

TEST_F(QueueTest, StaleSlotColoursAreRedrawnFromTheBoard) {
    Play(20);
    c->_waitingBubble->SetBubbleColor(3, 0, false, 0, -1);  // green: not on the board
    // The redraw happens in the next frame update, which clears the flag once it is done.
    c->needUpdateBullet = true;
    scene->Step();
    EXPECT_FALSE(c->needUpdateBullet);
    EXPECT_TRUE(c->_waitingBubble->ID == kRed || c->_waitingBubble->ID == kYellow) << c->_waitingBubble->ID;
    EXPECT_EQ(c->_loadedBubble->ID, kRed) << "a colour still on the board stays";

    // With the board empty the request waits.
    scene->boardBubbles().clear();
    c->needUpdateBullet = true;
    scene->Step();
    // With no colours to draw from, the flag must stay set, or the stale slot would never be
    // redrawn.
    EXPECT_TRUE(c->needUpdateBullet);
}

TEST_F(QueueTest, MinusTwoByQueueSize) {
    struct Case {
        std::size_t queue;
        std::size_t queueAfter;
        bool loadedAfter, waitingAfter;
        int minusAmount;
        bool defeat;
    };
    // The two shots come from the queue first, then from the waiting slot, then from the loaded
    // one. With 5 queued, 3 remain and the slots are untouched. With 1 queued, the waiting bubble
    // goes too and minusAmount is -1. With none, both slots are emptied, minusAmount is -2 and the
    // level is lost.
    for (const Case k : {Case{5, 3, true, true, 0, false}, Case{1, 0, true, false, -1, false},
                         Case{0, 0, false, false, -2, true}}) {
        SCOPED_TRACE("queue " + std::to_string(k.queue));
        Play(10);
        c->lstQueueBubble.resize(k.queue);
        // Kept because the slots may be null after the trigger, while the bubbles themselves must
        // still be checked for being hidden.
        Bubble* loaded = c->_loadedBubble;
        Bubble* waiting = c->_waitingBubble;
        const float wait = c->waitToFinishTime;
        c->ReduedShootBubble = 1;
        c->ReduceShootTrigger({0.5f, 1.5f, -0.5f});

        EXPECT_EQ(c->ReduedShootBubble, 0);
        EXPECT_EQ(c->lstQueueBubble.size(), k.queueAfter);
        EXPECT_EQ(c->_loadedBubble != nullptr, k.loadedAfter);
        EXPECT_EQ(c->_waitingBubble != nullptr, k.waitingAfter);
        EXPECT_EQ(loaded->gameObject().activeSelf(), k.loadedAfter);
        EXPECT_EQ(waiting->gameObject().activeSelf(), k.waitingAfter);
        EXPECT_EQ(c->minusAmount, k.minusAmount);
        const auto texts = scene->ObjectsNamed(TestScene::kSubText);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->GetComponent<engine::Text>()->text, "-2");
        // The text starts at the x and y passed in, but at its own depth of -3 whatever z was
        // given.
        EXPECT_TRUE(Near(texts[0]->transform().position(), {0.5f, 1.5f, -3.0f}));

        // The text waits 0.4 s and flies for 0.6 s, so at 1.05 s it has just reached the counter.
        // The next 0.15 s go past its removal at 1.1 s.
        scene->Seconds(0.4f + 0.6f + 0.05f);
        EXPECT_TRUE(c->txtRemain->GetComponent<engine::Animation>()->IsPlaying("CounterText"));
        EXPECT_EQ(c->txtRemain->text, std::to_string(c->ShotsLeft()));
        scene->Seconds(0.15f);
        EXPECT_TRUE(scene->ObjectsNamed(TestScene::kSubText).empty()) << "the text goes 0.1 s after it arrives";
        EXPECT_EQ(c->gameEnded, k.defeat);
        // Only the case that loses the level lengthens the finishing wait, by one second.
        EXPECT_FLOAT_EQ(c->waitToFinishTime, wait + (k.defeat ? 1.0f : 0.0f));
        if (k.defeat) {
            EXPECT_EQ(c->State, 4);
        }
    }
}

TEST_F(QueueTest, MinusTwoTextFliesToTheCounter) {
    Play(10);
    // Moves the counter to a place of its own, so that arriving there cannot be confused with
    // staying at the start.
    c->txtRemain->transform().setPosition({2.0f, -3.5f, 0.0f});
    c->ReduedShootBubble = 1;
    c->ReduceShootTrigger({0.0f, 2.0f, 0.0f});
    engine::GameObject* text = scene->ObjectsNamed(TestScene::kSubText).at(0);
    scene->Seconds(0.35f);
    EXPECT_TRUE(Near(text->transform().position(), {0.0f, 2.0f, -3.0f})) << "it waits 0.4 s";
    // This stops at 1.02 s: after the arrival at 1.0 s but before the text is removed at 1.1 s, so
    // the pointer can still be used.
    scene->Seconds(0.05f + 0.6f + 0.02f);
    EXPECT_TRUE(Near(text->transform().position(), {2.0f, -3.5f, 0.0f}));
}

TEST_F(QueueTest, PlusTwoAddsTwoShotsInBlue) {
    Play(10);
    const std::size_t before = c->lstQueueBubble.size();
    c->AddedShootBubble = 1;
    c->AddShootTrigger({0.0f, 1.0f, 0.0f});
    EXPECT_EQ(c->AddedShootBubble, 0);
    // minusAmount is signed: a bonus raises it where a loss taken from the slots lowers it.
    EXPECT_EQ(c->minusAmount, 2);
    EXPECT_EQ(c->lstQueueBubble.size(), before + 2);
    const auto texts = scene->ObjectsNamed(TestScene::kAddText);
    ASSERT_EQ(texts.size(), 1u);
    const engine::Text* t = texts[0]->GetComponent<engine::Text>();
    EXPECT_EQ(t->text, "+2");
    EXPECT_GT(t->color.b, t->color.r);
    scene->Seconds(1.2f);
    EXPECT_TRUE(scene->ObjectsNamed(TestScene::kAddText).empty());
    EXPECT_EQ(c->txtRemain->text, std::to_string(c->ShotsLeft()));
}

TEST_F(QueueTest, MinusAndPlusInOneShotWithAnEmptyQueue) {
    Play(2);
    ASSERT_TRUE(c->lstQueueBubble.empty());
    c->ReduedShootBubble = 1;
    c->AddedShootBubble = 1;
    // Both triggers run with no frame between them, so the slots cannot be refilled in the
    // meantime. The -2 empties them and leaves minusAmount at -2, and the +2 only brings that back
    // to 0.
    c->ReduceShootTrigger({});
    c->AddShootTrigger({});
    EXPECT_EQ(c->minusAmount, 0) << "-2 then +2";
    EXPECT_TRUE(c->lstQueueBubble.empty()) << "the +2 adds nothing back";
    EXPECT_EQ(c->_loadedBubble, nullptr);
    EXPECT_EQ(c->_waitingBubble, nullptr);
    scene->Seconds(1.1f);
    EXPECT_TRUE(c->gameEnded) << "nothing left: the last -2 announces the defeat";
}

TEST_F(QueueTest, HasAnyChance) {
    Play(2);
    scene->Seconds(0.5f);
    Bubble* loaded = c->_loadedBubble;
    Bubble* waiting = c->_waitingBubble;
    c->gameEnded = true;  // keep the frame update from refilling the slots
    struct Case {
        bool flying, loaded, waiting;
        int added;
        bool chance;
    };
    // After the case with nothing, each one sets a single source: a bubble in flight, a loaded
    // one, a waiting one or a pending +2. The queue is emptied each time, so the source named must
    // be enough by itself.
    for (const Case k : {Case{false, false, false, 0, false}, Case{true, false, false, 0, true},
                         Case{false, true, false, 0, true}, Case{false, false, true, 0, true},
                         Case{false, false, false, 1, true}}) {
        c->_flyingBubbles.clear();
        if (k.flying) c->_flyingBubbles.push_back(loaded);
        c->_loadedBubble = k.loaded ? loaded : nullptr;
        c->_waitingBubble = k.waiting ? waiting : nullptr;
        c->AddedShootBubble = k.added;
        c->lstQueueBubble.clear();
        EXPECT_EQ(c->HasAnyChance(), k.chance) << k.flying << k.loaded << k.waiting << k.added;
    }
    c->_flyingBubbles.clear();
}

TEST_F(QueueTest, BoughtShotsJoinTheQueueAndTheCounterAtOnce) {
    Play(3);
    c->Add10ExtraShoot(10);
    // Of 3 moves one is queued, so ten more make 11. The counter adds the two slots and shows 13,
    // without a frame being run.
    EXPECT_EQ(c->lstQueueBubble.size(), 11u);
    EXPECT_EQ(c->txtRemain->text, "13");
    GameplayController::AddExtraShoot(2);
    EXPECT_EQ(c->txtRemain->text, "15");
}

TEST_F(QueueTest, SwapExchangesTheSlotsAndKeepsThePowerInTheLauncher) {
    Play(10);
    // Lets the first loading move finish, so that the swap starts with both bubbles at rest.
    scene->Seconds(0.4f);
    Bubble* L = c->_loadedBubble;
    Bubble* W = c->_waitingBubble;
    engine::GameObject& fire = scene->world().CreateObject("Fire", &L->ShowingPart->transform());
    // Gives the loaded bubble a power by hand: an object under its ShowingPart, the pointer to it,
    // and a nonzero effectID.
    L->firePart = &fire;
    L->effectID = 1;

    scene->controller->StartRoutine(c->SwappingBubble());
    // The slots are exchanged as soon as the routine starts; the movement and the handing over of
    // the power are checked after the wait below.
    EXPECT_TRUE(c->bubbleSwapping);
    EXPECT_EQ(c->_loadedBubble, W);
    EXPECT_EQ(c->_waitingBubble, L);

    scene->Seconds(0.2f + 0.25f + 0.05f);
    EXPECT_FALSE(c->bubbleSwapping);
    EXPECT_TRUE(Near(W->transform().position(), c->LoadedPosition->position()));
    EXPECT_TRUE(Near(L->transform().position(), c->WaitingPosition->position()));
    EXPECT_EQ(W->firePart, &fire) << "the fire stays with the launcher";
    EXPECT_EQ(fire.transform().parent(), &W->ShowingPart->transform());
    EXPECT_TRUE(fire.activeSelf());
    // A bubble without a power has its own ShowingPart as firePart, so the old owner must be set
    // back to that and not to null.
    EXPECT_EQ(L->firePart, L->ShowingPart);
    EXPECT_EQ(W->effectID, 1);
    EXPECT_EQ(L->effectID, 0);
    // While the loaded bubble has a power, the aim line takes 4 and not the bubble's colour.
    EXPECT_EQ(c->_shootArrow->currentID, 4) << "dots show a power";
}
