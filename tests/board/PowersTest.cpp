// The elemental powers, chains of powers, the bad-bubble booster and gifts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "RulesScene.h"
#include "tests/board/LevelFiles.h"

namespace {

using Cell = std::array<int, 2>;
using CellSet = std::set<Cell>;

Cell CellOf(const Bubble& b) { return {b._positionX, b._positionY}; }

std::vector<Cell> Cells(const std::vector<Bubble*>& list) {
    std::vector<Cell> cells;
    for (const Bubble* b : list) cells.push_back(CellOf(*b));
    return cells;
}

CellSet Unique(const std::vector<Bubble*>& list) {
    CellSet cells;
    for (const Bubble* b : list) cells.insert(CellOf(*b));
    return cells;
}

// Steps between two cells of a grid whose odd rows are shifted right, worked
// out on axial coordinates rather than by walking links.
int HexDistance(Cell a, Cell b) {
    const auto q = [](Cell c) { return c[0] - (c[1] - (c[1] & 1)) / 2; };
    const int dq = q(a) - q(b), dr = a[1] - b[1];
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

// Every occupied cell of the board that satisfies `in`.
CellSet BoardCells(const BubbleBoard& board, const std::function<bool(Cell)>& in) {
    CellSet cells;
    for (const Bubble* b : board._bubbleList)
        if (in(CellOf(*b))) cells.insert(CellOf(*b));
    return cells;
}

class PowersTest : public RulesScene {
protected:
    Bubble& At(int x, int y) {
        Bubble* b = board->BubbleAt(x, y);
        EXPECT_NE(b, nullptr) << "no bubble at (" << x << ", " << y << ")";
        return *b;
    }
    // The game starts the landing of a powered shot with no wait left over.
    void Fresh() {
        board->movingDelay = 0.0f;
        IGameplayController::DROP_DELAY_TIME = 0.0f;
        controller->waitToFinishTime = 0.0f;
    }
};

// --- fire ------------------------------------------------------------------------

TEST_F(PowersTest, FireFromColumnZeroReachesTwoStepsThroughEmptyCellsAndNoFurther) {
    // The three neighbours of (0, 2) are empty; the fire still takes the
    // cells two steps away, in the order its spread finds them, and neither
    // the cells three steps away nor column 11 across the wall.
    BubbleBoard& b = BuildFile("powers_fire.json");
    Bubble& shot = LandAt(1, 0, 2, 1);

    EXPECT_EQ(Cells(b._nextProcessList),
              (std::vector<Cell>{{0, 2}, {0, 4}, {1, 4}, {1, 3}, {2, 2}, {1, 1}, {0, 0}, {1, 0}}));
    const std::vector<int> delays{10, 11, 11, 12, 11, 10, 11};
    for (std::size_t i = 1; i < b._nextProcessList.size(); ++i) {
        const Bubble& t = *b._nextProcessList[i];
        EXPECT_EQ(t.dieDelayCount, delays[i - 1]) << t._positionX << "," << t._positionY;
        EXPECT_EQ(t.effectID, -1);
        EXPECT_TRUE(t.isInSpecialList);
        EXPECT_EQ(t.rootDelay, &t);
    }
    for (const Cell c : {Cell{2, 4}, Cell{2, 3}, Cell{3, 2}, Cell{2, 1}, Cell{2, 0}, Cell{11, 2}, Cell{11, 4}, Cell{11, 0}})
        EXPECT_EQ(At(c[0], c[1]).effectID, 0) << c[0] << "," << c[1];
    EXPECT_FLOAT_EQ(b.movingDelay, 0.65f);
    EXPECT_FLOAT_EQ(IGameplayController::DROP_DELAY_TIME, 0.55f);
    EXPECT_FLOAT_EQ(controller->waitToFinishTime, 0.65f);

    // The next resolution bursts exactly that catch.
    b.UpdateProcessList();
    EXPECT_EQ(Unique(controller->killCalls), (CellSet{{0, 2}, {0, 4}, {1, 4}, {1, 3}, {2, 2}, {1, 1}, {0, 0}, {1, 0}}));
    EXPECT_EQ(controller->killCalls.size(), 8u);
    EXPECT_TRUE(shot.markedToKill);
}

TEST_F(PowersTest, PlainShotTakenByAFireBubbleFormsNoColourGroupAndFillsNoLantern) {
    // A red shot lands between a fire bubble and a red line. The fire takes
    // the shot and the red bubble next to it; the burnt shot matches with
    // nothing, so the rest of the line stays and no lantern fills.
    BubbleBoard& b = BuildFile("powers_fire_shot.json");
    Bubble& fire = At(0, 4);
    Bubble& r1 = At(2, 4);
    Bubble& shot = LandAt(1, 1, 4);

    EXPECT_EQ(shot.effectID, -1);
    EXPECT_EQ(r1.effectID, -1);
    EXPECT_EQ(Unique(b._nextProcessList), (CellSet{{0, 4}, {1, 4}, {2, 4}}));
    EXPECT_EQ(b._lastFlyingBubble, &shot);

    b.UpdateProcessList();
    EXPECT_EQ(Unique(controller->killCalls), (CellSet{{0, 4}, {1, 4}, {2, 4}}));
    EXPECT_TRUE(controller->bottleColours.empty());
    EXPECT_NE(b.BubbleAt(3, 4), nullptr);
    EXPECT_NE(b.BubbleAt(4, 4), nullptr);
    EXPECT_TRUE(fire.markedToKill);
}

// --- water ----------------------------------------------------------------------

TEST_F(PowersTest, WaterTakesWholeRowsAndAddsItsWaveToBubblesTheFireQueued) {
    struct Case {
        int effectID;
        int fromRow, toRow;
        bool withFire;
        std::vector<std::array<int, 3>> delays;  // x, y, dieDelayCount
        float movingDelay, drop;
    };
    const Case cases[] = {
        // |dx| + |dy| from the shot, then 18 more.
        {2, 3, 3, false, {{0, 3, 23}, {4, 3, 19}, {10, 3, 23}}, 1.65f, 1.55f},
        // (4, 3) is burnt first (1 + 10) and still gets water's distance (1)
        // but not water's 30: it was queued already. (0, 3) only gets water.
        {3, 2, 4, true, {{0, 3, 35}, {4, 3, 12}, {0, 2, 36}}, 2.5f, 2.4f},
    };
    for (const Case& c : cases) {
        BubbleBoard& b = BuildFile("powers_water.json");
        // Water leaves alone a bubble carrying sun with another power.
        At(8, 3).effectID = 9;
        LandAt(0, 5, 3, c.effectID);

        const Cell at{5, 3};
        CellSet expected = BoardCells(b, [&](Cell q) {
            const bool inRows = q[1] >= c.fromRow && q[1] <= c.toRow && q != Cell{8, 3};
            return inRows || (c.withFire && HexDistance(q, at) <= 2);
        });
        EXPECT_EQ(Unique(b._nextProcessList), expected) << c.effectID;
        for (const auto& d : c.delays)
            EXPECT_EQ(At(d[0], d[1]).dieDelayCount, d[2]) << c.effectID << " at " << d[0] << "," << d[1];
        EXPECT_EQ(At(8, 3).dieDelayCount, 0);
        EXPECT_FLOAT_EQ(b.movingDelay, c.movingDelay);
        EXPECT_FLOAT_EQ(IGameplayController::DROP_DELAY_TIME, c.drop);
        EXPECT_FLOAT_EQ(controller->waitToFinishTime, c.movingDelay);
    }
}

TEST_F(PowersTest, WaterSetsOffAFireWhoseReachSetsOffAVine) {
    // Water at (2, 2) takes row 2; the fire bubble at (8, 2) in it burns two
    // steps round itself, reaching the vine bubble at (9, 4), which grows up
    // column 9. The water bubble at (5, 2) is only washed away.
    BubbleBoard& b = BuildFile("powers_chain.json");
    Bubble& fire = At(8, 2);
    Bubble& vine = At(9, 4);
    Bubble& water = At(5, 2);
    Bubble& shot = LandAt(0, 2, 2, 2);

    const CellSet expected = BoardCells(b, [](Cell q) {
        return q[1] == 2 || HexDistance(q, Cell{8, 2}) <= 2 || (q[0] == 9 && q[1] >= 5 && q[1] <= 10);
    });
    EXPECT_EQ(Unique(b._nextProcessList), expected);
    EXPECT_EQ(b.BubbleAt(9, 11)->isInSpecialList, false);
    // A powered bubble reached by another power is queued by both.
    EXPECT_EQ(CountOf(b._nextProcessList, &fire), 2);
    EXPECT_EQ(CountOf(b._nextProcessList, &vine), 2);
    EXPECT_EQ(CountOf(b._nextProcessList, &water), 1);

    // The wave keeps its origin at the shot through both steps.
    EXPECT_EQ(fire.dieDelayCount, 6 + 18);
    EXPECT_EQ(At(8, 4).dieDelayCount, 6 + 24 + 10);
    EXPECT_EQ(At(8, 4).rootDelay, &shot);
    EXPECT_EQ(At(9, 5).dieDelayCount, 7 + 3 + 12);
    EXPECT_EQ(At(9, 5).rootDelay, &shot);

    // Water, fire and vine each add their time; the water bubble adds none.
    EXPECT_FLOAT_EQ(b.movingDelay, 1.65f + 0.65f + 1.2f);
    EXPECT_FLOAT_EQ(IGameplayController::DROP_DELAY_TIME, 1.55f + 0.55f + 1.2f);
    EXPECT_FLOAT_EQ(controller->waitToFinishTime, b.movingDelay);

    b.UpdateProcessList();
    EXPECT_EQ(Unique(controller->killCalls), expected);
    EXPECT_EQ(controller->killCalls.size(), expected.size());
}

// --- vine, sun, sweeps -------------------------------------------------------------

TEST_F(PowersTest, VineGrowsSixRowsUpItsColumnAndNothingFromTheTopRow) {
    struct Case {
        int x, y;
        CellSet taken;
    };
    const Case cases[] = {
        {3, 1, {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}}},
        {6, 9, {{6, 9}}},
    };
    for (const Case& c : cases) {
        BubbleBoard& b = BuildFile("powers_vine.json");
        LandAt(3, c.x, c.y, 4);
        EXPECT_EQ(Unique(b._nextProcessList), c.taken) << c.x << "," << c.y;
        for (const Cell q : c.taken)
            if (q != Cell{c.x, c.y}) {
                EXPECT_EQ(At(q[0], q[1]).dieDelayCount, q[1] - c.y + 12);
            }
        EXPECT_FLOAT_EQ(b.movingDelay, 1.2f);
    }
}

TEST_F(PowersTest, SunTakesOnlyItsRemovableNeighboursBelowStrongPowers) {
    BubbleBoard& b = BuildFile("powers_sun.json");
    Bubble& sun = At(5, 2);
    At(6, 2).effectID = 9;
    Fresh();
    b.UpdateProccessListForSpecialBubble(&sun, b._connectedList, nullptr);

    // (4, 2) is metal, (6, 2) carries sun and fire.
    EXPECT_EQ(b._nextProcessList.front(), &sun);
    EXPECT_EQ(Unique(b._nextProcessList), (CellSet{{5, 2}, {4, 3}, {5, 3}, {4, 1}, {5, 1}}));
    for (const Cell q : {Cell{4, 3}, Cell{5, 3}, Cell{4, 1}, Cell{5, 1}}) {
        const Bubble& t = At(q[0], q[1]);
        EXPECT_EQ(t.dieDelayCount, std::abs(5 - q[0]) + 6);
        EXPECT_EQ(t.rootDelay, &t);
        EXPECT_TRUE(t.isInSpecialList);
    }
    EXPECT_FLOAT_EQ(b.movingDelay, 0.45f);
    EXPECT_FLOAT_EQ(IGameplayController::DROP_DELAY_TIME, 0.4f);
}

TEST_F(PowersTest, SweepsCrossSevenRowsColumnByColumnAndSetOffNothing) {
    struct Case {
        int effectID;
        int delayColumn0, delayColumn10;
        bool leftToRight;
    };
    for (const Case c : {Case{13, 70, 120, true}, Case{14, 114, 74, false}}) {
        BubbleBoard& b = BuildFile("powers_sweep.json");
        Bubble& fire = At(2, 7);
        Bubble& shot = LandAt(0, 5, 4, c.effectID);

        EXPECT_EQ(b._nextProcessList.front(), &shot);
        EXPECT_EQ(Unique(b._nextProcessList), BoardCells(b, [](Cell q) { return q[1] >= 1 && q[1] <= 7; }));
        std::vector<int> columns;
        for (std::size_t i = 1; i < b._nextProcessList.size(); ++i) columns.push_back(b._nextProcessList[i]->_positionX);
        if (c.leftToRight) {
            EXPECT_TRUE(std::is_sorted(columns.begin(), columns.end()));
        } else {
            EXPECT_TRUE(std::is_sorted(columns.rbegin(), columns.rend()));
        }
        EXPECT_EQ(At(0, 3).dieDelayCount, c.delayColumn0);
        EXPECT_EQ(At(10, 3).dieDelayCount, c.delayColumn10);
        EXPECT_EQ(At(11, 6).dieDelayCount, c.leftToRight ? 125 : 70);
        // The fire bubble inside the sweep is swept, not set off.
        EXPECT_EQ(CountOf(b._nextProcessList, &fire), 1);
        EXPECT_EQ(At(2, 9).isInSpecialList, false);
        EXPECT_FLOAT_EQ(b.movingDelay, 6.0f);
        EXPECT_FLOAT_EQ(IGameplayController::DROP_DELAY_TIME, 5.5f);
    }
}

// --- every power value -------------------------------------------------------------

// A board of plain bubbles with every usable cell of rows 0..rows - 1 taken.
MapData FullBoard(int rows) {
    std::vector<std::array<int, 5>> entries;
    for (int y = rows - 1; y >= 0; --y)
        for (int x = 0; x < 12 - (y % 2); ++x) entries.push_back({x, y, (x + y) % 4, 0, -1});
    return levelfiles::LaidOut(std::move(entries), rows - 1);
}

TEST_F(PowersTest, EachPowerValueRunsItsProcessesWithItsTimes) {
    const Cell at{5, 6};
    const auto fire = [at](Cell q) { return HexDistance(q, at) <= 2; };
    const auto sun = [at](Cell q) { return HexDistance(q, at) <= 1; };
    const auto rows = [](int from, int to) { return [=](Cell q) { return q[1] >= from && q[1] <= to; }; };
    const auto vine = [](int c0, int c1, int r0, int r1) {
        return [=](Cell q) { return q[0] >= c0 && q[0] <= c1 && q[1] >= r0 && q[1] <= r1; };
    };
    const auto none = [](Cell) { return false; };
    using Area = std::function<bool(Cell)>;
    const auto both = [](Area a, Area b) { return Area([=](Cell q) { return a(q) || b(q); }); };

    struct Case {
        int effectID;
        Area area;
        float movingDelay, drop;
        Cell probe;
        int probeDelay;
    };
    // Before the power: 0.5 s of scroll wait and 0.25 s of fall wait.
    const Case cases[] = {
        {1, fire, 1.15f, 0.8f, {5, 8}, 10},
        {2, rows(6, 6), 2.15f, 1.8f, {0, 6}, 5 + 18},
        {3, both(fire, rows(5, 7)), 2.5f, 2.4f, {0, 5}, 6 + 30},
        {4, vine(5, 5, 7, 12), 1.7f, 1.45f, {5, 12}, 6 + 12},
        {5, both(fire, vine(4, 6, 7, 12)), 3.0f, 2.2f, {5, 12}, 6 + 32},
        {6, both(rows(5, 7), vine(4, 6, 7, 12)), 3.0f, 2.8f, {5, 12}, 6 + 40},
        {7, rows(3, 9), 6.0f, 4.5f, {0, 9}, 8 + 80},
        {8, sun, 0.95f, 0.65f, {4, 6}, 1 + 6},
        {9, fire, 1.0f, 0.25f, {5, 8}, 10},
        {10, both(sun, rows(6, 7)), 3.3f, 3.0f, {0, 7}, 50},
        {11, rows(3, 9), 5.5f, 5.0f, {0, 9}, 8 + 85},
        {12, both(sun, vine(5, 5, 7, 12)), 2.5f, 2.2f, {5, 12}, 6 + 30},
        {13, rows(3, 9), 6.0f, 5.5f, {11, 8}, 70 + 55},
        {14, rows(3, 9), 6.0f, 5.5f, {0, 9}, 70 + 44},
        {15, rows(2, 10), 4.0f, 7.3f, {0, 10}, 9 + 60},
        {0, none, 0.5f, 0.25f, {5, 8}, 0},
        {-1, none, 0.5f, 0.25f, {5, 8}, 0},
        {16, none, 0.5f, 0.25f, {5, 8}, 0},
    };
    for (const Case& c : cases) {
        BubbleBoard& b = Build(FullBoard(14));
        Bubble& root = At(at[0], at[1]);
        root.effectID = c.effectID;
        b.movingDelay = 0.5f;
        IGameplayController::DROP_DELAY_TIME = 0.25f;
        controller->waitToFinishTime = 9.0f;

        b.UpdateProccessListForSpecialBubble(&root, b._connectedList, nullptr);

        CellSet expected = BoardCells(b, c.area);
        if (!expected.empty()) expected.insert(at);
        EXPECT_EQ(Unique(b._nextProcessList), expected) << "power " << c.effectID;
        if (!b._nextProcessList.empty()) {
            EXPECT_EQ(b._nextProcessList.front(), &root) << c.effectID;
        }
        for (const Bubble* t : b._nextProcessList) {
            if (t != &root) {
                EXPECT_TRUE(t->isInSpecialList) << c.effectID;
            }
        }
        EXPECT_EQ(At(c.probe[0], c.probe[1]).dieDelayCount, c.probeDelay) << "power " << c.effectID;
        EXPECT_FLOAT_EQ(b.movingDelay, c.movingDelay) << c.effectID;
        EXPECT_FLOAT_EQ(IGameplayController::DROP_DELAY_TIME, c.drop) << c.effectID;
        EXPECT_FLOAT_EQ(controller->waitToFinishTime, c.movingDelay) << c.effectID;
    }

    // Without a bubble nothing is written.
    controller->waitToFinishTime = 9.0f;
    board->UpdateProccessListForSpecialBubble(nullptr, board->_connectedList, nullptr);
    EXPECT_FLOAT_EQ(controller->waitToFinishTime, 9.0f);
}

TEST_F(PowersTest, NoPowerDestroysMetalSpikesBumpersChainsEggsGiftsOrNeutralisedBubbles) {
    // Around the powered bubble at (5, 4) lies nothing a power may destroy,
    // except two plain bubbles: (6, 4) to its right and (5, 5) above it.
    const int kinds[] = {10, 11, 15, 16, 35, 22, 29, 23, 41, 65, 66, 999};
    std::vector<std::array<int, 5>> entries;
    int k = 0;
    for (int y = 9; y >= 0; --y)
        for (int x = 0; x < 12 - (y % 2); ++x) {
            const Cell q{x, y};
            if (q == Cell{5, 4} || q == Cell{6, 4} || q == Cell{5, 5}) entries.push_back({x, y, 1, 0, -1});
            else entries.push_back({x, y, kinds[k++ % std::size(kinds)], 0, 1});
        }
    struct Case {
        int effectID;
        CellSet plainTaken;
    };
    const Case cases[] = {
        {1, {{6, 4}, {5, 5}}}, {2, {{6, 4}}}, {4, {{5, 5}}},       {8, {{6, 4}, {5, 5}}},
        {7, {{6, 4}, {5, 5}}}, {13, {{6, 4}, {5, 5}}}, {14, {{6, 4}, {5, 5}}}, {15, {{6, 4}, {5, 5}}},
    };
    for (const Case& c : cases) {
        BubbleBoard& b = Build(Level(entries, 9));
        Bubble& root = At(5, 4);
        root.effectID = c.effectID;
        b.UpdateProccessListForSpecialBubble(&root, b._connectedList, nullptr);

        CellSet expected = c.plainTaken;
        expected.insert({5, 4});
        EXPECT_EQ(Unique(b._nextProcessList), expected) << "power " << c.effectID;
    }
}

// --- bad bubbles -------------------------------------------------------------------

TEST_F(PowersTest, ResetBadBubblesNeutralisesOneKindOrAccessory) {
    struct Case {
        int typeID, id;
        CellSet neutralised;
    };
    const Case cases[] = {
        {0, 13, {{0, 2}, {1, 1}}},
        {0, 64, {{1, 2}, {0, 1}}},
        // The Bandit goes whatever bubble carries it.
        {1, 14, {{2, 2}, {3, 2}}},
        {0, 14, {}},
        {2, 13, {}},
    };
    for (const Case& c : cases) {
        BubbleBoard& b = BuildFile("powers_bad.json");
        std::vector<int> before;
        for (const Bubble* t : b._bubbleList) before.push_back(t->ID);

        b.ResetBadBubbles(c.typeID, c.id);

        for (std::size_t i = 0; i < b._bubbleList.size(); ++i) {
            const Bubble& t = *b._bubbleList[i];
            if (c.neutralised.count(CellOf(t))) {
                EXPECT_EQ(t.ID, 999) << c.typeID << "," << c.id;
                EXPECT_EQ(t.subID, -1);
                EXPECT_EQ(t.AccessoryPart, nullptr);
            } else {
                EXPECT_EQ(t.ID, before[i]) << c.typeID << "," << c.id << " at " << t._positionX << "," << t._positionY;
            }
        }
        EXPECT_EQ(At(4, 2).subID, 51);
    }
}

// --- gifts -------------------------------------------------------------------------

TEST_F(PowersTest, GiftsOpenIntoAnEnabledEntryOfTheirTableOnce) {
    BubbleBoard& b = BuildFile("powers_gifts.json");
    Bubble& kid = At(0, 2);
    Bubble& fire = At(1, 2);
    Bubble& onlyEnabled = At(2, 2);

    b.ResetGiftBubble(&kid);
    EXPECT_EQ(kid.ID, 1);
    EXPECT_EQ(kid.subID, 51);
    EXPECT_EQ(kid.effectID, 0);
    EXPECT_NE(kid.AccessoryPart, nullptr);

    fire.transform().setLocalScale({0.5f, 0.5f, 1.0f});
    b.ResetGiftBubble(&fire);
    EXPECT_EQ(fire.ID, 5);
    EXPECT_EQ(fire.effectID, 1);
    EXPECT_EQ(fire.transform().localScale(), engine::Vector3::one());
    // A second burst next to it finds a fire bubble, not a gift.
    b.ResetGiftBubble(&fire);
    EXPECT_EQ(fire.ID, 5);
    EXPECT_EQ(fire.effectID, 1);

    // Disabled entries are skipped, even ones whose numbers do not read.
    b.ResetGiftBubble(&onlyEnabled);
    EXPECT_EQ(onlyEnabled.ID, 2);
    EXPECT_EQ(onlyEnabled.subID, 0);

    // Cell, links and lists stay as they were.
    EXPECT_EQ(b.BubbleAt(1, 2), &fire);
    EXPECT_EQ(CountOf(b._bubbleList, &fire), 1);
    EXPECT_EQ(fire.linkedBubbles.size(), 4u);
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(PowersTest, GiftDrawsUniformlyAmongEnabledEntries) {
    BubbleBoard& b = BuildFile("powers_gifts.json");
    Bubble& gift = At(3, 2);
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        gift.ID = 68;
        b.ResetGiftBubble(&gift);
        seen.insert(gift.ID);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(PowersTest, GiftWithoutAUsableTableOpensAsAColourOfTheBoardAndSaysSo) {
    struct Case {
        const char* gift;
        const char* why;
    };
    const Case cases[] = {
        {"0|1|1", "has no gift table"},
        {"0|1|1:0|1|0,0|2|0", "has no enabled entry"},
        {"0|1|1:x|1|1", "do not read"},
        {"0|1|1:0|2|1,0|y|1", "do not read"},
        {"0|1|1:0|99999999999|1", "do not read"},
        {"0|1|1:0|1", "not first|second|flag"},
        {"0|1|1:", "is empty"},
    };
    for (const Case& c : cases) {
        engine::Log::Clear();
        BubbleBoard& b = BuildFile("powers_gifts.json");
        GlobalData::PreloadedMapData.at(kLevel).gift = c.gift;
        b.oldId = 3;
        b.count = 2;
        Bubble& gift = At(1, 2);

        b.ResetGiftBubble(&gift);

        // Green is the only plain colour on the board.
        EXPECT_EQ(gift.ID, 3) << c.gift;
        EXPECT_EQ(gift.subID, 0);
        EXPECT_EQ(gift.effectID, 0);
        ASSERT_EQ(engine::Log::Lines().size(), 1u) << c.gift;
        const std::string& line = engine::Log::Lines().front();
        EXPECT_NE(line.find("Level 9"), std::string::npos) << line;
        EXPECT_NE(line.find("gift bubble 66"), std::string::npos) << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
        // The shooter's run of colours does not see the gift's draw.
        EXPECT_EQ(b.oldId, 3);
        EXPECT_EQ(b.count, 2);
    }
}

TEST_F(PowersTest, GiftThatHasLeftTheBoardStaysShut) {
    BubbleBoard& b = BuildFile("powers_gifts.json");
    Bubble& gift = At(1, 2);
    b.DropEveryThing();
    b.ResetGiftBubble(&gift);
    EXPECT_EQ(gift.ID, 66);

    BubbleBoard& again = BuildFile("powers_gifts.json");
    Bubble& falling = At(1, 2);
    falling.markedToKill = true;
    again.ResetGiftBubble(&falling);
    EXPECT_EQ(falling.ID, 66);
}

}  // namespace
