/*
 * Builds boards from small in-memory levels or level files and checks where bubbles sit, how they
 * link, which cells are free and what the controller is told. Most tests run the same path: a
 * MapData record goes through Build or BuildFile, the finished board is read back with BubbleAt,
 * and its lists are compared with literal values. Grid rows count upwards and may be negative,
 * while array rows count down from the level's top row, so many expectations turn on array row =
 * mapSizeY - y. The bubble scale, the random seed, the log and the preloaded records are static
 * state, so the order in which a test sets them and builds matters.
 */
#include "board/BubbleBoard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BoardScene.h"
#include "board/CannonBubbleManager.h"

namespace {

using Cell = std::array<int, 2>;
using Cells = std::vector<Cell>;

// Compares each axis on its own, so a failure shows which coordinate is off, and the label tells
// apart calls that share this helper.
void ExpectNear(engine::Vector3 got, engine::Vector3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

class BubbleBoardTest : public BoardScene {};

// --- geometry -------------------------------------------------------------

TEST_F(BubbleBoardTest, CellPositionsHangFromTheTopRowWithHalfCellShifts) {
    // The highest entry, row 7, gives the level its height, so row 7 hangs at local y 0 and row -1
    // hangs eight pitches below it.
    BubbleBoard& b = Build(Level({{0, 7, 0, 0, -1}, {3, 6, 1, 0, -1}, {2, 0, 2, 0, -1}, {5, -1, 3, 0, -1}}));
    // Rows overlap by 0.06, so the vertical pitch is smaller than the bubble width R used along x.
    const float pitchY = R - 0.06f;
    // Row 7 (odd) is shifted, row 6 (even) is left-aligned, row -1 is odd.
    ExpectNear(b.BubbleAt(0, 7)->transform().localPosition(), {0.5f * R, 0, -0.5f}, "(0, 7)");
    ExpectNear(b.BubbleAt(3, 6)->transform().localPosition(), {3 * R, -pitchY, -0.5f}, "(3, 6)");
    ExpectNear(b.BubbleAt(2, 0)->transform().localPosition(), {2 * R, -7 * pitchY, -0.5f}, "(2, 0)");
    ExpectNear(b.BubbleAt(5, -1)->transform().localPosition(), {5.5f * R, -8 * pitchY, -0.5f}, "(5, -1)");
    // Same x and y as the bubble in that cell, but at depth -1.0 where the bubble itself sits at
    // -0.5.
    ExpectNear(b.IndexToPosition(3, 6), {3 * R, -pitchY, -1.0f}, "IndexToPosition");
    // True means a left-aligned row. Row -1 must count as odd, although -1 % 2 is -1 in C++ and a
    // plain comparison with 1 would miss it.
    EXPECT_TRUE(b.CheckLeftDisplacement(6));
    EXPECT_FALSE(b.CheckLeftDisplacement(-1));
    EXPECT_EQ(b.GetMapDisplacement(), 0.0f);
}

TEST_F(BubbleBoardTest, OddRowsAreLeftAlignedWhenTheLevelStartsShifted) {
    MapData md = Level({{0, 7, 0, 0, -1}, {0, 6, 1, 0, -1}});
    // Swaps the parity rule: row 7 now starts at x 0 and row 6 takes the half-bubble shift, the
    // reverse of the test above.
    md.isStartWithLeft = false;
    BubbleBoard& b = Build(md);
    EXPECT_NEAR(b.BubbleAt(0, 7)->transform().localPosition().x, 0.0f, 1e-6f);
    EXPECT_NEAR(b.BubbleAt(0, 6)->transform().localPosition().x, 0.5f * R, 1e-6f);
}

// The height formula is clamped from below: mapSizeY 7 gives 0.37 * 8 = 2.96 and is raised to 3,
// while 9 gives 0.37 * 10 = 3.7 and stands.
TEST_F(BubbleBoardTest, BoardAndCameraArePlacedFromTheLevelHeight) {
    struct Case {
        int mapSizeY;
        float topDest;
    };
    // (R - 0.06) * (mapSizeY + 1) = 0.37 per row, never below TopLimit 3.
    for (const Case c : {Case{0, 3.0f}, Case{7, 3.0f}, Case{9, 3.7f}, Case{20, 7.77f}}) {
        // Starts the camera at a wrong height on each pass. Its y must then be replaced by topDest
        // + 4.5, while x and z have to survive the build.
        camera->transform().setPosition({0.25f, -9.0f, -10.0f});
        BubbleBoard& b = Build(Level({{1, c.mapSizeY, 0, 0, -1}}));
        EXPECT_NEAR(b.TopDest, c.topDest, 1e-5f) << c.mapSizeY;
        ExpectNear(b.transform().position(), {kLeftWall - 0.05f + 0.5f * R, c.topDest, 0}, "board");
        ExpectNear(camera->transform().position(), {0.25f, c.topDest + 3.0f + 1.5f, -10.0f}, "camera");
        // Five more than the top row index: the array holds rows mapSizeY down to -4, so there are
        // free rows below row 0.
        EXPECT_EQ(b.lengthY, c.mapSizeY + 5);
        EXPECT_EQ(b._bubblesArray.size(), static_cast<std::size_t>(c.mapSizeY + 5));
    }
}

// The entries are not sorted by height, so the lowest row has to be searched for rather than taken
// from the last entry.
TEST_F(BubbleBoardTest, LowestOccupiedRowIsReportedToTheController) {
    BubbleBoard& b = Build(Level({{0, 5, 0, 0, -1}, {4, -2, 1, 0, -1}, {7, 1, 2, 0, -1}}));
    EXPECT_EQ(b.lowestBubbleY, -2);
    EXPECT_NEAR(b.lowestBubblePos, b.BubbleAt(4, -2)->transform().position().y, 1e-6f);
    // Row -2 lies seven pitches under row 5, which rests at the top limit: 3.0 - 7 * 0.37 = 0.41
    // in world space.
    EXPECT_NEAR(b.lowestBubblePos, 3.0f - 7 * (R - 0.06f), 1e-5f);
    // The controller keeps the row index as a float, hence the comparison with -2.0f, next to the
    // world height checked below.
    EXPECT_EQ(controller->LowestBubblePosY, -2.0f);
    EXPECT_EQ(controller->LowestBubblePos, b.lowestBubblePos);
}

// --- links -----------------------------------------------------------------

struct LinkCase {
    const char* name;
    // Holds the real neighbours and also some near misses, such as (6, 5) and (6, 3) around (5,
    // 4), which must stay unlinked.
    std::vector<std::array<int, 5>> neighbours;  // created first
    Cell centre;                                 // created last
    // Order is part of the expectation: left, upper left, upper right, right, lower right, lower
    // left, with cells off the grid or empty left out.
    Cells links;                                 // centre's links, in visiting order
};

TEST_F(BubbleBoardTest, LinksFollowRowParityAndEdges) {
    const LinkCase cases[] = {
        // Left-aligned row: upper and lower neighbours at x - 1 and x.
        {"even row", {{4, 4, 0, 0, -1}, {4, 5, 0, 0, -1}, {5, 5, 0, 0, -1}, {6, 4, 0, 0, -1}, {5, 3, 0, 0, -1},
                      {4, 3, 0, 0, -1}, {6, 5, 0, 0, -1}, {6, 3, 0, 0, -1}},
         {5, 4}, {{4, 4}, {4, 5}, {5, 5}, {6, 4}, {5, 3}, {4, 3}}},
        // Shifted row: at x and x + 1.
        {"odd row", {{4, 3, 0, 0, -1}, {5, 4, 0, 0, -1}, {6, 4, 0, 0, -1}, {6, 3, 0, 0, -1}, {6, 2, 0, 0, -1},
                     {5, 2, 0, 0, -1}, {4, 4, 0, 0, -1}, {4, 2, 0, 0, -1}},
         {5, 3}, {{4, 3}, {5, 4}, {6, 4}, {6, 3}, {6, 2}, {5, 2}}},
        // Row -1 is odd (mathematical remainder).
        {"row -1", {{4, -1, 0, 0, -1}, {5, 0, 0, 0, -1}, {6, 0, 0, 0, -1}, {6, -1, 0, 0, -1}, {6, -2, 0, 0, -1},
                    {5, -2, 0, 0, -1}, {4, 0, 0, 0, -1}, {4, -2, 0, 0, -1}},
         {5, -1}, {{4, -1}, {5, 0}, {6, 0}, {6, -1}, {6, -2}, {5, -2}}},
        {"left edge, even row", {{1, 4, 0, 0, -1}, {0, 5, 0, 0, -1}, {0, 3, 0, 0, -1}, {1, 5, 0, 0, -1}, {1, 3, 0, 0, -1}},
         {0, 4}, {{0, 5}, {1, 4}, {0, 3}}},
        {"right edge, odd row", {{10, 3, 0, 0, -1}, {11, 4, 0, 0, -1}, {11, 2, 0, 0, -1}, {10, 4, 0, 0, -1}, {10, 2, 0, 0, -1}},
         {11, 3}, {{10, 3}, {11, 4}, {11, 2}}},
        // Top row 5 for every case: nothing above row 5 or below the last
        // array row (5 - 9 = -4).
        {"top row", {{3, 5, 0, 0, -1}, {3, 4, 0, 0, -1}, {2, 4, 0, 0, -1}, {1, 4, 0, 0, -1}}, {2, 5},
         {{3, 5}, {3, 4}, {2, 4}}},
        {"last array row", {{1, -3, 0, 0, -1}, {2, -3, 0, 0, -1}, {3, -3, 0, 0, -1}, {1, -4, 0, 0, -1}}, {2, -4},
         {{1, -4}, {1, -3}, {2, -3}}},
    };
    for (const LinkCase& c : cases) {
        auto entries = c.neighbours;
        // Goes last so that its neighbours are already on the board when it is placed. Its links
        // then come out in the visiting order and not in the order the neighbours were listed.
        entries.push_back({c.centre[0], c.centre[1], 1, 0, -1});
        MapData md = Level(entries);
        // Fixes the height for all cases instead of leaving it to their entries. The array then
        // covers rows 5 to -4, which the two edge cases at the top and bottom rely on.
        md.mapSizeY = 5;
        BubbleBoard& b = Build(md);
        ASSERT_EQ(b.lengthY, 10) << c.name;
        const Bubble* centre = b.BubbleAt(c.centre[0], c.centre[1]);
        // Fatal on purpose, because the checks below dereference the centre.
        ASSERT_NE(centre, nullptr) << c.name;
        EXPECT_EQ(LinkCells(*centre), c.links) << c.name;
        // Links must be mutual, and each neighbour may hold the centre just once even though both
        // bubbles could add the pair.
        for (const Bubble* n : centre->linkedBubbles)
            EXPECT_EQ(std::count(n->linkedBubbles.begin(), n->linkedBubbles.end(), centre), 1) << c.name;
    }
}

// Building the level already linked the two bubbles both ways, so this extra call shows which
// direction is guarded against duplicates. A caller that links a pair twice gets a doubled entry
// on the first bubble.
TEST_F(BubbleBoardTest, AddLinkedBubblesKeepsTheBackLinkUnique) {
    BubbleBoard& b = Build(Level({{0, 0, 0, 0, -1}, {1, 0, 1, 0, -1}}));
    Bubble* a = b.BubbleAt(0, 0);
    Bubble* c = b.BubbleAt(1, 0);
    b.AddLinkedBubbles(a, c);
    EXPECT_EQ(LinkCells(*a), (Cells{{1, 0}, {1, 0}}));  // the forward link is not checked
    EXPECT_EQ(LinkCells(*c), (Cells{{0, 0}}));
}

// --- free cells --------------------------------------------------------------

TEST_F(BubbleBoardTest, IsValidPositionFindsTheShortRowsByTheGridRowWhateverTheLevelHeight) {
    // A cell is valid when it is inside the grid, not cut by the wall and empty. With height 7,
    // (0, -4) is array row 11, the last of 12, (0, -5) is one past it, and (0, 7) fails because a
    // bubble is there.
    struct Case {
        int x, y;
        bool valid;
    };
    // Odd grid rows are shifted half a bubble right, so their cell 11 lies half
    // outside the wall. That holds for an odd and an even top row alike (the
    // array row's parity differs between the two).
    // mapSizeY 7: array row = 7 - y, 12 rows.
    const Case odd[] = {{11, 6, true}, {11, 7, false}, {11, 5, false}, {10, 5, true}, {12, 5, false}, {12, 6, false},
                        {-1, 5, false}, {0, 8, false}, {0, -4, true}, {0, -5, false}, {0, 7, false}};
    Build(Level({{0, 7, 0, 0, -1}}));
    for (const Case& c : odd) EXPECT_EQ(board->IsValidPosition(c.x, c.y), c.valid) << c.x << "," << c.y;
    // mapSizeY 6: the same rows are short.
    const Case even[] = {{11, 5, false}, {11, 6, true}, {11, 4, true}, {12, 6, false}, {11, 3, false}};
    // With height 6, grid row 5 is array row 1; with height 7 it was array row 2. Cell 11 must be
    // refused both times, which a test on the array row's parity would get wrong.
    Build(Level({{0, 6, 0, 0, -1}}));
    for (const Case& c : even) EXPECT_EQ(board->IsValidPosition(c.x, c.y), c.valid) << c.x << "," << c.y;
}

// --- construction from level files --------------------------------------------

TEST_F(BubbleBoardTest, TinyLevelStillGetsTheTopLimitAndFiveArrayRows) {
    BubbleBoard& b = BuildFile("board_tiny.json");
    EXPECT_TRUE(b.isDoneLoading());
    EXPECT_EQ(b.currentLoadState, 1);
    EXPECT_EQ(b.TopDest, 3.0f);
    // A level of height 0 still gets rows 0 to -4, and the top limit replaces 0.37 * 1.
    EXPECT_EQ(b.lengthY, 5);
    ASSERT_EQ(b._bubbleList.size(), 1u);
    EXPECT_EQ(b._bubbleList[0]->counterID, 0);
    EXPECT_EQ(b._bubbleList[0]->gameplayController, controller);
    // Compares addresses: the board points at the preloaded record itself, so that record has to
    // stay in place while the board uses it.
    EXPECT_EQ(b.GetMapData(), &GlobalData::PreloadedMapData.at(kLevel));
}

TEST_F(BubbleBoardTest, RandomKindsAreDrawnFromTheirPools) {
    BubbleBoard& b = BuildFile("board_random.json");
    EXPECT_EQ(b.BubbleAt(0, 2)->ID, 69);
    const Bubble* lock = b.BubbleAt(2, 2);
    EXPECT_EQ(lock->ID, 19);
    // The lock keeps its own ID, and the colour drawn for it goes into dataValue and decides which
    // accessory is shown.
    EXPECT_EQ(lock->dataValue, 70);
    EXPECT_EQ(lock->AccessoryPart->name(), "Bubble/Pink");
    // A random kind resolves its own ID only.
    EXPECT_EQ(b.BubbleAt(3, 2)->ID, 2);
    // The data value is left as 27, itself a random kind, and is not replaced by a drawn colour.
    EXPECT_EQ(b.BubbleAt(3, 2)->dataValue, 27);
    // No pool for the last random kind: a plain colour, and the log says so.
    EXPECT_LT(b.BubbleAt(4, 2)->ID, 4);
    EXPECT_TRUE(engine::Log::Contains("Random bubble 61 has no colour pool"));

    std::set<int> drawn;
    std::vector<int> firstRun, secondRun;
    for (int seed = 1; seed <= 24; ++seed) {
        // Reseeds before each build, so a result depends on its seed alone and not on how many
        // numbers earlier builds consumed.
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        firstRun.push_back(BuildFile("board_random.json").BubbleAt(1, 2)->ID);
        drawn.insert(firstRun.back());
    }
    for (int seed = 1; seed <= 24; ++seed) {
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        secondRun.push_back(BuildFile("board_random.json").BubbleAt(1, 2)->ID);
    }
    // Both colours of the pool must turn up within 24 seeds and nothing else may, while the second
    // pass must repeat the first draw for draw.
    EXPECT_EQ(drawn, (std::set<int>{0, 3}));
    EXPECT_EQ(firstRun, secondRun);
}

TEST_F(BubbleBoardTest, SmokeCannonCloudQuestionAndHazardsAreRegistered) {
    // Set before the build, since the bubbles take their scale while they are created.
    Bubble::BUBBLE_SCALE = 0.75f;
    BubbleBoard& b = BuildFile("board_kinds.json");
    ASSERT_TRUE(b.isDoneLoading());

    struct Smoke {
        int x, id;
        bool shown;
        float scale;
    };
    std::vector<Bubble*> smokes;
    // 72 and 76 start with the cloud visible, 73 and 77 with it hidden; the second pair has the
    // cloud shrunk to 0.65.
    for (const Smoke s : {Smoke{0, 72, true, 1.0f}, Smoke{1, 73, false, 1.0f}, Smoke{2, 76, true, 0.65f}, Smoke{3, 77, false, 0.65f}}) {
        Bubble* bubble = b.BubbleAt(s.x, 2);
        smokes.push_back(bubble);
        ASSERT_EQ(bubble->ID, s.id);
        engine::Transform* cloud = bubble->ShowingPart->transform().GetChild(0);
        ASSERT_NE(cloud, nullptr) << s.id;
        EXPECT_EQ(cloud->gameObject().activeSelf(), s.shown) << s.id;
        // The shrunk clouds have z scale 0, so the vector cannot be written as a uniform scale.
        const engine::Vector3 want = s.scale == 1.0f ? engine::Vector3::one() : engine::Vector3{s.scale, s.scale, 0};
        EXPECT_EQ(cloud->localScale(), want) << s.id;
    }
    // The controller must list the smokes in build order, the hidden ones included.
    EXPECT_EQ(controller->lstSmokeBubble, smokes);

    struct Cannon {
        int x, range, freq;
        std::vector<int> colours;
    };
    std::vector<CannonBubbleManager*> cannons;
    for (const Cannon& c : {Cannon{4, 4, 3, {0, 3}}, Cannon{5, 9, 2, {1, 70}}}) {
        Bubble* bubble = b.BubbleAt(c.x, 2);
        EXPECT_EQ(bubble->transform().eulerAngles().z, 180.0f);
        // The manager sits on the bubble's showing part, not on the bubble object, so a lookup on
        // the bubble itself would not be the same thing.
        auto* m = bubble->ShowingPart->GetComponent<CannonBubbleManager>();
        ASSERT_NE(m, nullptr);
        cannons.push_back(m);
        EXPECT_EQ(m->_OrgPositionX, c.x);
        EXPECT_EQ(m->_OrgPositionY, 2);
        EXPECT_EQ(m->range, c.range);
        EXPECT_EQ(m->freq, c.freq);
        // The colours are bubble IDs, not template indexes, as the 70 in the second cannon shows.
        EXPECT_EQ(m->randomrange, c.colours);
    }
    EXPECT_EQ(controller->lstCannon, cannons);

    EXPECT_EQ(b._CloudBubbles, (std::vector<Bubble*>{b.BubbleAt(6, 2), b.BubbleAt(7, 2)}));
    Bubble* question = b.BubbleAt(8, 2);
    EXPECT_EQ(controller->lstQuestion, std::vector<Bubble*>{question});
    // A question bubble takes a plain colour as its ID and remembers its kind, 26, in dataValue.
    // Code that looks for question bubbles by ID would miss it.
    EXPECT_LT(question->ID, 4);
    EXPECT_EQ(question->dataValue, 26);
    // Death bubble, lantern drain, then the Bandit, in the order they were built.
    EXPECT_EQ(controller->antiBoosters, (std::vector<int>{13, 64, 14}));

    // The unknown kind became a plain colour.
    EXPECT_TRUE(engine::Log::Contains("WARNING !!!!!!!!!!!!!!!!!!! ID NOT EXIST  -> 14"));
    EXPECT_LT(b.BubbleAt(9, 2)->ID, 4);

    // Elemental bubbles are drawn at full size, the rest at the bubble scale.
    EXPECT_EQ(b.BubbleAt(4, 1)->transform().localScale(), engine::Vector3::one());
    EXPECT_EQ(b.BubbleAt(4, 1)->effectID, 1);
    EXPECT_EQ(b.BubbleAt(3, 1)->transform().localScale(), (engine::Vector3{0.75f, 0.75f, 1}));
    EXPECT_EQ(b.BubbleAt(3, 1)->FrostedState, 1);

    // IDs and list positions agree here because no entry was skipped. counterID follows the
    // entry's place in the level, so a skipped entry breaks this match.
    for (std::size_t i = 0; i < b._bubbleList.size(); ++i) EXPECT_EQ(b._bubbleList[i]->counterID, static_cast<int>(i));
}

TEST_F(BubbleBoardTest, CanRemovableSetsALocksOrientation) {
    BubbleBoard& b = Build(Level({{0, 0, 45, 0, 1}, {1, 0, 10, 0, -1}, {2, 0, 72, 0, -1}, {3, 0, 81, 0, -1}, {4, 0, 29, 0, -1}}));
    Bubble* lock = b.BubbleAt(0, 0);
    // Clears the field first, so the 3 below can only come from the call. ID 45 is the second of
    // its triple, and CanRemovable writes that orientation as a side effect.
    lock->Lock = 0;
    EXPECT_TRUE(b.CanRemovable(lock));
    EXPECT_EQ(lock->Lock, 3);
    EXPECT_FALSE(b.CanRemovable(b.BubbleAt(1, 0)));  // metal
    EXPECT_TRUE(b.CanRemovable(b.BubbleAt(2, 0)));   // smoke
    EXPECT_TRUE(b.CanRemovable(b.BubbleAt(3, 0)));   // cannon
    EXPECT_FALSE(b.CanRemovable(b.BubbleAt(4, 0)));  // bumper
    EXPECT_FALSE(b.CanRemovable(nullptr));
    EXPECT_TRUE(b.IsNormalID(70));
    EXPECT_FALSE(b.IsNormalID(4));
    EXPECT_TRUE(b.isRandomID(61));
    EXPECT_FALSE(b.isRandomID(51));
}

// Pins what the base class answers when nothing is overridden: not loaded, null data, no valid
// cell, colour 0 and the zero vector.
TEST_F(BubbleBoardTest, BaseBoardDefaults) {
    IBubbleBoard& base = world().CreateObject("Board").AddComponent<IBubbleBoard>();
    EXPECT_FALSE(base.isDoneLoading());
    EXPECT_EQ(base.GetMapData(), nullptr);
    EXPECT_EQ(base.GetBubbleList(), nullptr);
    EXPECT_FALSE(base.IsValidPosition(0, 0));
    EXPECT_EQ(base.GetRandomColor(), 0);
    EXPECT_EQ(base.IndexToPosition(3, 4), engine::Vector3::zero());
    // The default hit test answers a bubble of no board, gone with the frame.
    const std::size_t objects = world().objectCount();
    // The returned bubble is inactive and lives until the frame ends, so callers must not keep the
    // pointer past the next Step.
    Bubble* met = base.MeetAnyBubble({0, 0, 0}, true, nullptr);
    ASSERT_NE(met, nullptr);
    EXPECT_FALSE(met->gameObject().activeSelf());
    EXPECT_EQ(met->_positionX, -1);
    world().Step();
    EXPECT_EQ(world().objectCount(), objects);
}

// --- bad data and missing records ------------------------------------------------

TEST_F(BubbleBoardTest, EntriesOutsideTheGridOrOnATakenCellAreSkipped) {
    // The height is 0, so (3, -5) falls on array row 5 of a five-row array, one past the end. The
    // last two entries share a cell, and the first of them keeps it.
    BubbleBoard& b = Build(Level({{12, 0, 0, 0, -1}, {-1, 0, 0, 0, -1}, {3, -5, 0, 0, -1}, {2, 0, 1, 0, -1}, {2, 0, 3, 0, -1}}));
    EXPECT_TRUE(b.isDoneLoading());
    ASSERT_EQ(b._bubbleList.size(), 1u);
    EXPECT_EQ(b.BubbleAt(2, 0)->ID, 1);
    // Skipped entries still use up a number: the surviving bubble is the fourth entry, so it
    // carries 3 although it is alone in the list.
    EXPECT_EQ(b.BubbleAt(2, 0)->counterID, 3);
    EXPECT_TRUE(engine::Log::Contains("Bubble 0 at (12, 0) lies outside the grid"));
    EXPECT_TRUE(engine::Log::Contains("Bubble 0 at (3, -5) lies outside the grid"));
    EXPECT_TRUE(engine::Log::Contains("Bubble 3 at (2, 0) lands on a taken cell"));
}

TEST_F(BubbleBoardTest, ABoardWithoutEntriesOrRecordNeverReportsLoaded) {
    EXPECT_FALSE(Build(Level({})).isDoneLoading());
    // With the record gone, the board must log the problem and stay unloaded without touching
    // missing data.
    GlobalData::PreloadedMapData.clear();
    BubbleBoard& missing = BuildCurrent();
    EXPECT_FALSE(missing.isDoneLoading());
    EXPECT_EQ(missing.GetMapData(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("Level 7 is not loaded"));
}

// --- cannon insertion --------------------------------------------------------------

TEST_F(BubbleBoardTest, AddCannonBubbleGrowsTheArrayByTwoRowsAndKeepsItsContents) {
    BubbleBoard& b = Build(Level({{0, 0, 0, 0, -1}, {1, -4, 2, 0, -1}}));
    // Changed after the build, so the scale checked further down must be applied when the cannon
    // bubble is added.
    Bubble::BUBBLE_SCALE = 0.8f;
    ASSERT_EQ(b.lengthY, 5);
    // Creates a bubble that belongs to no cell yet, so AddCannonBubble has to set its position,
    // parent, scale and links.
    auto make = [&](engine::Vector3 at) {
        engine::GameObject* o = world().Instantiate(engine::Template(std::string(BubbleTemplates::kBubble)), at, {});
        Bubble* bubble = o->GetComponent<Bubble>();
        bubble->SetBubbleColor(1, 0, false, 0, -1);
        return bubble;
    };
    const engine::Vector3 at{0.4f, -1.0f, -0.5f};
    Bubble* low = make(at);
    // The array has rows 0 to 4 here, so array row 5 does not fit; the growth brings the count to
    // 7 and reaches down to grid row -6.
    b.AddCannonBubble(low, 0, -5);  // array row 5: two more rows
    EXPECT_EQ(b.lengthY, 7);
    EXPECT_EQ(b._bubblesArray.size(), 7u);
    EXPECT_EQ(b.BubbleAt(0, 0)->ID, 0);
    EXPECT_EQ(b.BubbleAt(1, -4)->ID, 2);
    EXPECT_EQ(b.BubbleAt(0, -5), low);
    EXPECT_EQ(b._bubbleList.back(), low);
    EXPECT_EQ(low->_positionX, 0);
    EXPECT_EQ(low->_positionY, -5);
    EXPECT_EQ(&low->transform().parent()->gameObject(), &b.gameObject());
    // Joining the board must keep the world position, so the bubble is not snapped to its cell.
    ExpectNear(low->transform().position(), at, "stays where the cannon put it");
    EXPECT_EQ(low->transform().localScale(), (engine::Vector3{0.8f, 0.8f, 1}));
    // Row -5 is odd: its upper neighbours are (0, -4) and (1, -4).
    EXPECT_EQ(LinkCells(*low), (Cells{{1, -4}}));
    // Row -6 is the last row gained by the growth, array row 6 of 7, and row -7 is already
    // outside.
    EXPECT_TRUE(b.IsValidPosition(0, -6));
    EXPECT_FALSE(b.IsValidPosition(0, -7));

    // The new rows link like any other: row -6 is even, (0, -5) is its upper-left.
    Bubble* inside = make(at);
    b.AddCannonBubble(inside, 1, -6);
    // Array row 6 already exists, so this insertion must not grow the array again.
    EXPECT_EQ(b.lengthY, 7);
    EXPECT_EQ(LinkCells(*inside), (Cells{{0, -5}}));
    // The earlier bubble gains the back link at the end of its list, after the link it made
    // itself.
    EXPECT_EQ(LinkCells(*low), (Cells{{1, -4}, {1, -6}}));
}

}  // namespace
