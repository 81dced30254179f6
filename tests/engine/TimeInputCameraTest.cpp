/*
 * Checks how frame time turns into fixed steps, how a World's clock scales them, how queued input
 * becomes per-frame state and how a camera maps the screen to the world. The World tests change or
 * queue something, call Step or Steps, then read the result, often through static calls such as
 * Input::GetKey or Camera::main. Those calls take no world, yet must answer for the one just
 * built, so these tests make a fresh World.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

struct DisplayCase {
    const char* name;
    double hz;
    int seconds;
};

TEST(FixedStepClock, SixtyStepsPerSecondWhateverTheDisplayRate) {
    const DisplayCase cases[] = {{"144 Hz", 144, 1}, {"144 Hz for a minute", 144, 60}, {"30 Hz", 30, 1},
                                 {"60 Hz", 60, 10},  {"59.94 Hz", 59.94, 10},          {"240 Hz", 240, 3}};
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixedStepClock clock;
        // Adding 0.5 rounds to the nearest whole frame: 59.94 Hz for 10 s is 599.4 frames, so 599
        // run, worth about 599.6 steps and within one of the expected 600.
        const int frames = static_cast<int>(c.hz * c.seconds + 0.5);
        int steps = 0, most = 0;
        for (int i = 0; i < frames; ++i) {
            const int n = clock.Advance(1.0 / c.hz);
            steps += n;
            most = std::max(most, n);
        }
        EXPECT_NEAR(steps, 60 * c.seconds, 1);
        // The remainder stays under one step, so a frame no longer than a step can complete only
        // one. At 30 Hz a frame is worth two steps, and the bound of 3 leaves room for rounding.
        EXPECT_LE(most, c.hz < 60 ? 3 : 1);
    }
}

TEST(FixedStepClock, KeepsTheRemainderAndDropsAStall) {
    // The argument caps the steps one Advance may return.
    FixedStepClock clock(8);
    EXPECT_EQ(clock.Advance(0.01), 0);
    EXPECT_EQ(clock.Advance(0.01), 1);  // 0.02 s: one step, 0.0033 s left over
    EXPECT_NEAR(clock.remainder(), 0.02 - 1.0 / 60, 1e-9);
    EXPECT_EQ(clock.Advance(-1), 0);  // a clock going back adds nothing
    // A two-second stall runs at most 8 steps and forgets the rest.
    EXPECT_EQ(clock.Advance(2.0), 8);
    // Shows the stall's surplus is gone: two seconds are worth 120 steps, and had the other 112
    // been kept, this call would return 8 again.
    EXPECT_EQ(clock.Advance(0), 0);
}

TEST(WorldClock, StepsAdvanceScaledAndRealTime) {
    World world;
    world.Steps(60);
    EXPECT_NEAR(world.time().time, 1.0, 1e-5);
    EXPECT_NEAR(world.time().unscaledTime, 1.0, 1e-5);
    world.setTimeScale(0);
    // At scale 0 the 30 steps add 0.5 s to the unscaled clock and nothing to the scaled one.
    world.Steps(30);
    EXPECT_NEAR(world.time().time, 1.0, 1e-5);
    EXPECT_EQ(world.time().deltaTime, 0.f);
    EXPECT_NEAR(world.time().unscaledTime, 1.5, 1e-5);
    world.setTimeScale(0.5f);
    // Sixty steps at half speed add 0.5 s of scaled time, each with a delta of 1/60 * 0.5 = 1/120.
    world.Steps(60);
    EXPECT_NEAR(world.time().time, 1.5, 1e-5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 120);
    // 60 + 30 + 60: frames stepped while time stood still count too.
    EXPECT_EQ(Time::frameCount(), 150u);
    // A negative scale is clamped to 0, so scaled time cannot run backwards.
    world.setTimeScale(-2);
    EXPECT_EQ(world.time().timeScale, 0.f);
}

TEST(Input, FirstFingerWorksThePrimaryMouseButton) {
    World world;
    using K = InputEvent::Kind;
    world.input().Queue(InputEvent::At(K::TouchBegan, {100, 200}));
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 200}));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    world.input().Queue(InputEvent::At(K::TouchMoved, {120, 260}));
    world.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{120, 260}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);

    // A step without an event for the finger turns Moved into Stationary, so the phase tells what
    // happened in this frame, not what the last event was.
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    world.input().Queue(InputEvent::At(K::TouchEnded, {130, 270}));
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A lifted finger stays in the touch list for the frame it ends in, so a reader can see Ended;
    // the next step drops it.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);

    // A second finger is a touch but not the mouse.
    world.input().Queue(InputEvent::At(K::TouchBegan, {10, 10}, 1));
    world.Step();
    // Finger 1 is the only one counted here, yet it does not take over button 0: the finger's
    // number decides, not how many are down.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));

    // A tap that begins and ends between two frames still gives a press and a release.
    world.input().Queue(InputEvent::At(K::TouchBegan, {50, 60}));
    world.input().Queue(InputEvent::At(K::TouchEnded, {50, 60}));
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Down and Up are both true in this frame while the held state is already false, so code that
    // polls only GetMouseButton would miss such a tap.
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(Input, KeysArePressedHeldAndReleased) {
    World world;
    using K = InputEvent::Kind;
    world.input().Queue(InputEvent::OfKey(K::KeyDown, Key::Escape));
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));

    world.input().Queue(InputEvent::OfKey(K::KeyDown, Key::Escape));  // key repeat is not a new press
    world.Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));

    world.input().Queue(InputEvent::OfKey(K::KeyUp, Key::Escape));
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    world.Step();
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));

    world.input().Queue(InputEvent::OfKey(K::KeyDown, Key::Space));
    world.input().Queue(InputEvent::At(K::TouchBegan, {1, 1}));
    world.Step();
    // Reset works at once, without a Step, and clears keys, mouse button and touches together.
    world.input().Reset();  // focus lost: nothing stays held
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

// Each row is checked in both directions. The screen z is the distance in front of the camera: 10
// from a camera at z = -10 gives world z 0. In the "quarter" row x 120 is halfway from the centre
// to the left edge, so -2.58 / 2 = -1.29.
struct ScreenCase {
    const char* name;
    Vector3 cameraAt;
    Vector3 screen;
    Vector3 world;
};

TEST(Camera, ScreenAndWorldPointsOnTheReferenceScreen) {
    // 480x800 with an orthographic size of 4.3: the world is 2.58 wide each side.
    const ScreenCase cases[] = {
        {"centre", {0, 0, -10}, {240, 400, 10}, {0, 0, 0}},
        {"bottom-left", {0, 0, -10}, {0, 0, 10}, {-2.58f, -4.3f, 0}},
        {"top-right", {0, 0, -10}, {480, 800, 10}, {2.58f, 4.3f, 0}},
        {"quarter", {0, 0, -10}, {120, 600, 10}, {-1.29f, 2.15f, 0}},
        {"camera moved up", {1, 3, -10}, {240, 0, 10}, {1, -1.3f, 0}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject& o = world.CreateObject("Main Camera");
        o.setTag("MainCamera");
        auto& cam = o.AddComponent<Camera>();
        o.transform().setPosition(c.cameraAt);
        ASSERT_EQ(Camera::main(), &cam);
        EXPECT_FLOAT_EQ(cam.halfExtents().x, 2.58f);
        EXPECT_FLOAT_EQ(cam.halfExtents().y, 4.3f);
        const Vector3 w = cam.ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        const Vector3 back = cam.WorldToScreenPoint(c.world);
        // Looser than the world check because one world unit spans 400 / 4.3, about 93 pixels, so
        // an error of 1e-4 units grows to about 0.01 pixel.
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
        EXPECT_NEAR(back.z, c.screen.z, 1e-4);
    }
}

TEST(Camera, MainPrefersTheTaggedCameraAndFollowsTheScreenSize) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    auto& ui = world.CreateObject("UI Camera").AddComponent<Camera>();
    // Without a tagged camera, main falls back to an untagged one.
    EXPECT_EQ(Camera::main(), &ui);
    GameObject& mainObject = world.CreateObject("Main Camera");
    mainObject.setTag("MainCamera");
    auto& main = mainObject.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &main);
    // An inactive object's camera is passed over even though it has the tag.
    mainObject.SetActive(false);
    EXPECT_EQ(Camera::main(), &ui);

    // A wider window shows more of the world sideways, never less upward.
    world.setScreenSize({800, 800});
    // The half height stays 4.3 and the half width is 4.3 * 800 / 800.
    EXPECT_FLOAT_EQ(ui.halfExtents().x, 4.3f);
    const Vector3 w = ui.ScreenToWorldPoint({800, 400, 0});
    EXPECT_NEAR(w.x, 4.3f, 1e-4);
}

}  // namespace
}  // namespace engine
