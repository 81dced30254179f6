// The board's frame update: resolving, the outcome test, the scroll that
// fits the board to its lowest row, and the detour that shows a high power.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "RulesScene.h"

namespace {

class BoardUpdateTest : public RulesScene {
protected:
    float BoardY() const { return board->transform().position().y; }
    void PutBoardAt(float y) {
        const engine::Vector3 p = board->transform().position();
        board->transform().setPosition({p.x, y, p.z});
    }
    // Takes the bubbles of row y off the board, as a burst would.
    void TakeOffRow(int y) {
        for (int x = 0; x < BubbleBoard::kColumns; ++x)
            if (Bubble* b = board->BubbleAt(x, y)) {
                std::erase(board->_bubbleList, b);
                board->_bubblesArray[static_cast<std::size_t>(board->mapData->mapSizeY - y)][static_cast<std::size_t>(x)] =
                    nullptr;
            }
    }
    // Asks for a fit and runs frames until the scroll is over.
    void Fit() {
        BubbleBoard::needUpdateMoving = true;
        world().Step();
        for (int i = 0; i < 2000 && board->IsMoving(); ++i) world().Step();
        ASSERT_FALSE(board->IsMoving());
    }
    void Play() { controller->gameStarted = true; }
};

// --- the fit -----------------------------------------------------------------

TEST_F(BoardUpdateTest, ScrollAtItsDestinationEndsAtOnce) {
    // Four rows fit under the top limit: the board rests with its top row
    // at TopLimit, where it was built.
    Build(Level({{0, 3, 1, 0, -1}, {0, 0, 2, 0, -1}}));
    Play();
    ASSERT_EQ(BoardY(), IGameplayController::TopLimit);
    controller->isShooting = true;
    controller->needUpdateArrowPosition = false;
    board->movingDelay = 5.0f;
    BubbleBoard::needUpdateMoving = true;
    world().Step();
    EXPECT_FALSE(board->IsMoving());
    EXPECT_FALSE(controller->isShooting);
    EXPECT_TRUE(controller->needUpdateArrowPosition);
    EXPECT_FALSE(BubbleBoard::needUpdateMoving);
    EXPECT_EQ(BoardY(), 3.0f);
}

TEST_F(BoardUpdateTest, ShortBoardScrollsBackToTheTopLimitAtAFixedSpeedPerFrame) {
    Build(Level({{0, 3, 1, 0, -1}, {0, 0, 2, 0, -1}}));
    Play();
    PutBoardAt(3.5f);
    controller->isShooting = true;
    BubbleBoard::needUpdateMoving = true;
    world().Step();
    ASSERT_TRUE(board->IsMoving());
    std::vector<float> ys{BoardY()};
    while (board->IsMoving() && ys.size() < 200) {
        EXPECT_TRUE(controller->isShooting);
        world().Step();
        ys.push_back(BoardY());
    }
    ASSERT_FALSE(board->IsMoving());
    EXPECT_FALSE(controller->isShooting);
    EXPECT_EQ(BoardY(), 3.0f);
    // 0.5 to go: 16 steps of 0.03, then the last 0.02 at once.
    std::vector<float> steps;
    for (std::size_t i = 1; i < ys.size(); ++i)
        if (ys[i] != ys[i - 1]) steps.push_back(ys[i - 1] - ys[i]);
    ASSERT_EQ(steps.size(), 17u);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) EXPECT_NEAR(steps[i], 0.03f, 1e-4f) << i;
    EXPECT_NEAR(steps.back(), 0.02f, 1e-3f);
}

TEST_F(BoardUpdateTest, TallBoardBringsItsLowestRowTwoPitchesAboveTheBottomLimit) {
    for (const float botLimit : {0.0f, 0.5f}) {
        IGameplayController::BotLimit = botLimit;
        BuildFile("rules_tall.json");  // 13 rows in column 0, rows 12 .. 0
        Play();
        ASSERT_NEAR(BoardY(), 13 * kRowH, 1e-5f);
        Fit();
        EXPECT_NEAR(BoardY(), 14 * kRowH + botLimit, 1e-4f) << botLimit;
        EXPECT_NEAR(board->lowestBubblePos, botLimit + 2 * kRowH, 1e-4f) << botLimit;
        EXPECT_NEAR(controller->LowestBubblePos, board->lowestBubblePos, 1e-6f);

        // With the four lowest rows gone the board comes down to bring row 4 there.
        for (int y = 0; y < 4; ++y) TakeOffRow(y);
        Fit();
        EXPECT_EQ(board->lowestBubbleY, 4);
        EXPECT_NEAR(board->lowestBubblePos, botLimit + 2 * kRowH, 1e-4f) << botLimit;

        // Once the rest fits, the top row goes home to TopLimit.
        for (int y = 4; y < 8; ++y) TakeOffRow(y);
        Fit();
        EXPECT_NEAR(BoardY(), IGameplayController::TopLimit, 1e-6f) << botLimit;
        controller->gameStarted = false;
    }
}

