#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "board/MovingQueue.h"

using engine::Vector3;

namespace {

constexpr float kStep = 1.f / 60;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// One mover in a world that has already run a frame, so a tween started from
// the test sees a real frame time on its first step, as it would when a
// component starts it from its Update.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() : object(world.CreateObject("mover")), mover(object.AddComponent<MovingQueue>()) { world.Step(); }

    Vector3 pos() const { return object.transform().position(); }

    engine::World world;
    engine::GameObject& object;
    MovingQueue& mover;
};

// Awaits a mover's tween the way a bubble does, and a plain-transform tween
// the way the controller does, noting the frame each one ended on.
class Awaiter : public engine::Component {
public:
    MovingQueue* mover = nullptr;
    engine::Transform* plain = nullptr;
    std::uint64_t moverDone = 0, plainDone = 0;

    engine::Routine Run() {
        co_await mover->tweenTo({1, 0, 0}, 0.2f);
        moverDone = world().frameCount();
        co_await MovingQueue::Arc(plain, {0, 1, 0}, 0.2f, {}, false);
        plainDone = world().frameCount();
    }
};

}  // namespace

TEST(ArcPosition, StartsAtStartPeaksMidwayEndsAtDestination) {
    const Vector3 s{0, 0, 0}, d{2, 0, 0}, arc{0, 2.5f, 0};
    struct Case {
        float duration, t;
        Vector3 expected;
    };
    const Case cases[] = {
        {0.2f, 0.0f, {0, 0, 0}},
        // A short move only bows out by duration / 2 of its arc.
        {0.2f, 0.1f, {1, 0.25f, 0}},
        {0.2f, 0.2f, {2, 0, 0}},
        {0.2f, 0.05f, {0.5f, 0.125f, 0}},
        // From two seconds on, the arc peaks at the full vector.
        {4.0f, 2.0f, {1, 2.5f, 0}},
        {4.0f, 4.0f, {2, 0, 0}},
        // Past the end the straight part stays on the destination.
        {0.2f, 0.3f, {2, 0.25f, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(MovingQueue::ArcPosition(s, d, c.duration, arc, c.t), c.expected))
            << "duration " << c.duration << " t " << c.t;
}

TEST_F(TweenTest, MoveToStepsOncePerFrameAndSnapsWhenClose) {
    mover.moveTo({1, 0, 0}, 0.5f);
    // The first step happens at once.
    EXPECT_TRUE(Near(pos(), {1.f / 30, 0, 0}));
    EXPECT_TRUE(mover.isMoving);

    world.Steps(27);
    EXPECT_TRUE(Near(pos(), {28.f / 30, 0, 0}));
    // 1/30 short is inside 0.05: the next frame ends the tween 0.017 s early.
    world.Step();
    EXPECT_TRUE(Near(pos(), {29.f / 30, 0, 0}));
    EXPECT_TRUE(mover.isMoving);
    world.Step();
    EXPECT_EQ(pos(), (Vector3{1, 0, 0}));
    EXPECT_FALSE(mover.isMoving);
    EXPECT_NEAR(mover.TimeMoved, 29 * kStep, 1e-5);

    // Standing still adds nothing.
    world.Steps(30);
    EXPECT_NEAR(mover.TimeMoved, 29 * kStep, 1e-5);
    EXPECT_EQ(pos(), (Vector3{1, 0, 0}));
}

TEST_F(TweenTest, ArcBowsOutMidwayAndLandsFlat) {
    object.transform().setPosition({0, 0, 0});
    mover.moveTo({1, 0, 0}, 0.2f, {0, 2.5f, 0});
    world.Steps(5);  // six steps: t = 0.1, the middle
    EXPECT_TRUE(Near(pos(), {0.5f, 0.25f, 0}));
    world.Steps(5);
    EXPECT_TRUE(Near(pos(), {11.f / 12, 2.5f / 60, 0}));
    EXPECT_TRUE(mover.isMoving);
    world.Step();  // t = 0.2: on the destination
    world.Step();
    EXPECT_EQ(pos(), (Vector3{1, 0, 0}));
    EXPECT_FALSE(mover.isMoving);
}

TEST_F(TweenTest, DelayHoldsStillButCountsAsMoving) {
    object.transform().setPosition({0, 0, 0});
    mover.moveTo({1, 0, 0}, 0.5f, {}, {}, 0.1f);
    world.Steps(5);
    EXPECT_TRUE(mover.isMoving);
    EXPECT_EQ(pos(), (Vector3{0, 0, 0}));
    EXPECT_EQ(mover.TimeMoved, 0.f);
    world.Step();  // 0.1 s later the slide begins
    EXPECT_TRUE(Near(pos(), {1.f / 30, 0, 0}));
    EXPECT_NEAR(mover.TimeMoved, kStep, 1e-6);
}

TEST_F(TweenTest, NothingToDoEndsAtOnceOnTheDestination) {
    struct Case {
        const char* what;
        Vector3 destination;
        float duration;
    };
    const Case cases[] = {
        {"already within 0.05", {0.03f, 0.02f, 0}, 1.0f},
        {"zero duration", {3, -2, 0}, 0.0f},
        {"negative duration", {3, -2, 0}, -1.0f},
    };
    for (const Case& c : cases) {
        object.transform().setPosition({0, 0, 0});
        const float before = mover.TimeMoved;
        mover.moveTo(c.destination, c.duration, {0, 2.5f, 0});
        EXPECT_EQ(pos(), c.destination) << c.what;
        EXPECT_FALSE(mover.isMoving) << c.what;
        EXPECT_EQ(mover.TimeMoved, before) << c.what;
    }
}

TEST_F(TweenTest, SecondMoveAbandonsTheFirstWhereItIs) {
    object.transform().setPosition({0, 0, 0});
    mover.moveTo({6, 0, 0}, 1.0f);
    world.Steps(9);  // ten steps: a sixth of the way
    const Vector3 midway = pos();
    EXPECT_TRUE(Near(midway, {1, 0, 0}));

    mover.moveTo({1, 3, 0}, 0.5f);
    // The new slide starts from where the old one stopped.
    EXPECT_TRUE(Near(pos(), Vector3::Lerp(midway, {1, 3, 0}, 1.f / 30)));
    for (int i = 0; i < 40; ++i) {
        world.Step();
        EXPECT_LT(pos().x, 1.001f) << "the first move came back after " << i + 1 << " frames";
    }
    EXPECT_EQ(pos(), (Vector3{1, 3, 0}));
    EXPECT_FALSE(mover.isMoving);
}

TEST_F(TweenTest, LocalMoveFollowsTheParentAndThenCallsNext) {
    auto& parent = world.CreateObject("parent");
    parent.transform().setPosition({10, 5, 0});
    object.transform().SetParent(&parent.transform(), false);
    object.transform().setLocalPosition({0, 0, 0});

    int calls = 0;
    mover.moveToLocal({1, 0, 0}, 0.2f, {}, [&] { ++calls; });
    world.Steps(10);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(mover.isMoving) << "local slides do not claim the mover";
    world.Steps(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(object.transform().localPosition(), (Vector3{1, 0, 0}));
    EXPECT_TRUE(Near(pos(), {11, 5, 0}));
    EXPECT_NEAR(mover.TimeMoved, 12 * kStep, 1e-5);
    world.Steps(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, WorldMoveNeverCallsNext) {
    int calls = 0;
    mover.moveTo({1, 0, 0}, 0.2f, {}, [&] { ++calls; });
    world.Steps(20);
    EXPECT_FALSE(mover.isMoving);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, AnotherRoutineCanAwaitTheTween) {
    object.transform().setPosition({0, 0, 0});
    auto& plain = world.CreateObject("plain");
    auto& awaiter = world.CreateObject("awaiter").AddComponent<Awaiter>();
    awaiter.mover = &mover;
    awaiter.plain = &plain.transform();
    const std::uint64_t start = world.frameCount();
    awaiter.StartRoutine(awaiter.Run());

    world.Steps(30);
    EXPECT_EQ(pos(), (Vector3{1, 0, 0}));
    EXPECT_EQ(plain.transform().position(), (Vector3{0, 1, 0}));
    // Twelve steps each, the first taken at once, and one frame to see it is there.
    EXPECT_EQ(awaiter.moverDone, start + 12);
    EXPECT_EQ(awaiter.plainDone, start + 24);
}

TEST_F(TweenTest, SuckIntoPullsShrinksAndRemovesTheObject) {
    object.transform().setPosition({0, 0, 0});
    const Vector3 target{2, 1, 0};
    mover.SuckInto(target, 1.3f);
    // Pushed back one unit, then eased from there.
    EXPECT_TRUE(Near(pos(), Vector3::Lerp({0, 0, -1}, target, kStep / 1.3f)));

    int arrivedAfter = -1;
    Vector3 shrunk;
    for (int i = 1; i <= 120 && world.Find("mover"); ++i) {
        world.Step();
        if (arrivedAfter < 0 && world.Find("mover") && pos() == target) arrivedAfter = i;
        // The shrink takes 1.3 - 0.5 s and stops just under a tenth.
        if (i == 42) {
            EXPECT_NEAR(object.transform().localScale().x, 1 - 43 * kStep / 0.8f, 1e-4);
        }
        if (i == 43) {
            shrunk = object.transform().localScale();
            EXPECT_NEAR(shrunk.x, 1 - 44 * kStep / 0.8f, 1e-4);
            EXPECT_TRUE(shrunk.x == shrunk.y && shrunk.y == shrunk.z);
        }
        if (i == 44 || i == 50) {
            EXPECT_EQ(object.transform().localScale(), shrunk) << "frame " << i;
        }
        if (arrivedAfter > 0 && i == arrivedAfter + 29) {
            EXPECT_NE(world.Find("mover"), nullptr);
        }
    }
    ASSERT_GT(arrivedAfter, 0);
    EXPECT_LE(arrivedAfter, 78) << "the pull is over within its duration";
    EXPECT_EQ(world.Find("mover"), nullptr) << "gone half a second after arriving";
}

TEST(SuckInto, IsOverByTwiceItsDurationWhateverTheArc) {
    // At 60 steps a second this arc is never sampled near its low point
    // until two arcs later, and hovers 0.017 off the target meanwhile.
    for (float duration : {0.5f + 1.f / 240, 0.f, -0.3f}) {
        engine::World world;
        auto& object = world.CreateObject("sucked");
        auto& mover = object.AddComponent<MovingQueue>();
        world.Step();
        mover.SuckInto({1, 1, 0}, duration, {0, 2, 0});
        // The pull, then the half second it lingers, and a few frames.
        world.Steps(static_cast<int>((2 * std::max(duration, 0.f) + 0.5f) * 60) + 5);
        EXPECT_EQ(world.Find("sucked"), nullptr) << "duration " << duration;
    }
}

TEST_F(TweenTest, ScaleToGrowsToItsTargetAndEnds) {
    const auto handle = mover.StartRoutine(mover.ScaleTo({2, 2, 2}, 0.5f));
    world.Steps(14);  // fifteen steps: half way
    EXPECT_NEAR(object.transform().localScale().y, 1.5f, 1e-4);
    world.Steps(17);
    EXPECT_EQ(object.transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(mover.IsRoutineRunning(handle));
}
