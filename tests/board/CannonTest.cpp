// Cannon bubbles: the firing count, the search for the cell they fire into
// and the shot itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "board/CannonBubbleManager.h"
#include "board/GameEvents.h"
#include "engine/Animator.h"
#include "tests/board/BoardScene.h"

namespace {

using Cell = std::array<int, 2>;

constexpr int kCannon = 78;
constexpr int kBlue = 0;
constexpr int kRed = 1;

Cell CellOf(const Bubble& b) { return {b._positionX, b._positionY}; }

CannonBubbleManager* CannonIn(const BubbleBoard& board, int x, int y) {
    const Bubble* b = board.BubbleAt(x, y);
    return b && b->ShowingPart ? b->ShowingPart->GetComponent<CannonBubbleManager>() : nullptr;
}

// The bubbles the board gained since it held `before` of them, in order.
std::vector<Bubble*> Added(const BubbleBoard& board, std::size_t before) {
    return {board._bubbleList.begin() + static_cast<std::ptrdiff_t>(before), board._bubbleList.end()};
}

// Every Bubble component in the world, on the board or not.
std::size_t BubbleObjects(engine::World& w) { return w.FindObjectsOfType<Bubble>().size(); }

// Cannon events of one test; the slots are shared by the whole process.
struct CannonEvents {
    std::vector<std::array<int, 3>> fired;
    CannonEvents() {
        GameEvents::Current().onCannon = [this](int x, int y, int id) { fired.push_back({x, y, id}); };
    }
    ~CannonEvents() { GameEvents::Current().Clear(); }
};

class CannonTest : public BoardScene {};

// --- the level file's settings and the firing count --------------------------

// The kind-1 cannon of the fixture sits at (4, 1) under a full top row and
// fires red on every third chance. Its shots take, in search order: its left
// cell, then (the upper cells being taken) its right, lower-right and
// lower-left cells, and then the left cell of its left neighbour.
TEST_F(CannonTest, FixtureCannonFiresEveryThirdChanceIntoTheNextFreeCell) {
    CannonEvents events;
    BubbleBoard& b = BuildFile("hazards_cannon.json");
    CannonBubbleManager* cannon = CannonIn(b, 4, 1);
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->_OrgPositionX, 4);
    EXPECT_EQ(cannon->_OrgPositionY, 1);
    EXPECT_EQ(cannon->range, 2);
    EXPECT_EQ(cannon->freq, 3);
    EXPECT_EQ(cannon->randomrange, std::vector<int>{kRed});

