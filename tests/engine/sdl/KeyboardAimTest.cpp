/*
 * Checks how key presses become touch events. The tests feed KeyDown and KeyUp to a KeyboardAim,
 * poll it one frame at a time, mostly through Step, and look at the events that come out. An aim
 * holds the finger down until a shot or a tap releases it, so the order of events matters as much
 * as their positions. Targets supplies a fixed layout from which the expected positions can be
 * worked out by hand.
 */
#if BL_HAVE_SDL
#include "engine/sdl/KeyboardAim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/PointerTargets.h"

namespace {

using engine::InputEvent;
using engine::Key;
using engine::KeyboardAim;
using engine::Vector2;
using K = InputEvent::Kind;

struct Targets : engine::PointerTargets {
    Vector2 AimOrigin() const override { return {240, 100}; }
    float AimRadius() const override { return 200; }
    Vector2 SwapPoint() const override { return {120, 50}; }
    // Indexes count from 0 while the keys count from 1: Num2 asks for index 1, which is (160, 30).
    std::optional<Vector2> LanternPoint(int index) const override {
        if (index == 3) return std::nullopt;  // not shown
        return Vector2{60.f + 100 * static_cast<float>(index), 30};
    }
};

class KeyboardAimTest : public ::testing::Test {
protected:
    // One step: the events of frame `frame_`, at `seconds` of real time.
    std::vector<InputEvent> Step(double seconds) {
        std::vector<InputEvent> out;
        aim_.Poll(seconds, ++frame_, &targets_, out);
        return out;
    }
    // The 240 and 100 repeat AimOrigin and must change with it. The result is in degrees: 90
    // points straight up, and turning left raises it.
    float AngleOf(const InputEvent& e) const {
        return std::atan2(e.position.y - 100, e.position.x - 240) * 57.2957795f;
    }
    Targets targets_;
    KeyboardAim aim_;
    std::uint64_t frame_ = 0;
};

TEST_F(KeyboardAimTest, ArrowsTurnTheAimWithTheFingerDownAndSpaceShootsThere) {
    aim_.KeyDown(Key::Left, 0, &targets_);
    aim_.KeyUp(Key::Left);
    auto began = Step(0.02);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].kind, K::TouchBegan);
    EXPECT_EQ(began[0].finger, KeyboardAim::kFinger);
    EXPECT_NEAR(AngleOf(began[0]), 91, 1e-3);
    // Each arrow is released at once, so no held key adds to the turn. From 91, two lefts and a
    // right give 91 + 1 + 1 - 1 = 92.
    aim_.KeyDown(Key::Left, 0.05, &targets_);
    aim_.KeyUp(Key::Left);
    aim_.KeyDown(Key::Left, 0.07, &targets_);
    aim_.KeyUp(Key::Left);
    aim_.KeyDown(Key::Right, 0.1, &targets_);
    aim_.KeyUp(Key::Right);
    EXPECT_FLOAT_EQ(aim_.angle(), 92);
    auto moved = Step(0.12);
    ASSERT_EQ(moved.size(), 1u) << "turns while down come out as one move";
    EXPECT_EQ(moved[0].kind, K::TouchMoved);
    EXPECT_NEAR(AngleOf(moved[0]), 92, 1e-3);
    EXPECT_NEAR(std::hypot(moved[0].position.x - 240, moved[0].position.y - 100), 200, 1e-3);
    EXPECT_TRUE(Step(0.14).empty());

    aim_.KeyDown(Key::Space, 0.2, &targets_);
    auto ended = Step(0.2);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].kind, K::TouchEnded);
    EXPECT_NEAR(AngleOf(ended[0]), 92, 1e-3);
    EXPECT_FALSE(aim_.fingerDown());
}

TEST_F(KeyboardAimTest, SpaceWithTheFingerUpTouchesAndLiftsOnTheNextStep) {
    aim_.KeyDown(Key::Return, 0, &targets_);
    // Declarators in one declaration are evaluated left to right, so the three steps run in order
    // of time.
    const auto a = Step(0), b = Step(0.016), c = Step(0.033);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].kind, K::TouchBegan);
    EXPECT_EQ(b[0].kind, K::TouchEnded);
    EXPECT_NEAR(AngleOf(a[0]), 90, 1e-3);
    EXPECT_TRUE(c.empty());
}

