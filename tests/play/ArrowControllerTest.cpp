/*
 * Checks which dots of the aiming line show, and where the line mirrors off a wall or is deflected
 * by a bumper. The scene class is used directly as the fixture: a test turns the line, recomputes
 * it with UpdateArrow and compares the indices of the visible dots. A second segment of dots
 * starts at the wall or at the deflection, with needExtend telling 1 for a wall from 2 for a
 * bumper. The deflection is also left in the static punchPosition and anglee, which have to be
 * cleared again by a recompute without a bumper.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AimScene.h"
#include "engine/SpriteRenderer.h"
#include "play/ArrowController.h"

using engine::Vector3;

namespace {

// Both ends are included, and a start that is even is simply passed over.
std::vector<int> Odd(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        if (i % 2 == 1) out.push_back(i);
    return out;
}
// Counts in twos from the start without testing it, so the start itself must be even.
std::vector<int> Even(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; i += 2) out.push_back(i);
    return out;
}

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-4f) {
    // Depth is not compared; two points that differ only in z count as equal.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

using ArrowControllerTest = AimScene;

}  // namespace

TEST_F(ArrowControllerTest, DotsMadeAlongTheLineFromItsThirdSlot) {
    // The first two slots of the line stay empty, so dot i sits at 0.2 * (i + 3): dot 0 at 0.6 and
    // dot 1 at 0.8.
    ASSERT_EQ(line->ArrowParts.size(), static_cast<std::size_t>(line->lengthNormal - 2));
    EXPECT_FLOAT_EQ(line->ArrowParts.front()->transform().localPosition().x, 0.6f);
    EXPECT_FLOAT_EQ(line->ArrowParts[1]->transform().localPosition().x, 0.8f);
    // Level 10 is past LimitLevel: the long reflected segment.
    EXPECT_EQ(line->lengthExtend, 20);
    ASSERT_EQ(line->extenderParts.size(), 20u);
    // The second segment has no gap at its start: dot i sits at 0.2 * i, so dot 3 is at 0.6.
    EXPECT_FLOAT_EQ(line->extenderParts[3]->transform().localPosition().x, 0.6f);
}

TEST_F(ArrowControllerTest, OnlyOddDotsShowOnAnOpenField) {
    Aim(*line, 90);
    line->UpdateArrow(false);
    // The index of the last dot, so that the comparison follows the length of the line.
    const int last = static_cast<int>(line->ArrowParts.size()) - 1;
    EXPECT_EQ(Shown(line->ArrowParts), Odd(0, last));
    EXPECT_FALSE(line->extender->activeSelf());
    EXPECT_EQ(ArrowController::punchPosition, Vector3::zero());
}

TEST_F(ArrowControllerTest, LineEndsBeforeTheFirstBubbleInItsWay) {
    // Dot 11 (2.8 from the launcher) is the first within reach of the bubble.
    Place(1, Along(90, 3.0f));
    Aim(*line, 90);
    line->UpdateArrow(false);
    // The line ends before dot 11, and as only odd dots show, 9 is the last one visible.
    EXPECT_EQ(Shown(line->ArrowParts), Odd(0, 10));
    EXPECT_FALSE(line->extender->activeSelf());
}

// At 60 degrees dot 17 (4.0 out, x = 2.0) is the first past the right wall
// margin of 2.2 - R/2.
struct WallCase {
    // The level decides how many dots the second segment gets, while powerUp decides how many of
    // them may show.
    int level;
    bool powerUp;
    std::vector<int> shownOnExtender;
};

class ArrowWallTest : public AimScene, public ::testing::WithParamInterface<WallCase> {};

TEST_P(ArrowWallTest, MirrorsOffTheWallWithTheSegmentLengthOfTheLevel) {
    GlobalData::SetCurrentLevel(GetParam().level);
    // The scene has already made dots for its own level, so they are made again once the level is
    // set. In the reverse order the length would belong to the old level.
    line->CreateDots();
    Aim(*line, 60);
    line->UpdateArrow(GetParam().powerUp);

    EXPECT_EQ(Shown(line->ArrowParts), Odd(0, 16));
    EXPECT_EQ(line->needExtend, 1);
    ASSERT_TRUE(line->extender->activeSelf());
    // The segment starts on the margin itself, not at dot 17's x of 2.0; only the height is taken
    // from that dot.
    const Vector3 wallPoint{2.2f - R / 2, line->ArrowParts[17]->transform().position().y};
    EXPECT_TRUE(Near(line->extender->transform().position(), wallPoint));
    // Mirroring at a side wall turns an angle a into 180 - a, so 60 becomes 120.
    EXPECT_NEAR(line->extender->transform().eulerAngles().z, 120.0f, 1e-3f);
    EXPECT_EQ(Shown(line->extenderParts), GetParam().shownOnExtender);
    EXPECT_EQ(ArrowController::punchPosition, Vector3::zero());
}

INSTANTIATE_TEST_SUITE_P(Segments, ArrowWallTest,
                         ::testing::Values(WallCase{10, false, {0, 2, 4}},   // three dots without the upgrade
                                           WallCase{10, true, Even(0, 18)},  // ten with it
                                           WallCase{4, false, {0, 2, 4}},    // LimitLevel itself is long
                                           WallCase{3, false, {0}},          // below LimitLevel: one dot
                                           WallCase{3, true, {0}}));

TEST_F(ArrowControllerTest, ReflectedSegmentStopsAtABubbleAndRunsThroughABumper) {
    Aim(*line, 60);
    // The first pass runs on an open field to lay out the second segment, which gives the point
    // where the bubble is placed next.
    line->UpdateArrow(true);
    const Vector3 onSegment = line->extenderParts[8]->transform().position();

    // A plain bubble there: dot 7 already touches it, so the even dots up to 6 stay.
    Bubble* plain = Place(2, onSegment);
    line->UpdateArrow(true);
    EXPECT_EQ(Shown(line->extenderParts), (std::vector<int>{0, 2, 4, 6}));

    // Changing the ID in place turns the same bubble into a bumper, so nothing but its kind
    // differs between the two results.
    plain->ID = 22;
    line->UpdateArrow(true);
    EXPECT_EQ(Shown(line->extenderParts), Even(0, 18));
}

struct BumperCase {
    int id;
    float aim;
    float deflected;
};

class ArrowBumperTest : public AimScene, public ::testing::WithParamInterface<BumperCase> {};

TEST_P(ArrowBumperTest, DeflectionIsShownAndHandedToTheNextShot) {
    const BumperCase& c = GetParam();
    // Dot 11 is the first to meet the bumper; the deflection starts at dot 9.
    Place(c.id, Along(c.aim, 3.0f));
    Aim(*line, c.aim);
    line->UpdateArrow(false);

    EXPECT_EQ(line->needExtend, 2);
    EXPECT_EQ(Shown(line->ArrowParts), Odd(0, 9));
    // Dot 9 is two before the one that meets the bumper and sits 0.2 * 12 = 2.4 out.
    const Vector3 h = line->ArrowParts[9]->transform().position();
    EXPECT_TRUE(Near(ArrowController::punchPosition, h));
    EXPECT_NEAR(ArrowController::anglee, c.deflected, 1e-3f);
    EXPECT_TRUE(Near(line->extender->transform().position(), h));
    // The angle has to come back with its sign: -60 must not turn into 300.
    EXPECT_NEAR(line->extender->transform().eulerAngles().z, c.deflected, 1e-3f);

    // The next recompute without the bumper takes the deflection back.
    board->_bubbleList.clear();
    line->UpdateArrow(false);
    EXPECT_NE(line->needExtend, 2);
    EXPECT_EQ(ArrowController::punchPosition, Vector3::zero());
}

// Angled bumpers send the line off in a fixed direction: 150, 180 or 0 here. Flat ones mirror the
// angle downwards, so 60 becomes -60 and 120 becomes -120.
INSTANTIATE_TEST_SUITE_P(Bumpers, ArrowBumperTest,
                         ::testing::Values(BumperCase{29, 90, 150},  // angled, straight up
                                           BumperCase{43, 60, 180},  // angled, from the right
                                           BumperCase{33, 120, 0},   // angled, from the left
                                           BumperCase{22, 60, -60},  // flat
                                           BumperCase{41, 120, -120}));

TEST_F(ArrowControllerTest, BumperAtTheFirstDotDeflectsFromTheLineItself) {
    // No dot two back: the deflection starts where that dot would be, 0.2 out.
    Place(30, Along(90, 0.6f));
    Aim(*line, 90);
    line->UpdateArrow(false);
    EXPECT_TRUE(Near(ArrowController::punchPosition, Along(90, 0.2f)));
    EXPECT_NEAR(ArrowController::anglee, 150.0f, 1e-3f);
    EXPECT_TRUE(Shown(line->ArrowParts).empty());
}

TEST(ArrowDotColor, SpriteIndexByKindAndPower) {
    struct Case {
        int id, effectID, index;
    };
    // Without a power the colours 0 to 3 keep their own index, and a power turns them into 4. 69
    // gives 6 with or without a power, 70 gives 5, and the remaining kinds, -1 included, fall back
    // to 4.
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {3, 1, 4}, {0, 8, 4},
                          {69, 0, 6}, {69, 2, 6}, {70, 0, 5}, {27, 0, 4}, {16, 0, 4}, {-1, 0, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(ArrowController::DotColorIndex(c.id, c.effectID), c.index) << c.id << "/" << c.effectID;
}

TEST_F(ArrowControllerTest, DotColourPaintsBothSegmentsAndSkipsAnUnchangedPlainColour) {
    line->UpdateDotColor(2, 0);
    EXPECT_EQ(line->currentID, 2);
    for (auto* dots : {&line->ArrowParts, &line->extenderParts})
        for (engine::SpriteRenderer* dot : *dots) ASSERT_EQ(dot->sprite, "aim_dot_yellow");

    // The false sprite name works as a marker: it survives when the second call skips the painting
    // and would be overwritten otherwise.
    line->ArrowParts[0]->sprite = "marked";
    line->UpdateDotColor(2, 0);
    EXPECT_EQ(line->ArrowParts[0]->sprite, "marked");

    // A power always repaints.
    line->UpdateDotColor(2, 8);
    // currentID holds the colour index that was painted, not the bubble's ID: ID 2 with a power is
    // stored as 4.
    EXPECT_EQ(line->currentID, 4);
    EXPECT_EQ(line->ArrowParts[0]->sprite, "aim_dot_white");
    EXPECT_EQ(line->extenderParts.back()->sprite, "aim_dot_white");
}

TEST_F(ArrowControllerTest, HidingTheLineHidesTheReflectedSegmentToo) {
    Aim(*line, 60);
    line->UpdateArrow(false);
    ASSERT_TRUE(line->extender->activeInHierarchy());
    line->SetHighlightVisible(false);
    EXPECT_FALSE(line->partsContainer->activeSelf());
    // The second segment vanishes through its parent, so showing the line brings it back without
    // another UpdateArrow.
    EXPECT_FALSE(line->extender->activeInHierarchy());
    line->SetHighlightVisible(true);
    EXPECT_TRUE(line->extender->activeInHierarchy());
}

TEST_F(ArrowControllerTest, LineMovesOntoItsStartPointWhenItStarts) {
    // Moved away before the first step, because it is in that step that the line starts and takes
    // its position.
    line->transform().setPosition({1, 1, 0});
    world().Step();
    EXPECT_TRUE(Near(line->transform().position(), kLaunch));
}