    const std::vector<Cell> expected{{3, 1}, {5, 1}, {5, 0}, {4, 0}, {2, 1}};
    std::vector<Cell> shots;
    for (int chance = 1; chance <= 15; ++chance) {
        const std::size_t before = b._bubbleList.size();
        cannon->Randomchance();
        const std::vector<Bubble*> added = Added(b, before);
        if (chance % 3 != 0) {
            EXPECT_TRUE(added.empty()) << "chance " << chance;
            EXPECT_EQ(cannon->count, chance % 3) << "chance " << chance;
            continue;
        }
        ASSERT_EQ(added.size(), 1u) << "chance " << chance;
        EXPECT_EQ(cannon->count, 0);
        EXPECT_EQ(added[0]->ID, kRed);
        EXPECT_EQ(b.BubbleAt(added[0]->_positionX, added[0]->_positionY), added[0]);
        shots.push_back(CellOf(*added[0]));
    }
    EXPECT_EQ(shots, expected);
    ASSERT_EQ(events.fired.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(events.fired[i], (std::array<int, 3>{expected[i][0], expected[i][1], kRed}));
}

// freq 0 and 1 both fire on every chance; the count does not reset on a
// chance that does not fire.
TEST_F(CannonTest, FrequencyDecidesWhichChancesFire) {
    struct Case {
        int freq;
        std::vector<int> firing;  // chances 1..7 that fire
    };
    for (const Case& c : {Case{0, {1, 2, 3, 4, 5, 6, 7}}, Case{1, {1, 2, 3, 4, 5, 6, 7}}, Case{3, {3, 6}},
                          Case{4, {4}}}) {
        MapData md = Level({{0, 4, kBlue, 0, -1}, {6, 2, kCannon, 0, -1}});
        md.canon[0] = {0, c.freq, kRed};
        if (board) world().Destroy(&board->gameObject());
        world().Step();
        BubbleBoard& b = Build(std::move(md));
        CannonBubbleManager* cannon = CannonIn(b, 6, 2);
        ASSERT_NE(cannon, nullptr);
        std::vector<int> fired;
        for (int chance = 1; chance <= 7; ++chance) {
            const std::size_t before = b._bubbleList.size();
            cannon->Randomchance();
            if (b._bubbleList.size() > before) fired.push_back(chance);
        }
        EXPECT_EQ(fired, c.firing) << "freq " << c.freq;
    }
}

// --- the search ------------------------------------------------------------------

struct SearchCase {
    const char* name;
    Cell cannon;
    std::vector<Cell> taken;
    Cell expected;
    std::optional<float> angle;  // the cannon's turn, for shots at a neighbour
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class CannonSearchTest : public BoardScene, public ::testing::WithParamInterface<SearchCase> {};

// Levels with their top row at y = 3 (a bubble at (11, 3) holds it there).
// On an even row the upper and lower neighbours of x are at x - 1 and x, on
// an odd row at x and x + 1.
const SearchCase kSearchCases[] = {
    {"even_left", {5, 2}, {}, {4, 2}, 180.0f},
    {"even_upper_left", {5, 2}, {{4, 2}}, {4, 3}, 120.0f},
    {"even_upper_right", {5, 2}, {{4, 2}, {4, 3}}, {5, 3}, 60.0f},
    {"even_right", {5, 2}, {{4, 2}, {4, 3}, {5, 3}}, {6, 2}, 0.0f},
    {"even_lower_right", {5, 2}, {{4, 2}, {4, 3}, {5, 3}, {6, 2}}, {5, 1}, -60.0f},
    {"even_lower_left", {5, 2}, {{4, 2}, {4, 3}, {5, 3}, {6, 2}, {5, 1}}, {4, 1}, -120.0f},
    // All six taken: the walk goes on from the left neighbour, in its own order.
    {"ring_two_left_of_left", {5, 2}, {{4, 2}, {4, 3}, {5, 3}, {6, 2}, {5, 1}, {4, 1}}, {3, 2}, {}},
    {"ring_two_upper_left_of_left", {5, 2}, {{4, 2}, {4, 3}, {5, 3}, {6, 2}, {5, 1}, {4, 1}, {3, 2}}, {3, 3}, {}},
    {"ring_two_lower_left_of_left",
     {5, 2},
     {{4, 2}, {4, 3}, {5, 3}, {6, 2}, {5, 1}, {4, 1}, {3, 2}, {3, 3}},
     {3, 1},
     {}},
    {"odd_upper_left", {5, 1}, {{4, 1}}, {5, 2}, 120.0f},
    {"odd_lower_right", {5, 1}, {{4, 1}, {5, 2}, {6, 2}, {6, 1}}, {6, 0}, -60.0f},
    {"odd_lower_left", {5, 1}, {{4, 1}, {5, 2}, {6, 2}, {6, 1}, {6, 0}}, {5, 0}, -120.0f},
    // Column -1 is never a cell: an even row's left and upper-left are off the grid.
    {"left_edge_even", {0, 2}, {}, {0, 3}, 60.0f},
    {"left_edge_even_upper_taken", {0, 2}, {{0, 3}}, {1, 2}, 0.0f},
    {"left_edge_odd", {0, 1}, {}, {0, 2}, 120.0f},
    // Nothing is fired above the ceiling.
    {"top_row", {5, 3}, {{4, 3}}, {6, 3}, 0.0f},
};

TEST_P(CannonSearchTest, FiresIntoTheFirstFreeCellInSearchOrder) {
    const SearchCase& c = GetParam();
    std::vector<std::array<int, 5>> entries{{11, 3, kBlue, 0, -1}, {c.cannon[0], c.cannon[1], kCannon, 0, -1}};
    for (const Cell& t : c.taken) entries.push_back({t[0], t[1], kBlue, 0, -1});
    MapData md = Level(std::move(entries));
    md.canon[0] = {0, 1, kRed};
    BubbleBoard& b = Build(std::move(md));
    CannonBubbleManager* cannon = CannonIn(b, c.cannon[0], c.cannon[1]);
    ASSERT_NE(cannon, nullptr);

    const std::size_t before = b._bubbleList.size();
    cannon->Randomchance();

    const std::vector<Bubble*> added = Added(b, before);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(CellOf(*added[0]), c.expected);
    EXPECT_EQ(b.BubbleAt(c.expected[0], c.expected[1]), added[0]);
    if (c.angle) {
        const float turn = cannon->transform().parent()->eulerAngles().z;
        // -180 and 180 are the same turn.
        EXPECT_NEAR(std::remainder(turn - *c.angle, 360.0f), 0.0f, 1.0f) << turn;
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, CannonSearchTest, ::testing::ValuesIn(kSearchCases),
                         [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// Every cell of the grid is taken but at most one (the short rows' cell 11
// never counts): the walk covers the whole grid and then ends.
TEST_F(CannonTest, FullBoardGetsNoShotAndTheLastFreeCellIsStillFound) {
    struct Case {
        const char* name;
        std::optional<Cell> free;
    };
    for (const Case& c : {Case{"full", {}}, Case{"bottom_left_free", Cell{0, -4}}, Case{"top_right_free", Cell{11, 2}}}) {
        SCOPED_TRACE(c.name);
        // Top row 3, so the array holds rows 3 down to -4.
        std::vector<std::array<int, 5>> entries{{5, 0, kCannon, 0, -1}};
        for (int y = 3; y >= -4; --y)
            for (int x = 0; x < BubbleBoard::kColumns; ++x) {
                const bool shortCell = (y % 2 != 0) && x == BubbleBoard::kColumns - 1;  // odd rows are shifted
                const bool isFree = c.free && (*c.free == Cell{x, y});
                if ((x == 5 && y == 0) || shortCell || isFree) continue;
                entries.push_back({x, y, kBlue, 0, -1});
            }
        MapData md = Level(std::move(entries));
        md.canon[0] = {0, 1, kRed};
        if (board) world().Destroy(&board->gameObject());
        world().Step();
        BubbleBoard& b = Build(std::move(md));
        ASSERT_EQ(b.lengthY, 8);
        CannonBubbleManager* cannon = CannonIn(b, 5, 0);
        ASSERT_NE(cannon, nullptr);

        const std::size_t before = b._bubbleList.size();
        const std::size_t objects = BubbleObjects(world());
        cannon->Randomchance();

        EXPECT_EQ(cannon->count, 0);
        const std::vector<Bubble*> added = Added(b, before);
        if (!c.free) {
            EXPECT_TRUE(added.empty());
            EXPECT_EQ(BubbleObjects(world()), objects) << "no bubble is made for a shot that has nowhere to go";
        } else {
            ASSERT_EQ(added.size(), 1u);
            EXPECT_EQ(CellOf(*added[0]), *c.free);
        }
    }
}

// --- the shot ----------------------------------------------------------------------

// The new bubble is a board bubble at once (cell, array, links, list) and
// slides from the cannon to its cell in 0.2 s; the cannon plays its shot.
TEST_F(CannonTest, ShotIsOnTheBoardAtOnceAndSlidesFromTheCannon) {
    MapData md = Level({{4, 2, kBlue, 0, -1}, {5, 2, kCannon, 0, -1}});
    md.canon[0] = {0, 1, 3, 69};
    BubbleBoard& b = Build(std::move(md));
    CannonBubbleManager* cannon = CannonIn(b, 5, 2);
    ASSERT_NE(cannon, nullptr);
    auto& shot = cannon->gameObject().AddComponent<engine::Animator>();
    shot.AddState("Idle", 1.0f, true);
    shot.AddState("CannonShot", 0.5f);
    shot.setEnabled(false);
    cannon->anim = &shot;
    const engine::Vector3 muzzle = cannon->transform().position();

    cannon->Randomchance();

    // Left is taken; upper-left (4, 3) is above the top row (2): upper-right neither.
    // The right cell (6, 2) is the first free one.
    Bubble* fired = b._bubbleList.back();
    EXPECT_EQ(CellOf(*fired), (Cell{6, 2}));
    EXPECT_TRUE(fired->ID == 3 || fired->ID == 69) << fired->ID;
    EXPECT_EQ(fired->gameplayController, controller);
    EXPECT_EQ(fired->transform().parent(), &b.transform());
    EXPECT_EQ(LinkCells(*fired), (std::vector<std::array<int, 2>>{{5, 2}}));
    // It leaves from the cannon: at most one frame's slide (a twelfth of a
    // cell pitch) away from it.
    const engine::Vector3 start = fired->transform().position();
    EXPECT_LT(std::hypot(start.x - muzzle.x, start.y - muzzle.y), 0.05f);
    EXPECT_TRUE(shot.enabled());
    EXPECT_TRUE(shot.IsInState("CannonShot"));
    EXPECT_NEAR(cannon->transform().parent()->eulerAngles().z, 0.0f, 1e-3f);

    world().Steps(6);
    EXPECT_TRUE(fired->isMoving) << "still sliding after 0.1 s";
    world().Steps(9);
    EXPECT_FALSE(fired->isMoving);
    const engine::Vector3 at = fired->transform().localPosition();
    const engine::Vector3 cell = b.IndexToPosition(6, 2);
    EXPECT_NEAR(at.x, cell.x, 1e-4f);
    EXPECT_NEAR(at.y, cell.y, 1e-4f);
    EXPECT_FALSE(fired->markedToKill);
}

// A cell below the last array row makes the board grow by two rows; what
// was stored stays where it was.
TEST_F(CannonTest, ShotBelowTheLastRowGrowsTheArray) {
    BubbleBoard& b = Build(Level({{0, 1, kBlue, 0, -1}, {5, 1, kCannon, 0, -1}, {3, -4, kRed, 0, -1}}));
    ASSERT_EQ(b.lengthY, 6);
    Bubble* low = b.BubbleAt(3, -4);
    Bubble* top = b.BubbleAt(0, 1);
    CannonBubbleManager* cannon = CannonIn(b, 5, 1);
    ASSERT_NE(cannon, nullptr);

    Bubble* fired = cannon->CreateBubbleCannonShot(kRed, 3, -5);

    ASSERT_NE(fired, nullptr);
    EXPECT_EQ(b.lengthY, 8);
    EXPECT_EQ(b._bubblesArray.size(), 8u);
    EXPECT_EQ(b.BubbleAt(3, -5), fired);
    EXPECT_EQ(b.BubbleAt(3, -4), low);
    EXPECT_EQ(b.BubbleAt(0, 1), top);
    EXPECT_EQ(b.BubbleAt(5, 1)->ShowingPart, &cannon->gameObject());
    // Row -5 is shifted: its upper neighbours are (3, -4) and (4, -4).
    EXPECT_EQ(LinkCells(*fired), (std::vector<std::array<int, 2>>{{3, -4}}));
    EXPECT_EQ(LinkCells(*low).back(), (std::array<int, 2>{3, -5}));
}

// A cannon fed a cell the board does not take leaves nothing behind.
TEST_F(CannonTest, CellOffTheGridIsRefusedWithoutAStrayBubble) {
    BubbleBoard& b = Build(Level({{0, 1, kBlue, 0, -1}, {5, 1, kCannon, 0, -1}}));
    CannonBubbleManager* cannon = CannonIn(b, 5, 1);
    ASSERT_NE(cannon, nullptr);
    const std::size_t before = b._bubbleList.size();

    EXPECT_EQ(cannon->CreateBubbleCannonShot(kRed, 12, 1), nullptr);
    world().Step();

    EXPECT_EQ(b._bubbleList.size(), before);
    EXPECT_EQ(BubbleObjects(world()), before);
}

// A cannon the level gives no colour does not fire (there is nothing to draw from).
TEST_F(CannonTest, CannonWithoutColoursDoesNotFire) {
    BubbleBoard& b = Build(Level({{0, 1, kBlue, 0, -1}, {5, 1, kCannon, 0, -1}}));
    CannonBubbleManager* cannon = CannonIn(b, 5, 1);
    ASSERT_NE(cannon, nullptr);
    cannon->freq = 1;
    ASSERT_TRUE(cannon->randomrange.empty());
    const std::size_t before = b._bubbleList.size();

    cannon->Randomchance();

    EXPECT_EQ(b._bubbleList.size(), before);
    EXPECT_EQ(cannon->count, 0);
    EXPECT_TRUE(engine::Log::Contains("Cannon at (5, 1) has no colour to fire"));
}

}  // namespace
