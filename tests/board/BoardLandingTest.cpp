// Shots arriving at the board: the hit test, snapping into a cell, the touch
// rules and bumper bounces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RulesScene.h"
#include "engine/CircleCollider2D.h"
#include "engine/Rigidbody2D.h"

namespace {

using Cell = std::array<int, 2>;

Cell CellOf(const Bubble& b) { return {b._positionX, b._positionY}; }

// Keeps the order of the links, so a comparison with a list of cells checks their order as well as
// their content.
std::vector<Cell> NeighbourCells(const Bubble& b) {
    std::vector<Cell> cells;
    for (const Bubble* n : b.linkedBubbles) cells.push_back(CellOf(*n));
    return cells;
}

bool Played(const std::string& clip, const std::vector<std::string>& sounds) {
    return std::find(sounds.begin(), sounds.end(), clip) != sounds.end();
}

class BoardLandingTest : public RulesScene {};

// --- snapping into a cell ----------------------------------------------------

TEST_F(BoardLandingTest, ShotAboveTheTopRowHangsFromItInTheColumnOfTheRowAbove) {
    // Row 4 is the top row (left-aligned); the shot is one pitch above it,
    // over where shifted row 5 would be. Its column is read in row 5
    // (3.6 R - 0.5 R -> 3), not in row 4 (3.6 R -> 4).
    BubbleBoard& b = Build(Level({{0, 4, 2, 0, -1}, {2, 4, 0, 0, -1}, {6, 1, 3, 0, -1}}));
    // Colour 1 matches neither bubble of the top row, so the landing can be examined without a
    // burst.
    Bubble& shot = Shot(1, b.transform().position() + engine::Vector3{3.6f * R, kRowH, 0.0f});
    // This delay and the two set next start above zero only so that the zeros checked at the end
    // prove a reset.
    b.movingDelay = 1.0f;
    controller->waitToFinishTime = 5.0f;
    IGameplayController::DROP_DELAY_TIME = 2.0f;

    b.UpdateFlyingBubble();

    EXPECT_EQ(CellOf(shot), (Cell{3, 4}));
    EXPECT_EQ(b.BubbleAt(3, 4), &shot);
    // Each record is column, row and colour of the landed shot; a single entry also shows that the
    // landing was reported once.
    EXPECT_EQ(landings, (std::vector<std::array<int, 3>>{{3, 4, 1}}));
    EXPECT_TRUE(controller->_flyingBubbles.empty());
    EXPECT_EQ(shot.transform().parent(), &b.transform());
    EXPECT_EQ(shot.transform().localPosition(), b.CellPosition(3, 4, -0.5f));
    EXPECT_EQ(shot.gameObject().tag(), "bubble");
    EXPECT_FALSE(shot.isMoving);
    // Column 2 is the only occupied cell next to column 3; (0, 4) and (6, 1) are out of touch.
    EXPECT_EQ(NeighbourCells(shot), (std::vector<Cell>{{2, 4}}));
    EXPECT_TRUE(Has(b._bubbleList, &shot));
    // The landing hands over to resolution on the next frame, with the
    // delays of the previous shot cleared.
    EXPECT_TRUE(b.needUpdateBoard);
    EXPECT_EQ(b._lastFlyingBubble, &shot);
    EXPECT_EQ(b.movingDelay, 0.0f);
    EXPECT_EQ(controller->waitToFinishTime, 0.0f);
    EXPECT_EQ(IGameplayController::DROP_DELAY_TIME, 0.0f);
}

TEST_F(BoardLandingTest, ColumnRoundingSendsHalvesToTheEvenColumn) {
    // With a pitch of 0.5 and the board at x = -2 the halves are exact.
    Bubble::BUBBLE_RADIUS = 0.5f;
    struct Case {
        float localX;
        int column;
    };
    // Divided by the pitch of 0.5 the positions are 1.5, 2.5, 3.5 and 4.5. Rounding halves to even
    // gives 2, 2, 4, 4, where rounding halves up would give 2, 3, 4, 5.
    for (const Case c : {Case{0.75f, 2}, Case{1.25f, 2}, Case{1.75f, 4}, Case{2.25f, 4}}) {
        // A new board for each case keeps the landing cells free; the bubble in column 10 is too
        // far away to matter.
        BubbleBoard& b = Build(Level({{10, 2, 0, 0, -1}}));
        b.transform().setPosition({-2.0f, 3.0f, 0.0f});
        Bubble& shot = Shot(1, {-2.0f + c.localX, 3.0f, 0.0f});
        // Without a cell given, the board works out column and row from the shot's position.
        b.AddFlyingBubble(&shot, nullptr);
        EXPECT_EQ(CellOf(shot), (Cell{c.column, 2})) << c.localX;
    }
}

TEST_F(BoardLandingTest, TakenCellPushesTheShotBackInTenthsOfItsStepOffTheWall) {
    // The shot arrives over the taken cell (0, 2) moving up and to the right.
    // Backing out along its path it meets the left margin at once and
    // reflects, then drifts right by 0.01 per tenth while it sinks 0.03:
    // (0, 1) is taken too, and the first free cell is (1, 0). Backing out
    // by whole steps, or without the reflection, would end in (0, 0).
    BubbleBoard& b = Build(Level({{0, 2, 1, 0, -1}, {0, 1, 2, 0, -1}, {5, 2, 3, 0, -1}}));
    // A tenth of this step is 0.01 across and 0.03 up, the amounts by which the shot backs out.
    Bubble& shot = Shot(0, CellWorld(0, 2), {0.1f, 0.3f});
    b.AddFlyingBubble(&shot, nullptr);
    EXPECT_EQ(CellOf(shot), (Cell{1, 0}));
    EXPECT_EQ(b.BubbleAt(1, 0), &shot);
    // The colours left in both taken cells show that the shot, colour 0, overwrote neither of
    // them.
    EXPECT_EQ(b.BubbleAt(0, 2)->ID, 1);
    EXPECT_EQ(b.BubbleAt(0, 1)->ID, 2);
}

TEST_F(BoardLandingTest, LandingInATakenCellTakesTheNearestFreeCellInstead) {
    // With (4, 3) and (4, 2) filled as well, the free cells around (3, 3) include (2, 3) beside it
    // and (3, 2) below it, so the choice between them is what gets tested.
    BubbleBoard& b = Build(Level({{3, 3, 1, 0, -1}, {4, 3, 1, 0, -1}, {4, 2, 1, 0, -1}}));
    Bubble* held = b.BubbleAt(3, 3);
    Bubble& shot = LandAt(0, 3, 3);
    EXPECT_EQ(b.BubbleAt(3, 3), held);
    EXPECT_TRUE(Has(b._bubbleList, held));
    // The cells under (3, 3) are nearer than those beside it.
    EXPECT_EQ(CellOf(shot), (Cell{3, 2}));
    EXPECT_EQ(b.BubbleAt(3, 2), &shot);
}

TEST_F(BoardLandingTest, ShotBelowTheArrayGrowsItByTwoRows) {
    BubbleBoard& b = Build(Level({{0, 1, 1, 0, -1}}));
    ASSERT_EQ(b.lengthY, 6);  // rows 1 .. -4
    // Row -5 is one below the last row. Growing by two instead of one takes the array down to row
    // -6.
    Bubble& shot = LandAt(0, 4, -5);
    EXPECT_EQ(b.lengthY, 8);
    EXPECT_EQ(b.BubbleAt(4, -5), &shot);
}

TEST_F(BoardLandingTest, PowerLandingAboveTheTopWallAsksForAScrollToShowIt) {
    struct Case {
        const char* name;
        int effectID;
        Cell cell;
        bool scroll;
    };
    // mapSizeY 10: the top row hangs at 0.37 * 11 = 4.07, over TopWall 3.
    const Case cases[] = {
        {"power above the wall", 1, {1, 10}, true},
        {"plain shot above the wall", 0, {1, 10}, false},
        {"power below the wall", 1, {6, 0}, false},
    };
    for (const Case& c : cases) {
        // The flag is static, so a scroll asked for in one case would otherwise still be set in
        // the next.
        BubbleBoard::needUpdateMoving = false;
        BubbleBoard& b = Build(Level({{0, 10, 1, 0, -1}, {5, 0, 1, 0, -1}}));
        // Starts at a value no case expects: a landing that asks for no scroll has to bring it to
        // 0, not merely leave it alone.
        b.distance = 9.0f;
        Bubble& shot = LandAt(2, c.cell[0], c.cell[1], c.effectID);
        // The scroll equals the height of the shot over the wall. Both conditions are needed, a
        // power and a cell above the wall; the other two cases each lack one.
        const float expected = c.scroll ? shot.transform().position().y - IGameplayController::TopWall : 0.0f;
        EXPECT_NEAR(b.distance, expected, 1e-5f) << c.name;
        if (c.scroll) {
            EXPECT_NEAR(b.distance, 4.07f - 3.0f, 1e-4f) << c.name;
        }
        EXPECT_EQ(BubbleBoard::needUpdateMoving, c.scroll) << c.name;
    }
}

TEST_F(BoardLandingTest, LandedShotLosesItsPhysics) {
    BubbleBoard& b = Build(Level({{0, 3, 1, 0, -1}}));
    Bubble& shot = Shot(0, CellWorld(5, 3) - engine::Vector3{0, 0.3f, 0});
    shot.gameObject().AddComponent<engine::CircleCollider2D>();
    shot.rigid = &shot.gameObject().AddComponent<engine::Rigidbody2D>();
    // This form names the landing cell outright, so the shot's position 0.3 below it plays no part
    // in the choice.
    b.AddFlyingBubble(&shot, 5, 3);
    // The components are looked up only after a step, which gives their removal time to take
    // effect.
    world().Step();
    EXPECT_EQ(shot.GetComponent<engine::CircleCollider2D>(), nullptr);
    EXPECT_EQ(shot.GetComponent<engine::Rigidbody2D>(), nullptr);
    // The shot's own pointer has to be cleared along with the component, or it would point to a
    // destroyed body.
    EXPECT_EQ(shot.rigid, nullptr);
}

// --- several shots in flight -------------------------------------------------

TEST_F(BoardLandingTest, OfTwoShotsInFlightOneLandsPerFrameAndOnlyTheLastIsResolved) {
    // Two reds wait at columns 0 and 1, so the red shot landing at column 2 completes a group of
    // three.
    BubbleBoard& b = Build(Level({{0, 3, 1, 0, -1}, {1, 3, 1, 0, -1}, {9, 3, 3, 0, -1}}));
    const engine::Vector3 above{0.0f, 0.1f, 0.0f};
    Bubble& red = Shot(1, CellWorld(2, 3) + above);
    Bubble& blue = Shot(0, CellWorld(6, 3) + above);

    b.UpdateFlyingBubble();
    EXPECT_EQ(CellOf(red), (Cell{2, 3}));
    EXPECT_EQ(controller->_flyingBubbles, (std::vector<Bubble*>{&blue}));
    // Blue is still in flight, so the landed red is not remembered as the shot to resolve, and the
    // pass below has no group to start from.
    EXPECT_EQ(b._lastFlyingBubble, nullptr);
    EXPECT_TRUE(b.needUpdateBoard);
    // Three reds now touch, but this landing is not the one resolved.
    b.UpdateProcessList();
    EXPECT_TRUE(controller->killCalls.empty());

    b.UpdateFlyingBubble();
    EXPECT_EQ(CellOf(blue), (Cell{6, 3}));
    EXPECT_EQ(b._lastFlyingBubble, &blue);
    b.UpdateProcessList();
    // Now blue is resolved, and it has no match. The red group is not caught up on either: only
    // the last shot's landing counts.
    EXPECT_TRUE(controller->killCalls.empty());
    EXPECT_EQ(b.BubbleAt(2, 3), &red);
}

// --- what touching the neighbours sets off ---------------------------------

TEST_F(BoardLandingTest, SpikePopsAShotThatTouchesNoColour) {
    // The shot is colour 2, so no case bursts by matching. A touched colour protects it even when
    // it differs, as 0 does, while metal (10) gives no protection.
    struct Case {
        const char* name;
        std::vector<std::array<int, 5>> around;  // next to (5, 3)
        bool bursts;
    };
    const Case cases[] = {
        {"spike alone", {{4, 3, 11, 0, -1}}, true},
        {"spike and metal", {{4, 3, 11, 0, -1}, {6, 3, 10, 0, -1}}, true},
        {"spike and a colour", {{4, 3, 11, 0, -1}, {6, 3, 0, 0, -1}}, false},
        {"spike and purple below", {{4, 3, 11, 0, -1}, {5, 2, 69, 0, -1}}, false},
    };
    for (const Case& c : cases) {
        // The log and the kill records gather over the whole test; without this a burst in an
        // earlier case would count for a later one.
        engine::AudioLog::Clear();
        controller->killCalls.clear();
        controller->KillList.clear();
        auto entries = c.around;
        entries.push_back({0, 3, 3, 0, -1});
        BubbleBoard& b = Build(Level(entries));
        Bubble& shot = LandAt(2, 5, 3);
        EXPECT_EQ(shot.markedToKill, c.bursts) << c.name;
        EXPECT_EQ(Has(b._nextProcessList, &shot), c.bursts) << c.name;
        EXPECT_EQ(Played("spike_hit", Sounds()), c.bursts) << c.name;
        // Landing only marks the shot and queues it. The kill call and the emptying of the cell
        // come with this pass.
        b.UpdateProcessList();
        EXPECT_EQ(Has(controller->killCalls, &shot), c.bursts) << c.name;
        EXPECT_EQ(b.BubbleAt(5, 3) == &shot, !c.bursts) << c.name;
    }
}

TEST_F(BoardLandingTest, TouchedCloudsSmokeNeutralisedAndDrainsAreQueuedAndTheLanternsDrainOnce) {
    // Around (5, 2): left drain, upper-left cloud, upper-right smoke, right
    // drain, lower-right metal, lower-left a neutralised bubble.
    BubbleBoard& b = Build(Level({{4, 2, 64, 0, -1},
                                  {4, 3, 63, 0, -1},
                                  {5, 3, 72, 0, -1},
                                  {6, 2, 64, 0, -1},
                                  {5, 1, 10, 0, -1},
                                  {4, 1, 10, 0, -1},
                                  {0, 3, 1, 0, -1}}));
    Bubble* neutral = b.BubbleAt(4, 1);
    // Built as metal and then changed, so the one thing that sets it apart from the untouched
    // metal at (5, 1) is this ID.
    neutral->ID = 999;
    // Listed in the order the neighbours are visited: left, upper left, upper right, right, then
    // lower left. The comparison with the queue below depends on it.
    const std::vector<Bubble*> queued{b.BubbleAt(4, 2), b.BubbleAt(4, 3), b.BubbleAt(5, 3), b.BubbleAt(6, 2), neutral};
    Bubble* metal = b.BubbleAt(5, 1);

    LandAt(1, 5, 2);

    EXPECT_EQ(b._nextProcessList, queued);
    for (const Bubble* q : queued) {
        EXPECT_TRUE(q->markedToKill);
        EXPECT_TRUE(q->isInSpecialList);
    }
    EXPECT_FALSE(metal->markedToKill);
    // Two drains (64) are touched, yet the lanterns are drained once for the landing, not once for
    // each drain.
    EXPECT_EQ(controller->drains, 1);

    b.UpdateProcessList();
    // Exactly one kill call each: a bubble queued twice, or killed again through another path,
    // would show as 2.
    for (Bubble* q : queued) EXPECT_EQ(CountOf(controller->killCalls, q), 1);
    EXPECT_EQ(controller->smokeRemoved, (std::vector<Bubble*>{queued[2]}));
    EXPECT_TRUE(b._CloudBubbles.empty());
}

TEST_F(BoardLandingTest, DeathBubbleTouchedWithoutColourEndsTheLevelAndStopsTheTouchRules) {
    // The death bubble is visited (left) before the cloud (right).
    BubbleBoard& b = Build(Level({{4, 2, 13, 0, -1}, {6, 2, 63, 0, -1}, {0, 3, 1, 0, -1}}));
    Bubble* cloud = b.BubbleAt(6, 2);
    LandAt(2, 5, 2);
    EXPECT_TRUE(Played("death_active", Sounds()));
    // The landing leaves no shot to resolve, though the board update is still requested.
    EXPECT_EQ(b._lastFlyingBubble, nullptr);
    EXPECT_TRUE(b.needUpdateBoard);
    // The cloud touches the shot too, but its turn comes after the death bubble, where the
    // visiting has already stopped.
    EXPECT_FALSE(Has(b._nextProcessList, cloud));
    // The defeat is looked for only after sixty steps, which leaves time for a delayed end of the
    // level.
    world().Steps(60);
    EXPECT_EQ(controller->defeats, 1);
}

TEST_F(BoardLandingTest, DeathBubbleTouchedWithAColourIsHarmless) {
    // Differs from the test above by the bubble at (5, 3), which now touches the shot. Its colour
    // 1 is not the shot's 2, so a touch is enough and no match is needed.
    BubbleBoard& b = Build(Level({{4, 2, 13, 0, -1}, {6, 2, 63, 0, -1}, {5, 3, 1, 0, -1}}));
    Bubble* cloud = b.BubbleAt(6, 2);
    Bubble& shot = LandAt(2, 5, 2);
    EXPECT_FALSE(Played("death_active", Sounds()));
    EXPECT_EQ(b._lastFlyingBubble, &shot);
    EXPECT_TRUE(Has(b._nextProcessList, cloud));
    // The same wait as above, so a defeat that came late would be caught as well.
    world().Steps(60);
    EXPECT_EQ(controller->defeats, 0);
}

TEST_F(BoardLandingTest, TouchedNeighboursAreNudgedAwayAndComeBack) {
    BubbleBoard& b = Build(Level({{4, 3, 1, 0, -1}, {6, 3, 22, 0, -1}}));
    Bubble* left = b.BubbleAt(4, 3);
    Bubble* bumper = b.BubbleAt(6, 3);
    const engine::Vector3 home = left->transform().localPosition();
    // The shot's colour 0 differs from the 1 on its left, so nothing bursts and the nudge can be
    // measured.
    LandAt(0, 5, 3);
    // Pushed straight left (180 degrees) by a sixth of a shot step.
    EXPECT_NEAR(left->transform().localPosition().x, home.x - controller->speed / 6.0f, 1e-5f);
    EXPECT_NEAR(left->transform().localPosition().y, home.y, 1e-5f);
    // The bumper is touched just the same but stays exactly in its cell.
    EXPECT_EQ(bumper->transform().localPosition(), b.CellPosition(6, 3, -0.5f));
    world().Steps(10);
    // Compared exactly, not nearly: small errors left over from nudges would otherwise add up from
    // shot to shot.
    EXPECT_EQ(left->transform().localPosition(), home);
}

// --- the hit test ------------------------------------------------------------

TEST_F(BoardLandingTest, HitTestIsASquareAroundEachBubbleNewestFirst) {
    BubbleBoard& b = Build(Level({{5, 3, 1, 0, -1}, {6, 3, 0, 0, -1}}));
    Bubble* red = b.BubbleAt(5, 3);
    Bubble* blue = b.BubbleAt(6, 3);
    const engine::Vector3 r = CellWorld(5, 3);
    // 0.3 off on both axes is 0.42 away: outside a circle of 0.32, inside the square.
    EXPECT_EQ(b.MeetAnyBubble(r + engine::Vector3{-0.3f, 0.3f, 0}, false, nullptr), red);
    // 0.33 to the side is just past the reach of 0.32, even with no offset in height.
    EXPECT_EQ(b.MeetAnyBubble(r + engine::Vector3{-0.33f, 0.0f, 0}, false, nullptr), nullptr);
    // Halfway between the two, the later one in the list answers.
    EXPECT_EQ(b.MeetAnyBubble(r + engine::Vector3{0.5f * R, 0.0f, 0}, false, nullptr), blue);
    // Below the lowest row less the hit reach, nothing is looked for.
    EXPECT_EQ(b.MeetAnyBubble(r - engine::Vector3{0, 0.27f, 0}, false, nullptr), nullptr);
    // Height 0.27 fails and 0.25 passes, although both lie within the 0.32 of the square, so below
    // the lowest row this earlier cut-off decides.
    EXPECT_EQ(b.MeetAnyBubble(r - engine::Vector3{0, 0.25f, 0}, false, nullptr), red);
}

TEST_F(BoardLandingTest, AShotIsToldOfTheSameBubbleOnlyOnce) {
    BubbleBoard& b = Build(Level({{5, 3, 1, 0, -1}}));
    Bubble* red = b.BubbleAt(5, 3);
    Bubble& shot = Shot(0, CellWorld(5, 1));
    const engine::Vector3 p = CellWorld(5, 3);
    // Without a shot there is nothing to remember the answer in, so this query doesn't use up the
    // one that follows.
    EXPECT_EQ(b.MeetAnyBubble(p, true, nullptr), red);
    EXPECT_EQ(shot.touchedBubble, nullptr);
    EXPECT_EQ(b.MeetAnyBubble(p, true, &shot), red);
    EXPECT_EQ(shot.touchedBubble, red);
    // The shot's touchedBubble now names the red one, and a bubble already named there is passed
    // over.
    EXPECT_EQ(b.MeetAnyBubble(p, true, &shot), nullptr);
}

TEST_F(BoardLandingTest, ShotLandsNextToTheBubbleItsNextStepMeets) {
    // A bubble further down, so that the shot is in reach of the board.
    BubbleBoard& b = Build(Level({{5, 3, 1, 0, -1}, {0, 0, 2, 0, -1}}));
    // One step below the red's left-hand lower neighbour cell, flying up.
    Bubble& shot = Shot(0, CellWorld(5, 2) - engine::Vector3{0, 0.1f, 0}, {0.0f, 0.25f});
    b.UpdateFlyingBubble();
    EXPECT_EQ(CellOf(shot), (Cell{5, 2}));
    EXPECT_EQ(shot.touchedBubble, b.BubbleAt(5, 3));
}

// --- bumpers -----------------------------------------------------------------

TEST_F(BoardLandingTest, ShotMeetingABumperBouncesAndFliesOn) {
    BubbleBoard& b = Build(Level({{5, 3, 22, 0, -1}, {0, 3, 2, 0, -1}}));
    // The shot is 0.3 below the bumper and rising, so the very first update meets it.
    Bubble& shot = Shot(0, CellWorld(5, 3) - engine::Vector3{0, 0.3f, 0}, {0.05f, 0.25f});
    b.UpdateFlyingBubble();
    EXPECT_EQ(controller->_flyingBubbles, (std::vector<Bubble*>{&shot}));
    EXPECT_TRUE(shot.isBounced);
    // Only the vertical part changes sign. The shot keeps its speed and stays in the list of
    // flying bubbles.
    EXPECT_EQ(shot.velocity, (engine::Vector2{0.05f, -0.25f}));
    // A bumper is not remembered as the touched bubble, unlike the bubble a shot lands beside.
    EXPECT_EQ(shot.touchedBubble, nullptr);
    EXPECT_TRUE(landings.empty());
}

struct TurnCase {
    int bumper;
    bool bounced;
    float heading;  // of the shot, degrees
    float turned;   // heading asked of GetVelocity
};

TEST_F(BoardLandingTest, TurnedBumpersSendTheShotOffAtTheirAngle) {
    // The first three rows follow 240 minus the heading, a mirror in a line at 120 degrees: 240 -
    // 80 = 160, 240 - 100 = 140 and 240 - 150 = 90. Later rows don't all fit one such formula, so
    // the expected values are written out.
    const TurnCase cases[] = {
        // -60 degree bumpers (29, 33, 42), first bounce.
        {29, false, 80, 160},
        {33, false, 100, 140},
        {29, false, 150, 90},   // 150 + 60 passes 180: turned the other way
        {42, false, 300, 300},  // going down: no turn
        // +60 degree bumpers (30, 34, 43), first bounce.
        {30, false, 80, 120},
        {43, false, 150, -30},
        // Already bounced.
        {29, true, 250, 350},
        {29, true, 20, 220},
        {29, true, 100, 140},
        {33, true, 170, 90},
        {30, true, 250, 230},
        {30, true, 100, 180},
        {34, true, 160, 360},
    };
    BubbleBoard& b = Build(Level({{5, 2, 29, 0, -1}, {0, 3, 1, 0, -1}}));
    Bubble* bumper = b.BubbleAt(5, 2);
    for (const TurnCase& c : cases) {
        // One board and one bumper serve all cases; only the ID selects the rule being tested.
        bumper->ID = c.bumper;
        const float rad = c.heading * engine::math::Deg2Rad;
        // Cosine and sine turn the heading into a step of length 0.25.
        Bubble& shot = Shot(0, {0.0f, -3.0f, 0.0f}, {0.25f * std::cos(rad), 0.25f * std::sin(rad)});
        shot.isBounced = c.bounced;
        // Emptied so that the single entry expected afterwards is the heading asked for by this
        // call.
        controller->velocityAngles.clear();
        b.CalculateVelocity(&shot, bumper);
        ASSERT_EQ(controller->velocityAngles.size(), 1u) << c.bumper << " at " << c.heading;
        // Headings are compared as asked, without being brought into one turn: -30 and 360 are
        // expected as such, not as 330 and 0.
        EXPECT_NEAR(controller->velocityAngles[0], c.turned, 1e-3f) << c.bumper << " at " << c.heading;
        EXPECT_EQ(engine::Vector3(shot.velocity), controller->GetVelocity(controller->velocityAngles[0]));
    }
}

TEST_F(BoardLandingTest, StraightBumpersMirrorTheShot) {
    BubbleBoard& b = Build(Level({{5, 2, 22, 0, -1}, {0, 3, 1, 0, -1}}));
    Bubble* bumper = b.BubbleAt(5, 2);
    const engine::Vector3 at{0.0f, -3.0f, 0.0f};
    const engine::Vector2 v{0.1f, 0.2f};
    struct Case {
        int id;
        bool colliderNear;
        engine::Vector2 out;
    };
    // Bumper 22 flips the vertical part with or without a collider nearby. Bumper 23 does so only
    // in the open; beside a collider it flips the horizontal part instead, and so does 41.
    const Case cases[] = {
        {22, false, {0.1f, -0.2f}}, {22, true, {0.1f, -0.2f}}, {23, false, {0.1f, -0.2f}},
        {23, true, {-0.1f, 0.2f}},  {41, true, {-0.1f, 0.2f}},
    };
    for (const Case& c : cases) {
        bumper->ID = c.id;
        Bubble& shot = Shot(0, at, v);
        // The shot's own collider never counts.
        shot.gameObject().AddComponent<engine::CircleCollider2D>();
        engine::GameObject* near = nullptr;
        if (c.colliderNear) {
            near = &world().CreateObject("post");
            // The post's centre is 0.15 away and its radius 0.1, so its edge comes within 0.05 of
            // the shot's centre.
            near->transform().setPosition(at + engine::Vector3{0.15f, 0.0f, 0.0f});
            near->AddComponent<engine::CircleCollider2D>().radius = 0.1f;
        }
        b.CalculateVelocity(&shot, bumper);
        EXPECT_EQ(shot.velocity, c.out) << c.id << (c.colliderNear ? " near a collider" : "");
        // The next shot starts at the same point, so this one, and the post after it, must be
        // switched off or their colliders would count as near.
        shot.gameObject().SetActive(false);
        if (near) near->SetActive(false);
    }
}

TEST_F(BoardLandingTest, CornerBumperAgainstAColliderDropsTheShotIntoTheWallCellBelow) {
    struct Case {
        int id;
        Cell bumper;
        bool colliderNear;
        Cell landed;  // {-1, -1}: still flying
    };
    // The first two cases land in the outermost cell below a bumper at either edge. The third has
    // no collider and the fourth sits in mid-board, which shows that both conditions are needed.
    const Case cases[] = {
        {34, {0, 3}, true, {0, 2}},
        {42, {10, 3}, true, {11, 2}},
        {42, {0, 3}, false, {-1, -1}},
        {34, {5, 3}, true, {-1, -1}},
    };
    for (const Case& c : cases) {
        BubbleBoard& b = Build(Level({{c.bumper[0], c.bumper[1], c.id, 0, -1}}));
        Bubble* bumper = b.BubbleAt(c.bumper[0], c.bumper[1]);
        Bubble& shot = Shot(0, CellWorld(c.bumper[0], c.bumper[1]) - engine::Vector3{0, 0.3f, 0}, {0.0f, 0.25f});
        if (c.colliderNear) {
            engine::GameObject& post = world().CreateObject("post");
            // The post is put on the shot itself, so it is found whatever the direction searched.
            post.transform().setPosition(shot.transform().position());
            post.AddComponent<engine::CircleCollider2D>().radius = 0.05f;
        }
        b.CalculateVelocity(&shot, bumper);
        if (c.landed[0] >= 0) {
            EXPECT_EQ(CellOf(shot), c.landed) << c.id;
            EXPECT_TRUE(controller->_flyingBubbles.empty()) << c.id;
        } else {
            // A column of -1 means the shot has been given no cell.
            EXPECT_EQ(shot._positionX, -1) << c.id;
            EXPECT_FALSE(controller->_flyingBubbles.empty()) << c.id;
        }
        // Posts of earlier cases stay in the world, so their objects are switched off before the
        // next board is built.
        for (engine::CircleCollider2D* post : world().FindObjectsOfType<engine::CircleCollider2D>())
            post->gameObject().SetActive(false);
        // The last two cases leave a shot flying, and a leftover in this list could satisfy the
        // next case's check that its own shot still flies.
        controller->_flyingBubbles.clear();
    }
}

}  // namespace
