/*
 * Plays the board's burst visuals in a running level and checks which sprites stand on which cells
 * at given moments. Effects are called directly or started as routines, then RunTo advances the
 * scene to a time measured from a noted start, and the tests count objects by name or map them
 * back to cells. Many times come in pairs just before and just after an expected change. Sprites
 * are pooled, so position, angle, state and parent have to be set anew on each use. Some tests
 * call SetUp again to get a fresh scene, after which times and pointers taken earlier no longer
 * apply.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/IEffectPlayer.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "play/BirdFly.h"
#include "tests/play/LanternScene.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kSprite = "Effect/Sprite";

::testing::AssertionResult Near(Vector3 a, Vector3 b) {
    if (std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// The effect player of a level whose board is built (no play needed).
class EffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        lanterns.reset();  // one scene at a time: each resets the shared statics
        lanterns = std::make_unique<LanternScene>();
        // The board is fetched after the game has started, since that is what builds it.
        lanterns->scene->StartGame();
        fx = lanterns->fx;
        board = lanterns->scene->board();
        ASSERT_NE(board, nullptr);
        parent = &board->transform();
    }
    void TearDown() override { lanterns.reset(); }

    double Now() const { return lanterns->scene->world().time().time; }
    // Runs to a moment counted from a noted start, not for a duration, so repeated calls add up no
    // error. The slack of 1e-9 keeps rounding from costing an extra step. A moment that has
    // already passed takes no step.
    void RunTo(double since, double seconds) {
        while (Now() - since < seconds - 1e-9) lanterns->scene->Step();
    }
    std::vector<GameObject*> Shown(const std::string& name) const { return lanterns->scene->ObjectsNamed(name); }
    // The cells the power sprites now stand on.
    std::set<std::pair<int, int>> Cells() const {
        // The grid reaches well beyond the board so that sprites past the walls are found as well.
        // A sprite between two cells is left out, and two on the same cell count once, which is
        // why the tests also compare the plain number of sprites.
        std::vector<std::pair<std::pair<int, int>, Vector3>> grid;
        for (int y = -8; y <= 12; ++y)
            for (int x = -12; x <= 24; ++x) grid.push_back({{x, y}, fx->CellPosition(x, y)});
        std::set<std::pair<int, int>> out;
        for (GameObject* o : Shown(kSprite)) {
            const Vector3 p = o->transform().position();
            for (const auto& [cell, at] : grid)
                if (std::fabs(p.x - at.x) < 1e-3f && std::fabs(p.y - at.y) < 1e-3f) out.insert(cell);
        }
        return out;
    }
    static std::string State(GameObject* o) { return o->GetComponent<engine::Animator>()->currentState(); }

    std::unique_ptr<LanternScene> lanterns;
    Effect* fx = nullptr;
    BubbleBoard* board = nullptr;
    engine::Transform* parent = nullptr;
};

}  // namespace

TEST_F(EffectTest, RegistersItselfAsTheEffectPlayer) {
    EXPECT_EQ(Effect::instance, fx);
    EXPECT_EQ(IEffectPlayer::current, fx);
    lanterns->scene->world().Destroy(&fx->gameObject());
    // Both static pointers must be cleared when the object goes; otherwise callers would keep
    // using a destroyed player.
    lanterns->scene->Step();
    EXPECT_EQ(Effect::instance, nullptr);
    EXPECT_EQ(IEffectPlayer::current, nullptr);
}

TEST_F(EffectTest, FireBallIsPooledAndComesBackAfterItsTime) {
    const double t0 = Now();
    GameObject* ball = fx->CreateFireBall(4, 2, -90, parent);
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(Near(ball->transform().position(), board->transform().TransformPoint(board->IndexToPosition(4, 2))));
    EXPECT_EQ(ball->transform().parent(), parent);
    EXPECT_FLOAT_EQ(ball->transform().localEulerAngles().z, -90.0f);
    EXPECT_EQ(ball->GetComponent<engine::SpriteRenderer>()->sortingOrder, 2);
    EXPECT_EQ(State(ball), "FireActive");

    // The two moments enclose the ball's life of 0.9 s.
    RunTo(t0, 0.85);
    EXPECT_TRUE(ball->activeSelf());
    RunTo(t0, 0.95);
    EXPECT_FALSE(ball->activeSelf());
    // At the end of its time the ball is switched off and put into the pool, not destroyed.
    ASSERT_EQ(fx->EffectBubbles.size(), 1u);
    EXPECT_EQ(fx->EffectBubbles.front(), ball);

    GameObject* again = fx->CreateEarthBall(1, 1, parent, 1);
    EXPECT_EQ(again, ball) << "the pool's first sprite is used again";
    EXPECT_TRUE(fx->EffectBubbles.empty());
    EXPECT_EQ(State(again), "EarthActive");
    // The fire ball had left the sprite at -90 degrees, so the next use has to reset the angle.
    EXPECT_FLOAT_EQ(again->transform().localEulerAngles().z, 0.0f);
}

TEST_F(EffectTest, FireRingsSpreadTwoCellsOutOnEvenAndOddRows) {
    struct Case {
        int x, y;
        std::set<std::pair<int, int>> ring1;
    };
    // Rows are shifted by half a cell, so the neighbours above and below depend on the row. For x
    // = 5 they are columns 4 and 5 on the even row 2, but 5 and 6 on the odd row 3.
    const Case cases[] = {{5, 2, {{4, 2}, {4, 3}, {5, 3}, {6, 2}, {5, 1}, {4, 1}}},
                          {5, 3, {{4, 3}, {5, 4}, {6, 4}, {6, 3}, {6, 2}, {5, 2}}}};
    for (const Case& k : cases) {
        SetUp();
        const double t0 = Now();
        fx->StartRoutine(fx->ActiveFire(k.x, k.y, parent));
        // A routine runs up to its first wait as soon as it is started, so the centre is there
        // before any step.
        EXPECT_EQ(Cells(), (std::set<std::pair<int, int>>{{k.x, k.y}}));
        // The rings follow 0.15 s apart, and 0.16 is just past the first one.
        RunTo(t0, 0.16);
        std::set<std::pair<int, int>> ring = Cells();
        ring.erase({k.x, k.y});
        EXPECT_EQ(ring, k.ring1) << "row " << k.y;
        RunTo(t0, 0.31);
        // 1 centre, 6 cells in the first ring and 12 in the second make 19.
        EXPECT_EQ(Shown(kSprite).size(), 19u);
        // On the board's own grid: the centre, six cells one pitch away, six
        // at the inner and six at the outer corners of the second ring.
        const Vector3 centre = fx->CellPosition(k.x, k.y);
        const float r = Bubble::BUBBLE_RADIUS;
        int byRing[4] = {};
        for (const auto& [cx, cy] : Cells()) {
            const float d = Vector3::Distance(fx->CellPosition(cx, cy), centre);
            // The limits lie between the possible distances: 1 pitch for the first ring, about
            // 1.73 and exactly 2 for the inner and outer cells of the second. Anything else gives
            // -1 and fails.
            const int ring = d < 0.1f * r ? 0 : d < 1.2f * r ? 1 : d < 1.85f * r ? 2 : d < 2.1f * r ? 3 : -1;
            ASSERT_GE(ring, 0) << "cell (" << cx << ", " << cy << ") is " << d / r << " pitches away";
            ++byRing[ring];
        }
        EXPECT_EQ(byRing[0], 1);
        EXPECT_EQ(byRing[1], 6);
        EXPECT_EQ(byRing[2], 6);
        EXPECT_EQ(byRing[3], 6);
        // The last ring came at about 0.30 s, so 1.21 s is just past the end of its 0.9 s.
        RunTo(t0, 0.31 + 0.9);
        EXPECT_TRUE(Shown(kSprite).empty()) << "every fire ball is gone 0.9 s after it came";
        TearDown();
    }
}

TEST_F(EffectTest, SweepsRunColumnByColumn) {
    const double t0 = Now();
    engine::Transform* bubble = &lanterns->scene->boardBubbles().front()->transform();
    // The sweep runs from column 11 down to column 0 over the rows 1 to 3.
    fx->StartRoutine(fx->ActiveWaterCombineEffect(bubble, 11, 0, 1, 3, 1));
    std::vector<GameObject*> first = Shown(kSprite);
    ASSERT_EQ(first.size(), 3u) << "one sprite per row";
    for (GameObject* o : first) {
        EXPECT_EQ(State(o), "WaterExplore");
        EXPECT_EQ(o->transform().parent(), bubble->parent()) << "under the bubble's parent";
    }
    EXPECT_EQ(Cells(), (std::set<std::pair<int, int>>{{11, 1}, {11, 2}, {11, 3}}));
    RunTo(t0, 0.16);
    EXPECT_EQ(Shown(kSprite).size(), 6u);
    EXPECT_TRUE(Cells().count({10, 2}));
    // From column 11 to column 0 there are 11 moves of 0.15 s each, 1.65 s in all.
    RunTo(t0, 11 * 0.15 + 0.01);
    EXPECT_TRUE(Cells().count({0, 3})) << "all the way to the wall";
    RunTo(t0, 1.45);
    EXPECT_FALSE(Cells().count({11, 1})) << "a water sprite stays 1.4 s";

    SetUp();
    const double t1 = Now();
    // The old scene is gone, so the bubble has to be fetched again from the new one.
    bubble = &lanterns->scene->boardBubbles().front()->transform();
    fx->StartRoutine(fx->ActiveFireCombineEffect(bubble, 0, 11, 2, 2));
    ASSERT_EQ(Shown(kSprite).size(), 1u);
    EXPECT_EQ(State(Shown(kSprite)[0]), "FireActive");
    EXPECT_FLOAT_EQ(Shown(kSprite)[0]->transform().localEulerAngles().z, 270.0f) << "leaning the way it runs";
    // A column comes every 0.15 s, so columns 0 to 6 are out at 0.95 s.
    RunTo(t1, 0.95);
    EXPECT_EQ(Shown(kSprite).size(), 7u);
    // At 1.02 s column 0 has ended, while column 7 is not due until 1.05 s.
    RunTo(t1, 1.02);
    EXPECT_EQ(Shown(kSprite).size(), 6u) << "a fire sprite stays 1 s";
}

TEST_F(EffectTest, SunBallsStopAtTheWallsAndEarthBallsDoNot) {
    // Kind 3 is refused outside the board and gives a null pointer, so callers must check the
    // result. Kind 2 is made at the same cell -1 without complaint.
    EXPECT_EQ(fx->CreateEarthBall(-1, 2, parent, 3), nullptr);
    EXPECT_EQ(fx->CreateEarthBall(13, 2, parent, 3), nullptr);
    GameObject* sun = fx->CreateEarthBall(11, 2, parent, 3);
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(State(sun), "SunExplore");
    EXPECT_EQ(sun->GetComponent<engine::SpriteRenderer>()->sortingOrder, 2);
    GameObject* earth = fx->CreateEarthBall(-1, 2, parent, 2);
    ASSERT_NE(earth, nullptr);
    EXPECT_EQ(State(earth), "EarthActive");

    SetUp();
    fx->ActiveEarth(5, 2, parent);
    // The centre and its six neighbours; the stronger form adds the second ring of 12 to make 19.
    EXPECT_EQ(Shown(kSprite).size(), 7u);
    SetUp();
    fx->ActiveEarthFire(5, 2, parent);
    EXPECT_EQ(Shown(kSprite).size(), 19u);
    // No step has been taken since the burst, so this is still its starting time.
    const double t0 = Now();
    RunTo(t0, 1.45);
    EXPECT_EQ(Shown(kSprite).size(), 19u);
    RunTo(t0, 1.55);
    EXPECT_TRUE(Shown(kSprite).empty());
}

TEST_F(EffectTest, SunBurstChargesThenRunsSidewaysToTheWalls) {
    const double t0 = Now();
    fx->StartRoutine(fx->ActiveEarthRun(5, 4, parent));
    ASSERT_EQ(Shown("Effect/CombineFirst").size(), 1u);
    EXPECT_EQ(Shown("Effect/CombineFirst")[0]->GetComponent<engine::SpriteRenderer>()->sortingOrder, 2);
    // The charge lasts about 0.85 s. These two moments enclose its end, when the first sprite
    // appears in the centre.
    RunTo(t0, 0.82);
    EXPECT_TRUE(Shown(kSprite).empty());
    RunTo(t0, 0.86);
    EXPECT_EQ(Cells(), (std::set<std::pair<int, int>>{{5, 4}}));
    RunTo(t0, 1.01);
    EXPECT_EQ(Shown(kSprite).size(), 7u);
    EXPECT_TRUE(Shown("Effect/CombineFirst").empty());
    RunTo(t0, 1.16);
    EXPECT_EQ(Shown(kSprite).size(), 19u);
    RunTo(t0, 1.31);
    // One more ring distance adds 18 sprites to the 19, which makes 37. From column 5, three cells
    // out are the columns 2 and 8.
    EXPECT_EQ(Shown(kSprite).size(), 19u + 18u) << "three out: 14 cells and the 4 between them";
    EXPECT_TRUE(Cells().count({2, 4}) && Cells().count({8, 4}));
    RunTo(t0, 2.51);
    const std::set<std::pair<int, int>> cells = Cells();
    EXPECT_TRUE(cells.count({0, 4}) && cells.count({11, 4})) << "it reaches both walls";
    for (GameObject* o : Shown(kSprite)) {
        EXPECT_EQ(State(o), "SunExplore");
        // Measured in the board's own space, so the limits hold wherever the board stands: 0 on
        // the left and 12 cell widths on the right.
        const float local = board->transform().InverseTransformPoint(o->transform().position()).x;
        EXPECT_GE(local, -1e-3f);
        EXPECT_LE(local, 12 * Bubble::BUBBLE_RADIUS + 1e-3f);
    }
}

TEST_F(EffectTest, LeafBurstsAreKeptPerTypeAndUsedAgain) {
    const double t0 = Now();
    GameObject* leaf = fx->BreakLeafBubble({1.0f, 2.0f, 0.0f}, 1);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->name(), "Effect/Tree3Green");
    // The burst sets its own depth; the z of 0 passed in is not kept.
    EXPECT_FLOAT_EQ(leaf->transform().position().z, -3.0f);
    RunTo(t0, 1.95);
    EXPECT_TRUE(leaf->activeSelf());
    RunTo(t0, 2.05);
    EXPECT_FALSE(leaf->activeSelf());
    // The finished burst is kept in the field for its type, so the next call for type 1 gets the
    // same object.
    EXPECT_EQ(fx->Tree3Green, leaf);
    EXPECT_EQ(fx->BreakLeafBubble({0.0f, 0.0f, 0.0f}, 1), leaf) << "the kept burst comes back";

    const double t1 = Now();
    GameObject* odd = fx->BreakLeafBubble({0.0f, 0.0f, 0.0f}, 7);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->name(), "Effect/Tree1Green") << "an unknown type looks like type 0";
    RunTo(t1, 2.1);
    EXPECT_EQ(fx->Tree1Green, nullptr) << "and is never kept";
    EXPECT_TRUE(Shown("Effect/Tree1Green").empty());
}

TEST_F(EffectTest, BirdsFlyOffAndAreGoneOnceTheirFlightIsOver) {
    fx->CreateBird();
    BirdFly* lead = BirdFly::instance;
    ASSERT_NE(lead, nullptr);
    fx->CreateBird();
    EXPECT_EQ(BirdFly::instance, lead) << "one flock at a time";
    std::vector<GameObject*> flock{&lead->gameObject()};
    for (GameObject* b : lead->otherBirds) flock.push_back(b);
    // Copied before takeoff, because the bird's own position changes during the flight.
    const Vector3 perch = flock[1]->transform().position();

    const double t0 = Now();
    fx->EnableBird();
    for (GameObject* b : flock) EXPECT_TRUE(b->GetComponent<engine::Animator>()->GetBool("fly"));
    // Called right after takeoff, yet the flock must stay until the flight time is over: the call
    // only starts the wait.
    fx->DisableBird();
    RunTo(t0, 1.0);
    EXPECT_GT(flock[1]->transform().position().y, perch.y + 1.0f) << "on its way up";
    RunTo(t0, Effect::BIRD_FLY_TIME - 0.05);
    EXPECT_NE(BirdFly::instance, nullptr);
    RunTo(t0, Effect::BIRD_FLY_TIME + 0.05);
    EXPECT_EQ(BirdFly::instance, nullptr);
    for (const char* name : {"Effect/Bird2", "Effect/Bird3", "Effect/Birds0", "Effect/Birds1"})
        EXPECT_TRUE(Shown(name).empty()) << name;
}

TEST_F(EffectTest, PoweredBurstsPlayTheirVisualsThroughTheBubble) {
    struct Case {
        int effectID;
        const char* sound;
        std::size_t spritesAtOnce;
    };
    // Fire: the centre ball; water: one sprite on each side of the row; sun:
    // the earth balls of the neighbours.
    const Case cases[] = {{1, "fire", 1}, {2, "water", 2}, {8, "sun", 7}, {9, "sun", 19}};
    for (const Case& k : cases) {
        // A new scene for each case, so that sprites and sounds of the previous burst are not
        // counted.
        SetUp();
        Bubble* b = lanterns->scene->boardBubbles().front();
        b->effectID = k.effectID;
        b->StartRoutine(b->Kill(Vector3::zero(), 1));
        // Counted without a step in between, so these are the sprites made before the routine's
        // first wait.
        EXPECT_EQ(Shown(kSprite).size(), k.spritesAtOnce) << k.effectID;
        const auto sounds = lanterns->scene->Sounds();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), k.sound), sounds.end()) << k.effectID;
        TearDown();
    }
}

TEST_F(EffectTest, FourPowerBurstPlaysTheDragonTheCrystalTheBirdsAndTheSweeps) {
    Bubble* b = lanterns->scene->boardBubbles().front();
    // The flock is made beforehand; the burst then makes it fly.
    fx->CreateBird();
    b->effectID = 15;
    const double t0 = Now();
    b->StartRoutine(b->Kill(Vector3::zero(), 1));
    EXPECT_FALSE(b->ShowingPart->activeSelf());
    EXPECT_EQ(Shown("Effect/DragonBurst").size(), 1u);
    // The moments follow the burst's timetable: rays at about 0.3 s, birds at about 0.5 s and the
    // sweeps from about 1.1 s.
    RunTo(t0, 0.25);
    EXPECT_TRUE(Shown("Ray").empty());
    RunTo(t0, 0.35);
    EXPECT_EQ(Shown("Ray").size(), 6u) << "the crystal's rays";
    RunTo(t0, 0.55);
    ASSERT_NE(BirdFly::instance, nullptr);
    EXPECT_TRUE(BirdFly::instance->GetComponent<engine::Animator>()->GetBool("fly"));
    EXPECT_TRUE(Shown(kSprite).empty());
    RunTo(t0, 1.15);
    // The fire sweep starts at the left wall and the water sweep at the
    // right one, over nine rows each.
    EXPECT_EQ(Shown(kSprite).size(), 18u);
    RunTo(t0, 1.55);
    EXPECT_TRUE(Shown("Effect/DragonBurst").empty());
    EXPECT_TRUE(Shown("Ray").empty());
    // The flight begins at about 0.5 s, so the flock is gone one flight time after that.
    RunTo(t0, 0.5 + Effect::BIRD_FLY_TIME + 0.05);
    EXPECT_EQ(BirdFly::instance, nullptr);
    // The sweeps start at 1.1 s, reach the far wall after 11 * 0.15 s, and the last water sprites
    // stay another 1.4 s; 0.05 s is slack.
    RunTo(t0, 1.1 + 11 * 0.15 + 1.45);
    EXPECT_TRUE(Shown(kSprite).empty());
}