TEST_F(KeyboardAimTest, TheAimStaysBetweenItsLimits) {
    // A press turns one degree, so without the limit 200 presses from 90 would reach -110.
    for (int i = 0; i < 200; ++i) aim_.KeyDown(Key::Right, 0, &targets_), aim_.KeyUp(Key::Right);
    EXPECT_FLOAT_EQ(aim_.angle(), aim_.minAngle);
    for (int i = 0; i < 400; ++i) aim_.KeyDown(Key::Left, 0, &targets_), aim_.KeyUp(Key::Left);
    EXPECT_FLOAT_EQ(aim_.angle(), aim_.maxAngle);
}

TEST_F(KeyboardAimTest, AHeldArrowTurnsFasterAfterADelay) {
    aim_.KeyDown(Key::Left, 0, &targets_);
    double t = 0;
    for (; t < aim_.repeatDelay - 0.05; t += 1.0 / 60) Step(t);
    EXPECT_FLOAT_EQ(aim_.angle(), 91) << "one degree for the press, nothing more before the delay";
    // `t` carries on from the first loop, so the key stays held across the delay. The expected
    // angle has to lie short of maxAngle, or the limit would cut the turn. The tolerance of 2
    // leaves room for whole degrees and steps of 1/60 second.
    for (; t < aim_.repeatDelay + 0.5; t += 1.0 / 60) Step(t);
    // Half a second of fast turning, in whole degrees.
    EXPECT_NEAR(aim_.angle(), 91 + aim_.fastDegreesPerSecond * 0.5, 2.0);
    aim_.KeyUp(Key::Left);
    const float stopped = aim_.angle();
    for (int i = 0; i < 30; ++i) Step(t += 1.0 / 60);
    EXPECT_FLOAT_EQ(aim_.angle(), stopped);
}

TEST_F(KeyboardAimTest, TabAndNumbersTapTheirTargetsAndLetGoOfAnAimFirst) {
    aim_.KeyDown(Key::Left, 0, &targets_);  // finger down aiming
    aim_.KeyUp(Key::Left);
    aim_.KeyDown(Key::Tab, 0, &targets_);
    aim_.KeyDown(Key::Num2, 0, &targets_);
    aim_.KeyDown(Key::Num4, 0, &targets_);  // lantern 4 is not shown: nothing
    std::vector<InputEvent> all;
    for (int i = 0; i < 10; ++i)
        for (const InputEvent& e : Step(0.01 * i)) all.push_back(e);
    // Three pairs of press and release: the aim, the swap point and lantern index 1. A tap for
    // Num4 would make it eight.
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0].kind, K::TouchBegan);
    // The aim lets go below the launcher, where a release shoots nothing.
    EXPECT_EQ(all[1].kind, K::TouchEnded);
    EXPECT_LT(all[1].position.y, targets_.AimOrigin().y);
    EXPECT_EQ(all[2].kind, K::TouchBegan);
    EXPECT_EQ(all[2].position, targets_.SwapPoint());
    EXPECT_EQ(all[3].kind, K::TouchEnded);
    EXPECT_EQ(all[4].position, *targets_.LanternPoint(1));
    EXPECT_EQ(all[5].kind, K::TouchEnded);
}

TEST_F(KeyboardAimTest, WithoutTargetsKeysOnlyTurnTheAngle) {
    aim_.KeyDown(Key::Left, 0, nullptr);
    // Without targets there is no point to touch, so Space yields no event, while the arrow still
    // turns 90 to 91.
    aim_.KeyDown(Key::Space, 0, nullptr);
    std::vector<InputEvent> out;
    aim_.Poll(0, 1, nullptr, out);
    EXPECT_TRUE(out.empty());
    EXPECT_FLOAT_EQ(aim_.angle(), 91);
}

}  // namespace
#endif