TEST_F(BoardUpdateTest, ScrollWaitsForBurstsAndFallsUnlessTheDelayIsOff) {
    for (const bool needDelay : {true, false}) {
        Build(Level({{0, 3, 1, 0, -1}, {0, 0, 2, 0, -1}}));
        Play();
        PutBoardAt(3.5f);
        board->needDelay = needDelay;
        board->movingDelay = 0.5f;
        board->drop_time = 0.1f;
        BubbleBoard::needUpdateMoving = true;
        world().Step();
        EXPECT_NEAR(board->movingDelay, needDelay ? 0.6f : 0.0f, 1e-6f);
        int frames = 1;
        while (BoardY() == 3.5f && frames < 200) {
            world().Step();
            ++frames;
        }
        // 0.6 s is 36 frames.
        if (needDelay) {
            EXPECT_GE(frames, 36);
        } else {
            EXPECT_LE(frames, 3);
        }
        EXPECT_EQ(board->movingDelay, 0.0f);
        EXPECT_EQ(board->drop_time, 0.0f);
        controller->gameStarted = false;
    }
}

TEST_F(BoardUpdateTest, HighPowerTakesTheBoardDownToShowItThenBackAndThenFits) {
    IGameplayController::TopWall = 2.5f;
    // Top row at 0.37 * 11 = 4.07; a fire shot lands in it, 1.57 over the wall.
    Build(Level({{0, 10, 1, 0, -1}, {1, 10, 2, 0, -1}}));
    Play();
    LandAt(3, 4, 10, 1);
    ASSERT_NEAR(board->distance, 1.57f, 1e-4f);
    // What the fire itself holds the falls for, before any scrolling.
    const float dropAtLanding = IGameplayController::DROP_DELAY_TIME;

    std::vector<float> ys;
    bool heldKills = false;
    for (int i = 0; i < 600; ++i) {
        world().Step();
        ys.push_back(BoardY());
        heldKills = heldKills || IGameplayController::WAIT_TO_KILL;
        if (!board->IsMoving() && !BubbleBoard::needUpdateMoving && i > 5) break;
    }
    const auto lowest = std::min_element(ys.begin(), ys.end());
    EXPECT_NEAR(*lowest, 4.07f - 1.57f, 1e-4f);
    EXPECT_NEAR(*std::max_element(lowest, ys.end()), 4.07f, 1e-4f);
    EXPECT_NEAR(BoardY(), 3.0f, 1e-6f);
    EXPECT_TRUE(heldKills);
    EXPECT_FALSE(IGameplayController::WAIT_TO_KILL);
    EXPECT_EQ(board->distance, 0.0f);
    EXPECT_FALSE(board->needMovingBack);
    // Going back up holds the falls for the climb (1.57 / 0.03 frames) and 0.3 s.
    EXPECT_NEAR(IGameplayController::DROP_DELAY_TIME - dropAtLanding, 1.57f / 0.03f / 60.0f + 0.3f, 1e-3f);
}

// --- resolving and the outcome -----------------------------------------------

TEST_F(BoardUpdateTest, ShotLandsOnOneFrameAndIsResolvedOnTheNext) {
    Build(Level({{0, 3, 1, 0, -1}, {1, 3, 1, 0, -1}, {9, 3, 0, 0, -1}}));
    Play();
    controller->target = 0;
    Bubble& shot = Shot(1, CellWorld(2, 3) + engine::Vector3{0.0f, 0.1f, 0.0f});
    world().Step();
    EXPECT_EQ(board->BubbleAt(2, 3), &shot);
    EXPECT_TRUE(controller->killCalls.empty());
    EXPECT_EQ(controller->victories, 0);
    world().Step();
    EXPECT_EQ(controller->killCalls.size(), 3u);
    // A level without kids is won at its first resolution.
    EXPECT_EQ(controller->victories, 1);
    EXPECT_FALSE(board->needUpdateBoard);
}

TEST_F(BoardUpdateTest, OutcomeFollowsTheRescuedKidsAndTheChancesLeft) {
    struct Case {
        const char* name;
        int rescued, target;
        bool chance;
        int victories, defeats;
    };
    const Case cases[] = {
        {"every kid rescued", 2, 2, false, 1, 0},
        {"no chance left", 1, 2, false, 0, 1},
        {"still playing", 1, 2, true, 0, 0},
    };
    for (const Case& c : cases) {
        controller->rescued = c.rescued;
        controller->target = c.target;
        controller->hasChance = c.chance;
        controller->victories = controller->defeats = 0;
        Build(Level({{0, 3, 1, 0, -1}}));
        Play();
        board->SetNeedUpdateBoard(true);
        world().Step();
        EXPECT_EQ(controller->victories, c.victories) << c.name;
        EXPECT_EQ(controller->defeats, c.defeats) << c.name;
        controller->gameStarted = false;
    }
}

TEST_F(BoardUpdateTest, NothingHappensOutsidePlay) {
    for (const bool ended : {false, true}) {
        Build(Level({{0, 3, 1, 0, -1}}));
        controller->gameStarted = ended;
        controller->gameEnded = ended;
        controller->target = 0;
        Bubble& shot = Shot(1, CellWorld(2, 3) + engine::Vector3{0.0f, 0.1f, 0.0f});
        board->needUpdateBoard = true;
        BubbleBoard::needUpdateMoving = true;
        world().Step();
        EXPECT_TRUE(board->needUpdateBoard);
        EXPECT_TRUE(BubbleBoard::needUpdateMoving);
        EXPECT_EQ(shot._positionX, -1);
        EXPECT_EQ(controller->victories, 0);
        controller->_flyingBubbles.clear();
    }
}

}  // namespace
