// Resolving a landing: colour groups, locks and chains, the rainbow shot,
// dropping what lost its hold, clouds, and the delays bursts leave behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesScene.h"
#include "board/BubbleCatalogue.h"

namespace {

using Cell = std::array<int, 2>;
using Entries = std::vector<std::array<int, 5>>;

std::vector<Cell> CellsOf(const std::vector<Bubble*>& list) {
    std::vector<Cell> cells;
    for (const Bubble* b : list) cells.push_back({b->_positionX, b->_positionY});
    return cells;
}

class BoardRulesTest : public RulesScene {
protected:
    // Nothing left on the board links to a bubble that has left it.
    void ExpectNoLinksTo(const std::vector<Bubble*>& gone) const {
        for (const Bubble* b : board->_bubbleList)
            for (const Bubble* n : b->linkedBubbles)
                EXPECT_FALSE(Has(gone, n)) << "(" << b->_positionX << ", " << b->_positionY << ") still links to ("
                                           << n->_positionX << ", " << n->_positionY << ")";
    }
};

// --- colour groups -----------------------------------------------------------

TEST_F(BoardRulesTest, ThreeOfAColourBurstTwoDoNot) {
    {
        BubbleBoard& b = Build(Level({{0, 3, 1, 0, -1}, {1, 3, 1, 0, -1}, {8, 3, 0, 0, -1}}));
        Bubble* near = b.BubbleAt(1, 3);
        Bubble* far = b.BubbleAt(0, 3);
        Bubble& shot = LandAt(1, 2, 3);
        b.UpdateProcessList();
        // Breadth first from the shot, each delayed by its grid distance to it.
        EXPECT_EQ(controller->killCalls, (std::vector<Bubble*>{&shot, near, far}));
        EXPECT_EQ(shot.dieDelayCount, 0);
        EXPECT_EQ(near->dieDelayCount, 1);
        EXPECT_EQ(far->dieDelayCount, 2);
        EXPECT_EQ(controller->bottleColours, (std::vector<int>{1}));
        EXPECT_NEAR(IGameplayController::DROP_DELAY_TIME, 0.06f, 1e-6f);
        EXPECT_NEAR(b.movingDelay, 0.06f, 1e-6f);
        EXPECT_EQ(controller->shootScoredCount, 1);
        for (const Bubble* k : controller->killCalls) {
            EXPECT_TRUE(k->markedToKill);
            EXPECT_FALSE(Has(b._bubbleList, k));
        }
        EXPECT_EQ(b.BubbleAt(0, 3), nullptr);
        EXPECT_EQ(b.BubbleAt(2, 3), nullptr);
        EXPECT_EQ(b._lastFlyingBubble, nullptr);
        EXPECT_TRUE(b._nextProcessList.empty());
    }
    controller->killCalls.clear();
    controller->KillList.clear();
    controller->bottleColours.clear();
    {
        BubbleBoard& b = Build(Level({{1, 3, 1, 0, -1}, {8, 3, 0, 0, -1}}));
        controller->shootScoredCount = 5;
        controller->shootDropedCount = 4;
        Bubble& shot = LandAt(1, 2, 3);
        b.UpdateProcessList();
        EXPECT_TRUE(controller->killCalls.empty());
        EXPECT_TRUE(controller->bottleColours.empty());
        EXPECT_EQ(b.BubbleAt(2, 3), &shot);
        // A shot that bursts nothing breaks the streak.
        EXPECT_EQ(controller->shootScoredCount, 0);
        EXPECT_EQ(controller->shootDropedCount, 0);
        EXPECT_EQ(b._lastFlyingBubble, nullptr);
    }
}

TEST_F(BoardRulesTest, EveryResolutionAsksForTheFollowUps) {
    BubbleBoard& b = Build(Level({{1, 3, 1, 0, -1}}));
    controller->needUpdateBullet = false;
    LandAt(0, 2, 3);
    b.UpdateProcessList();
    EXPECT_TRUE(BubbleBoard::needUpdateMoving);
    EXPECT_TRUE(controller->needUpdateBullet);
    EXPECT_TRUE(controller->NeedUpdateQuestionBubble);
    EXPECT_TRUE(controller->NeedExecutingBubbleList);
}

TEST_F(BoardRulesTest, GroupTakesInALockOfItsColourButNotPastItNorAChainPiece) {
    // Top row: red (0, 3), the shot at (1, 3), a lock holding red (2, 3), a
    // red beyond it (3, 3). A chain piece holding red hangs under the shot,
    // a second red lock under the first.
    BubbleBoard& b = BuildFile("rules_lock_group.json");
    Bubble* red = b.BubbleAt(0, 3);
    Bubble* lock = b.BubbleAt(2, 3);
    Bubble* beyond = b.BubbleAt(3, 3);
    Bubble* chain = b.BubbleAt(1, 2);
    Bubble* secondLock = b.BubbleAt(3, 2);
    ASSERT_EQ(lock->ID, 19);
    ASSERT_EQ(secondLock->ID, 19);
    ASSERT_EQ(chain->ID, 16);
    Bubble& shot = LandAt(1, 1, 3);
    b.UpdateProcessList();
    EXPECT_EQ(controller->killCalls, (std::vector<Bubble*>{&shot, red, lock}));
    EXPECT_EQ(b.BubbleAt(3, 3), beyond);
    EXPECT_FALSE(Has(controller->killCalls, chain));
    // The chain piece lost both of its holds and falls instead.
    EXPECT_EQ(controller->dropCalls, (std::vector<Bubble*>{chain}));
    EXPECT_EQ(b.BubbleAt(3, 2), secondLock);
    ExpectNoLinksTo({&shot, red, lock, chain});
}

struct ChainCase {
    const char* name;
    Entries pieces;
    std::array<int, 5> lock;
    std::vector<Cell> freed;
};

TEST_F(BoardRulesTest, LockFreesTheChainPiecesThatFollowOnInItsDirection) {
    const ChainCase cases[] = {
        // Leftward 35, 16, a gap, 16; rightward 38, 16, a red, 16.
        {"horizontal",
         {{5, 3, 35, 0, 1}, {4, 3, 16, 0, 1}, {2, 3, 16, 0, 1}, {7, 3, 38, 0, 1}, {8, 3, 16, 0, 1}, {9, 3, 1, 0, -1},
          {10, 3, 16, 0, 1}},
         {6, 3, 19, 0, 1},
         {{5, 3}, {4, 3}, {7, 3}, {8, 3}}},
        // Up-right 18, 40, then a piece of the other turn; down-left 18, 37
        // down to row 0.
        {"plus 60",
         {{5, 3, 18, 0, 1}, {6, 4, 40, 0, 1}, {6, 5, 17, 0, 1}, {4, 1, 18, 0, 1}, {4, 0, 37, 0, 1}},
         {5, 2, 21, 0, 1},
         {{5, 3}, {6, 4}, {4, 1}, {4, 0}}},
        // Up-left 17, 36; down-right 17, 39.
        {"minus 60",
         {{4, 3, 17, 0, 1}, {4, 4, 36, 0, 1}, {5, 1, 17, 0, 1}, {6, 0, 39, 0, 1}},
         {5, 2, 20, 0, 1},
         {{4, 3}, {4, 4}, {5, 1}, {6, 0}}},
        // The same pieces turned the wrong way are left alone.
        {"wrong turn", {{5, 3, 17, 0, 1}, {4, 2, 18, 0, 1}}, {5, 2, 21, 0, 1}, {}},
    };
    for (const ChainCase& c : cases) {
        Entries entries = c.pieces;
        entries.push_back(c.lock);
        BubbleBoard& b = Build(Level(entries, 5));
        Bubble* lock = b.BubbleAt(c.lock[0], c.lock[1]);
        ASSERT_TRUE(lock->IsLock()) << c.name;
        b.GetLockedChainList(lock);
        EXPECT_EQ(CellsOf(lock->ChainList), c.freed) << c.name;
    }
}

TEST_F(BoardRulesTest, BurstingLockCollectsItsChain) {
    // A red pair, the shot, a red lock and its two pieces to the right.
    BubbleBoard& b = Build(Level({{0, 3, 1, 0, -1}, {1, 3, 1, 0, -1}, {3, 3, 19, 0, 1}, {4, 3, 16, 0, 1},
                                  {5, 3, 38, 0, 1}, {8, 3, 2, 0, -1}}));
    Bubble* lock = b.BubbleAt(3, 3);
    LandAt(1, 2, 3);
    b.UpdateProcessList();
    EXPECT_TRUE(Has(controller->killCalls, lock));
    EXPECT_EQ(CellsOf(lock->ChainList), (std::vector<Cell>{{4, 3}, {5, 3}}));
    // The pieces stay on the board until the lock's burst frees them.
    EXPECT_EQ(b.BubbleAt(4, 3)->ID, 16);
}

// --- the rainbow shot ----------------------------------------------------------

TEST_F(BoardRulesTest, RainbowBurstsThePairsAroundItOfTheFirstFiveColours) {
    // Around (5, 2): a red pair to the left, a purple pair above right, a
    // single blue to the right, a pair of the fifth colour below right.
    BubbleBoard& b = Build(Level({{4, 2, 1, 0, -1},
                                  {3, 2, 1, 0, -1},
                                  {5, 3, 69, 0, -1},
                                  {6, 3, 69, 0, -1},
                                  {6, 2, 0, 0, -1},
                                  {5, 1, 4, 0, -1},
                                  {5, 0, 4, 0, -1},
                                  {0, 3, 3, 0, -1}}));
    const std::vector<Bubble*> expected{b.BubbleAt(4, 2), b.BubbleAt(3, 2), b.BubbleAt(5, 1), b.BubbleAt(5, 0)};
    Bubble* blue = b.BubbleAt(6, 2);
    Bubble* purple = b.BubbleAt(5, 3);
    Bubble& rainbow = LandAt(9, 5, 2, 16);
    b.needUpdateBoard = false;
    b.UpdateProcessList();
    std::vector<Bubble*> killed = expected;
    killed.push_back(&rainbow);
    EXPECT_EQ(controller->killCalls, killed);
    EXPECT_FALSE(Has(controller->killCalls, blue));
    EXPECT_EQ(b.BubbleAt(5, 3), purple);
    EXPECT_TRUE(controller->bottleColours.empty());
    // One more pass follows on the next frame.
    EXPECT_TRUE(b.needUpdateBoard);
    EXPECT_EQ(b._lastFlyingBubble, nullptr);
}

// --- dropping ------------------------------------------------------------------

TEST_F(BoardRulesTest, BurstingWhatHoldsAClusterDropsItInReverseListOrderOnce) {
    // The red pair in the top row alone holds a blue, a yellow kid and a green.
    BubbleBoard& b = BuildFile("rules_cluster.json");
    const std::vector<Bubble*> cluster{b.BubbleAt(5, 1), b.BubbleAt(6, 2), b.BubbleAt(5, 2)};
    Bubble* green = b.BubbleAt(0, 2);
    LandAt(1, 6, 3);
    b.UpdateProcessList();

    EXPECT_EQ(controller->killCalls.size(), 3u);
    EXPECT_EQ(controller->dropCalls, cluster);
    EXPECT_EQ(controller->comboRewards, (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_NEAR(b.drop_time, 0.12f, 1e-6f);
    EXPECT_EQ(controller->shootDropedCount, 1);
    EXPECT_EQ(controller->rescued, 1);
    for (const Bubble* d : cluster) {
        EXPECT_TRUE(d->markedToKill);
        EXPECT_FALSE(Has(b._bubbleList, d));
    }
    EXPECT_EQ(b.BubbleAt(5, 2), nullptr);
    EXPECT_EQ(b.BubbleAt(5, 1), nullptr);
    EXPECT_EQ(b.BubbleAt(0, 2), green);
    EXPECT_EQ(b._bubbleList.size(), 2u);
}

TEST_F(BoardRulesTest, CloudsHoldWhatHangsFromThemAndBurstWhenLeftAlone) {
    // A cloud under the red pair, a cloud holding a blue away from the top
    // row, and a cloud hanging from a green in the top row.
    BubbleBoard& b = BuildFile("rules_clouds.json");
    Bubble* lone = b.BubbleAt(5, 2);
    Bubble* holding = b.BubbleAt(1, 1);
    Bubble* held = b.BubbleAt(1, 0);
    Bubble* hanging = b.BubbleAt(9, 2);
    ASSERT_EQ(b._CloudBubbles, (std::vector<Bubble*>{lone, holding, hanging}));
    LandAt(1, 6, 3);
    b.UpdateProcessList();

    EXPECT_TRUE(controller->dropCalls.empty());
    ASSERT_EQ(controller->killCalls.size(), 4u);
    EXPECT_EQ(controller->killCalls.back(), lone);
    EXPECT_EQ(lone->dieDelayCount, 10);
    EXPECT_EQ(b.BubbleAt(5, 2), nullptr);
    EXPECT_FALSE(Has(b._bubbleList, lone));
    EXPECT_EQ(b._CloudBubbles, (std::vector<Bubble*>{holding, hanging}));
    EXPECT_EQ(b.BubbleAt(1, 0), held);
    EXPECT_EQ(b.BubbleAt(9, 2), hanging);
}

TEST_F(BoardRulesTest, DropEveryThingDropsAllNotAlreadyLeavingLastFirst) {
    BubbleBoard& b = Build(Level({{0, 3, 1, 0, -1}, {1, 3, 2, 0, -1}, {1, 2, 3, 0, -1}}));
    Bubble* first = b.BubbleAt(0, 3);
    Bubble* leaving = b.BubbleAt(1, 3);
    Bubble* last = b.BubbleAt(1, 2);
    leaving->markedToKill = true;
    b.DropEveryThing();
    EXPECT_EQ(controller->dropCalls, (std::vector<Bubble*>{last, first}));
    EXPECT_EQ(b._bubbleList, (std::vector<Bubble*>{leaving}));
    EXPECT_EQ(b.BubbleAt(0, 3), nullptr);
    EXPECT_EQ(b.BubbleAt(1, 2), nullptr);
    EXPECT_EQ(b.BubbleAt(1, 3), leaving);
    EXPECT_TRUE(leaving->linkedBubbles.empty());
}

// --- delays and accessories ----------------------------------------------------

TEST_F(BoardRulesTest, KidsAndLanternFillsInABurstHoldTheBoardBack) {
    struct Case {
        const char* name;
        int sub0, sub1;
        float drop, moving;
        int rescued;
    };
    const Case cases[] = {
        {"plain", 0, 0, 0.06f, 0.06f, 0},
        {"one kid", 51, 0, 0.66f, 0.66f, 1},
        // The kid delay is one wait for the whole group, not one per kid.
        {"two kids", 51, 51, 0.66f, 0.66f, 2},
        {"two lantern fills", 62, 62, 0.06f, 1.06f, 0},
    };
    for (const Case& c : cases) {
        controller->rescued = 0;
        BubbleBoard& b = Build(Level({{0, 3, 1, c.sub0, -1}, {1, 3, 1, c.sub1, -1}, {8, 3, 0, 0, -1}}));
        LandAt(1, 2, 3);
        b.UpdateProcessList();
        EXPECT_NEAR(IGameplayController::DROP_DELAY_TIME, c.drop, 1e-5f) << c.name;
        EXPECT_NEAR(b.movingDelay, c.moving, 1e-5f) << c.name;
        EXPECT_EQ(controller->rescued, c.rescued) << c.name;
    }
}

TEST_F(BoardRulesTest, BanditAndPlusBubblesChangeTheShotCount) {
    BubbleBoard& b = Build(Level({{0, 3, 1, 14, -1}, {1, 3, 1, 15, -1}, {8, 3, 0, 0, -1}}));
    LandAt(1, 2, 3);
    b.UpdateProcessList();
    EXPECT_EQ(controller->ReduedShootBubble, 1);
    EXPECT_EQ(controller->AddedShootBubble, 1);
}

TEST_F(BoardRulesTest, ABubbleQueuedTwiceBurstsOnce) {
    // Two powers reaching the same kid queue it twice; it is freed once.
    BubbleBoard& b = Build(Level({{0, 3, 1, 51, -1}, {5, 3, 2, 0, -1}}));
    Bubble* kid = b.BubbleAt(0, 3);
    LandAt(2, 9, 3, 1);
    b._nextProcessList = {kid, kid};
    b.UpdateProcessList();
    EXPECT_EQ(CountOf(controller->killCalls, kid), 1);
    EXPECT_EQ(controller->rescued, 1);
}

TEST_F(BoardRulesTest, AKidCountsWhateverBubbleCarriesIt) {
    // A power or a lone cloud bursts the kid's bubble: question, smoke and
    // cannon bubbles leave their registries and still count their kid.
    for (const int id : {1, 26, 72, 73, 78, 83}) {
        SCOPED_TRACE(id);
        controller->rescued = 0;
        BubbleBoard& b = Build(Level({{0, 3, id, 51, -1}, {5, 3, 2, 0, -1}}));
        Bubble* kid = b.BubbleAt(0, 3);
        LandAt(2, 9, 3, 1);
        b._nextProcessList = {kid};
        b.UpdateProcessList();
        EXPECT_EQ(CountOf(controller->killCalls, kid), 1);
        EXPECT_EQ(controller->rescued, 1);
        EXPECT_FALSE(Has(controller->lstQuestion, kid));
        EXPECT_EQ(CountOf(controller->smokeRemoved, kid), BubbleCatalogue::IsSmoke(id) ? 1 : 0);
    }
}

TEST_F(BoardRulesTest, AKidOnALoneCloudCountsWhenTheCloudBursts) {
    // The red pair holds the cloud island; once it bursts the clouds burst too.
    BubbleBoard& b = Build(Level({{4, 3, 1, 0, -1}, {5, 3, 1, 0, -1}, {4, 2, 63, 51, -1}, {10, 3, 2, 0, -1}}));
    Bubble* cloud = b.BubbleAt(4, 2);
    LandAt(1, 6, 3);
    b.UpdateProcessList();
    ASSERT_TRUE(Has(controller->killCalls, cloud));
    EXPECT_EQ(controller->rescued, 1);
}

TEST_F(BoardRulesTest, QuestionBubblesLeaveTheQuestionListWhenTheyBurstOrFall) {
    BubbleBoard& b = Build(Level({{0, 3, 26, 0, -1}, {1, 2, 26, 0, -1}, {1, 1, 26, 0, -1}, {8, 3, 0, 0, -1}}));
    Bubble* top = b.BubbleAt(0, 3);
    Bubble* middle = b.BubbleAt(1, 2);
    Bubble* bottom = b.BubbleAt(1, 1);
    ASSERT_EQ(controller->lstQuestion, (std::vector<Bubble*>{top, middle, bottom}));
    // Their colours are drawn when they are made; set them for the test.
    top->ID = middle->ID = 1;
    bottom->ID = 2;
    Bubble& shot = LandAt(1, 1, 3);
    b.UpdateProcessList();
    EXPECT_EQ(controller->killCalls, (std::vector<Bubble*>{&shot, top, middle}));
    EXPECT_EQ(controller->dropCalls, (std::vector<Bubble*>{bottom}));
    EXPECT_TRUE(controller->lstQuestion.empty());
}

}  // namespace
