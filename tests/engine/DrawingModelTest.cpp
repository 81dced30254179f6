/*
 * Checks the state that drawing is based on: animation clocks, particle flights, buttons and
 * toggles, image fill, and anchored rectangles. Tests build objects in a World and step it by hand
 * at 60 frames a second, so an expected time is a frame count divided by 60, then scaled by the
 * time scale and speed. Nothing is drawn; results are read back from the components, from
 * listeners that record their calls, or from the shared log. Layout tests use a 480x800 reference
 * canvas and compare rectangles given as x, y, width and height, with y growing upwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/AnimationClock.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/RectTransform.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/World.h"

using namespace engine;

namespace {

class DrawingModelTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so a message from an earlier test could otherwise
    // satisfy a Log::Contains check.
    void SetUp() override { Log::Clear(); }
    World world;
};

// --- Animator ---------------------------------------------------------------

struct AnimatorCase {
    // World time scale and the animator's own speed; they multiply in Normal mode.
    float timeScale, speed;
    AnimatorUpdateMode mode;
    float expected;  // normalized time of a 1 s state after 30 frames
};

class AnimatorClockTest : public DrawingModelTest, public ::testing::WithParamInterface<AnimatorCase> {};

TEST_P(AnimatorClockTest, StateTimeFollowsScaledTimeAndSpeed) {
    auto& anim = world.CreateObject("fairy").AddComponent<Animator>();
    // The state under test is added second, so being in it shows that Play switched away from the
    // starting state.
    anim.AddState("Idle", 2);
    anim.AddState("Appear", 1);
    anim.speed = GetParam().speed;
    anim.updateMode = GetParam().mode;
    world.setTimeScale(GetParam().timeScale);
    anim.Play("Appear");
    world.Steps(30);
    EXPECT_TRUE(anim.IsInState("Appear"));
    EXPECT_NEAR(anim.normalizedTime(), GetParam().expected, 1e-5);
}

// Thirty frames are 0.5 s. Half the time scale gives 0.25, a stopped world gives 0 unless the
// animator uses unscaled time, and speed 2 gives 0.5 * 2 = 1, the end of the state.
INSTANTIATE_TEST_SUITE_P(Drawing, AnimatorClockTest,
                         ::testing::Values(AnimatorCase{1, 1, AnimatorUpdateMode::Normal, 0.5f},
                                           AnimatorCase{0.5f, 1, AnimatorUpdateMode::Normal, 0.25f},
                                           AnimatorCase{0, 1, AnimatorUpdateMode::Normal, 0},
                                           AnimatorCase{0, 1, AnimatorUpdateMode::UnscaledTime, 0.5f},
                                           AnimatorCase{1, 2, AnimatorUpdateMode::Normal, 1}));

TEST_F(DrawingModelTest, AnimatorPlayRestartsHoldsWhileDisabledAndRefusesUnknownStates) {
    GameObject& o = world.CreateObject("popup");
    auto& anim = o.AddComponent<Animator>();
    anim.AddState("OpenCoinPopup", 0.5f);
    anim.AddState("HideCoinPopup", 0.5f);
    EXPECT_TRUE(anim.IsInState("OpenCoinPopup")) << "starts in the first state";

    // Thirty frames are 0.5 s, the whole length of the state.
    world.Steps(30);
    EXPECT_TRUE(anim.finished());
    anim.Play("OpenCoinPopup");
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0) << "playing the current state starts it over";

    // Six frames are 0.1 s, or 0.2 of the 0.5 s state; the 60 frames stepped while disabled or
    // inactive must add nothing.
    world.Steps(6);
    anim.setEnabled(false);
    world.Steps(30);
    anim.setEnabled(true);
    o.SetActive(false);
    world.Steps(30);
    o.SetActive(true);
    EXPECT_NEAR(anim.normalizedTime(), 0.2f, 1e-5) << "only the 6 enabled, active frames count";

    // An unknown name is logged and the current state stays.
    anim.Play("Missing");
    EXPECT_TRUE(anim.IsInState("OpenCoinPopup"));
    EXPECT_TRUE(Log::Contains("no state named 'Missing'"));

    anim.SetBool("fly", true);
    anim.SetTrigger("go");
    anim.SetInteger("n", 3);
    anim.SetFloat("f", 0.5f);
    EXPECT_TRUE(anim.GetBool("fly"));
    EXPECT_TRUE(anim.IsTriggerSet("go"));
    anim.ResetTrigger("go");
    EXPECT_FALSE(anim.IsTriggerSet("go"));
    EXPECT_EQ(anim.GetInteger("n"), 3);
    EXPECT_FLOAT_EQ(anim.GetFloat("f"), 0.5f);
    // A parameter that was not set reads as false.
    EXPECT_FALSE(anim.GetBool("unset"));
}

// --- Legacy animation -------------------------------------------------------

TEST_F(DrawingModelTest, AnimationPlaysForItsLengthOfScaledTime) {
    GameObject& o = world.CreateObject("finish");
    auto& anim = o.AddComponent<Animation>();
    anim.AddClip("Win", 0.5f);
    anim.AddClip("Glow", 0.2f, true);

    ASSERT_TRUE(anim.Play("Win"));
    // One frame short of the end: 29 / 60 is about 0.483 s.
    world.Steps(29);
    EXPECT_TRUE(anim.IsPlaying("Win"));
    EXPECT_FALSE(anim.IsPlaying("Glow"));
    world.Step();
    EXPECT_FALSE(anim.IsPlaying("Win")) << "0.5 s is exactly 30 frames";
    EXPECT_FALSE(anim.isPlaying());

    anim.Play("Win");
    world.setTimeScale(0);
    world.Steps(100);
    EXPECT_TRUE(anim.IsPlaying("Win")) << "a paused clock holds the clip";
    world.setTimeScale(0.5f);
    // At half speed a frame adds 1/120 s, so the 0.5 s clip needs 60 frames and is still playing
    // after 59.
    world.Steps(59);
    EXPECT_TRUE(anim.IsPlaying("Win"));
    world.Step();
    EXPECT_FALSE(anim.IsPlaying("Win"));

    world.setTimeScale(1);
    anim.Play("Glow");
    // More than 3.3 s, some sixteen rounds of the 0.2 s clip.
    world.Steps(200);
    EXPECT_TRUE(anim.IsPlaying("Glow")) << "a looping clip plays until stopped";
    anim.Stop();
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FALSE(anim.Play("Lose"));
    EXPECT_TRUE(Log::Contains("no clip named 'Lose'"));
}

// --- Skeleton ---------------------------------------------------------------

TEST_F(DrawingModelTest, SkeletonCompletesNonLoopingAnimationsOnceAfterTheirDuration) {
    auto& ske = world.CreateObject("kid").AddComponent<SkeletonAnimation>();
    ske.animations = {{"idle", 1.0f}, {"nem2", 0.5f}, {"thua", 0.25f}};
    std::vector<std::string> completed;
    // This listener stays for the whole test and hears every completion, while the function passed
    // to SetAnimation belongs to that one animation.
    ske.Complete.AddListener([&](int track, std::string name) { completed.push_back(std::to_string(track) + ":" + name); });

    ASSERT_TRUE(ske.SetAnimation(0, "nem2", false, [&] {
        // The throw is over: back to calm, from inside the callback.
        ske.SetAnimation(0, "idle", true);
    }));
    world.Steps(29);
    EXPECT_TRUE(completed.empty());
    world.Step();
    // The event names the animation that ended, although the callback puts "idle" on the same
    // track in that very frame.
    EXPECT_EQ(completed, (std::vector<std::string>{"0:nem2"}));
    EXPECT_EQ(ske.AnimationName(), "idle");
    world.Steps(200);
    EXPECT_EQ(completed.size(), 1u) << "a looping animation never completes";

    // A replaced animation never completes; a faster skeleton gets there sooner.
    ske.SetAnimation(0, "nem2", false);
    world.Steps(10);
    ske.SetAnimation(0, "thua", false);
    ske.timeScale = 2;
    // At timeScale 2 a frame adds 1/30 s. Seven frames give 0.233 s, short of the 0.25 s duration,
    // and the eighth gives 0.267 s.
    world.Steps(7);
    EXPECT_EQ(completed.size(), 1u);
    world.Step();
    EXPECT_EQ(completed.back(), "0:thua");
    EXPECT_EQ(completed.size(), 2u);

    EXPECT_FALSE(ske.SetAnimation(0, "fly_09", true));
    // The failed call leaves the track alone; it still names the animation that has completed.
    EXPECT_EQ(ske.AnimationName(), "thua");
    EXPECT_TRUE(Log::Contains("no animation named 'fly_09'"));
}

TEST_F(DrawingModelTest, SettingTheSameAnimationNameKeepsItRunning) {
    auto& ske = world.CreateObject("smoke").AddComponent<SkeletonAnimation>();
    ske.animations = {{"smoke_bubble", 1.0f}};
    ske.loop = true;
    ske.setAnimationName("smoke_bubble");
    world.Steps(30);
    ske.setAnimationName("smoke_bubble");
    // Thirty frames are 0.5 s; had the second call restarted the animation, this would be 0.
    EXPECT_NEAR(ske.GetCurrent(0)->time, 0.5, 1e-5);
    ske.SetAnimation(0, "smoke_bubble", true);
    EXPECT_EQ(ske.GetCurrent(0)->time, 0) << "SetAnimation starts it over";
}

TEST_F(DrawingModelTest, AClientRemovedDuringTheClockPassDoesNotCostAnotherItsFrame) {
    GameObject& o = world.CreateObject("smokes");
    auto& a = o.AddComponent<SkeletonAnimation>();
    auto& b = o.AddComponent<SkeletonAnimation>();
    auto& c = o.AddComponent<SkeletonAnimation>();
    for (SkeletonAnimation* s : {&a, &b, &c}) {
        s->animations = {{"fade", 0.1f}};
        s->SetAnimation(0, "fade", true);
    }
    // The 0.1 s fade ends in the sixth frame, so b is destroyed by a callback that runs inside the
    // clock's own pass over its clients. Removing b there must not shift c out of its turn.
    a.SetAnimation(0, "fade", false, [&] { world.Destroy(&b); });
    world.Steps(6);
    EXPECT_EQ(world.System<AnimationClock>().clientCount(), 2u);
    world.Step();
    // A skipped turn would leave c at 6 / 60. The value also lies past the 0.1 s duration: the
    // time of a looping track keeps counting and does not wrap.
    EXPECT_NEAR(c.GetCurrent(0)->time, 7 / 60.0, 1e-5);
}

// --- Particles --------------------------------------------------------------

TEST_F(DrawingModelTest, ParticleFliesToItsTargetAndForgetsADestroyedOne) {
    GameObject& lantern = world.CreateObject("lantern");
    lantern.transform().setPosition({4, 2});
    GameObject& fx = world.CreateObject("particle");
    // Inactive while it is set up, so the duration and target are in place before activation
    // starts the flight.
    fx.SetActive(false);
    auto& p = fx.AddComponent<ParticleEffect>();
    p.duration = 1;
    p.setTarget(&lantern.transform());
    EXPECT_FALSE(p.isPlaying());
    fx.SetActive(true);  // activation plays it
    EXPECT_TRUE(p.isPlaying());

    world.Steps(30);
    // Halfway through the 1 s flight from the origin to (4, 2).
    EXPECT_NEAR(p.FlightPosition().x, 2, 1e-4);
    EXPECT_NEAR(p.FlightPosition().y, 1, 1e-4);
    world.Steps(30);
    EXPECT_FALSE(p.isPlaying());
    // A finished flight stays at the target; it does not jump back to its start.
    EXPECT_NEAR(p.FlightPosition().x, 4, 1e-4);

    p.Play();
    world.Steps(15);
    world.Destroy(&lantern);
    world.Step();
    EXPECT_EQ(p.target(), nullptr);
    const Vector3 stopped = p.FlightPosition();
    // Fifteen frames before Destroy and the step after it all move the particle: 4 * 16 / 60 is
    // about 1.07. From then on it has no target and stays put.
    EXPECT_NEAR(stopped.x, 4 * 16 / 60.0, 1e-4) << "left where it was in the frame the lantern went";
    world.Steps(60);
    EXPECT_EQ(p.FlightPosition(), stopped);

    // The original has a target again, so the null one in the copy shows that the target is left
    // out on purpose while the duration is copied.
    p.setTarget(&fx.transform());
    GameObject* copy = world.Instantiate(fx, {}, {});
    EXPECT_EQ(copy->GetComponent<ParticleEffect>()->target(), nullptr) << "a copy is aimed anew";
    EXPECT_EQ(copy->GetComponent<ParticleEffect>()->duration, 1);
}

// --- Buttons and toggles ----------------------------------------------------

TEST_F(DrawingModelTest, ButtonRunsItsListenersInOrderOnlyWhenItCanBePressed) {
    GameObject& o = world.CreateObject("play");
    auto& button = o.AddComponent<Button>();
    std::vector<int> calls;
    button.onClick.AddListener([&] { calls.push_back(1); });
    const auto second = button.onClick.AddListener([&] { calls.push_back(2); });
    // An empty function is not added and gets the id 0, so 0 does not stand for a listener.
    EXPECT_EQ(button.onClick.AddListener({}), 0u);

    EXPECT_TRUE(button.Click());
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    calls.clear();
    // Each condition is switched off alone and then restored, so every refusal has one cause: not
    // interactable, disabled, or on an inactive object.
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    button.setEnabled(false);
    EXPECT_FALSE(button.Click());
    button.setEnabled(true);
    o.SetActive(false);
    EXPECT_FALSE(button.Click());
    o.SetActive(true);
    EXPECT_TRUE(calls.empty());
    button.interactable = false;
    button.onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "Invoke itself does not ask";

    calls.clear();
    button.onClick.RemoveListener(second);
    // This listener removes itself while it runs and then goes on using its captures, so Invoke
    // must keep the running function alive until it returns.
    button.onClick.AddListener([&] {
        calls.push_back(3);
        button.onClick.RemoveAllListeners();
        // The number is captured by value because the loop variable is gone when the listener
        // runs.
        for (int i = 4; i <= 6; ++i) button.onClick.AddListener([&calls, i] { calls.push_back(i); });
    });
    button.onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3})) << "changes made by a listener wait for the next click";
    // The list is not cleared in between: 1 and 3 are from the call before, and the listeners that
    // added them are gone.
    button.onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 4, 5, 6}));
}

TEST_F(DrawingModelTest, ToggleTellsOnlyRealChanges) {
    auto& toggle = world.CreateObject("music").AddComponent<Toggle>();
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    // No change, because a toggle starts on. The next call switches it off silently, so the one
    // after that changes nothing either.
    toggle.setIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    toggle.setIsOn(false);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(toggle.Click());
    toggle.setIsOn(false);
    toggle.interactable = false;
    EXPECT_FALSE(toggle.Click());
    // The click turned it on and setIsOn(false) turned it off; the refused click adds nothing.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle.isOn());
}

// --- Images and the rest of the drawing state --------------------------------

TEST_F(DrawingModelTest, ImageFillStaysWithinZeroAndOne) {
    auto& bar = world.CreateObject("Starbar").AddComponent<Image>();
    EXPECT_EQ(bar.fillAmount(), 1);
    // Not-a-number has a case of its own because it fails every ordering comparison and can slip
    // through a plain clamp; it must come out as 0.
    const struct {
        float in, out;
    } cases[] = {{0.3f, 0.3f}, {-0.5f, 0}, {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 1}, {-std::numeric_limits<float>::infinity(), 0}};
    for (const auto& c : cases) {
        bar.setFillAmount(c.in);
        EXPECT_EQ(bar.fillAmount(), c.out) << c.in;
    }
}

TEST_F(DrawingModelTest, RenderersAndTextsCopyWithTheirObject) {
    GameObject& o = world.CreateObject("dot");
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.sprite = "dot_red";
    sprite.sortingOrder = 7;
    sprite.flipX = true;
    sprite.color = {1, 0.5f, 0.5f, 0.5f};
    auto& text = o.AddComponent<Text>();
    text.text = "12/30";
    text.alignment = TextAnchor::MiddleCenter;
    GameObject* copy = world.Instantiate(o, {}, {});
    const auto* s2 = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(s2, nullptr);
    EXPECT_EQ(s2->sprite, "dot_red");
    EXPECT_EQ(s2->sortingOrder, 7);
    EXPECT_TRUE(s2->flipX);
    EXPECT_EQ(s2->color, sprite.color);
    // Not set on the original, so the copy shows the default layer.
    EXPECT_EQ(s2->sortingLayer, "Default");
    EXPECT_EQ(copy->GetComponent<Text>()->text, "12/30");
    EXPECT_EQ(copy->GetComponent<Text>()->alignment, TextAnchor::MiddleCenter);
}

// --- Anchored layout ------------------------------------------------------------

struct LayoutCase {
    const char* what;
    // The anchors are fractions of the parent's size, and the pivot is a fraction of the
    // rectangle's own size. The anchored position is the offset of the pivot from the anchors, and
    // sizeDelta is added to the span between the anchors.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // on the 480x800 canvas
};

class LayoutTest : public DrawingModelTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, AnchorsPlaceTheRectangleOnTheCanvas) {
    const LayoutCase& c = GetParam();
    GameObject& root = world.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    GameObject& o = world.CreateObject(c.what, &root.transform());
    auto& rt = o.AddComponent<RectTransform>();
    rt.setAnchorMin(c.anchorMin);
    rt.setAnchorMax(c.anchorMax);
    rt.setPivot(c.pivot);
    rt.setSizeDelta(c.sizeDelta);
    rt.setAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(rt.CanvasRect(), c.expected) << c.what;
    // The static function works from the numbers alone, so a failure here points to the formula
    // and not to the objects or the canvas.
    EXPECT_EQ(RectTransform::Layout({0, 0, 480, 800}, c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta),
              c.expected);
    EXPECT_EQ(rt.ScreenRect(), c.expected) << "the reference screen is one pixel per unit";

    // Twice the reference size in both directions, so the shape is the same and each canvas unit
    // becomes two pixels.
    world.setScreenSize({960, 1600});
    const Rect s = rt.ScreenRect();
    EXPECT_EQ(s, (Rect{c.expected.x * 2, c.expected.y * 2, c.expected.width * 2, c.expected.height * 2}));
}

// Worked example, "top bar": the width is 480 - 40 = 440 and the height 0 + 80 = 80. The pivot
// lies at x = 240 and y = 800 - 5 = 795, so the corner is at 240 - 220 = 20 and 795 - 80 = 715.
INSTANTIATE_TEST_SUITE_P(
    Drawing, LayoutTest,
    ::testing::Values(LayoutCase{"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 460, 780}},
                      LayoutCase{"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {370, 740, 100, 50}},
                      LayoutCase{"bottom centre", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {200, 60}, {140, 20, 200, 60}},
                      LayoutCase{"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-40, 80}, {20, 715, 440, 80}},
                      LayoutCase{"centre default", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {100, 100}, {220, 310, 100, 100}}));

TEST_F(DrawingModelTest, AnchoredPositionFollowsTheTransformAndSurvivesNewAnchors) {
    GameObject& root = world.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    GameObject& panel = world.CreateObject("panel", &root.transform());
    auto& prt = panel.AddComponent<RectTransform>();
    prt.setAnchorMin({1, 1});
    prt.setAnchorMax({1, 1});
    prt.setPivot({1, 1});
    prt.setSizeDelta({200, 100});
    // The panel's top right corner sits 10 units in from the canvas corner, which puts its lower
    // left one at 480 - 10 - 200 = 270 and 800 - 10 - 100 = 690.
    prt.setAnchoredPosition({-10, -10});
    GameObject& star = world.CreateObject("star", &panel.transform());
    auto& srt = star.AddComponent<RectTransform>();
    srt.setAnchorMin({0, 0});
    srt.setAnchorMax({1, 1});
    srt.setSizeDelta({0, 0});
    srt.setAnchoredPosition({0, 0});
    EXPECT_EQ(srt.CanvasRect(), (Rect{270, 690, 200, 100})) << "stretched over its parent";

    // A physics body or tween moves the transform: the anchored position moves too.
    star.transform().Translate({0, -300, 0});
    EXPECT_EQ(srt.anchoredPosition(), (Vector2{0, -300}));
    EXPECT_EQ(srt.CanvasRect(), (Rect{270, 390, 200, 100}));

    // New anchors keep the anchored position and so move the rectangle: measured from the lower
    // left corner of the canvas it begins at -10 - 200 = -210 and -10 - 100 = -110.
    prt.setAnchorMin({0, 0});
    prt.setAnchorMax({0, 0});
    EXPECT_EQ(prt.anchoredPosition(), (Vector2{-10, -10}));
    EXPECT_EQ(prt.CanvasRect(), (Rect{-210, -110, 200, 100}));

    // Laid out on a taller phone matched on width: the canvas grows, and the
    // top corner with it.
    world.setScreenSize({480, 960});
    prt.setAnchorMin({1, 1});
    prt.setAnchorMax({1, 1});
    prt.setAnchoredPosition({-10, -10});
    // The width equals the reference, so the scale stays 1 and the canvas is 960 high: 960 - 10 -
    // 100 = 850.
    EXPECT_EQ(prt.CanvasRect(), (Rect{270, 850, 200, 100}));
    EXPECT_TRUE(prt.ContainsScreenPoint({300, 900}));
    // The rectangle covers y from 850 to 950. This point would have been inside on the 800 high
    // canvas edge, but now lies below it.
    EXPECT_FALSE(prt.ContainsScreenPoint({300, 800}));
}

// A kept rectangle outlives a move beside it and follows every change above it.
TEST_F(DrawingModelTest, AKeptRectangleFollowsWhatChangesAboveItOnly) {
    GameObject& root = world.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    GameObject& panel = world.CreateObject("panel", &root.transform());
    auto& prt = panel.AddComponent<RectTransform>();
    // The panel keeps its default anchors and pivot in the centre, so its corner is at 240 - 100 =
    // 140 and 400 - 50 = 350.
    prt.setSizeDelta({200, 100});
    GameObject& beside = world.CreateObject("beside", &root.transform());
    auto& brt = beside.AddComponent<RectTransform>();
    GameObject& star = world.CreateObject("star", &panel.transform());
    auto& srt = star.AddComponent<RectTransform>();
    srt.setAnchorMin({0, 0});
    srt.setAnchorMax({1, 1});
    srt.setSizeDelta({0, 0});
    // This first read matters: it gives the star a rectangle to keep, which the later changes must
    // leave valid or make stale.
    EXPECT_EQ(srt.ScreenRect(), (Rect{140, 350, 200, 100}));
    brt.setAnchoredPosition({50, 50});
    brt.setSizeDelta({10, 10});
    EXPECT_EQ(srt.ScreenRect(), (Rect{140, 350, 200, 100})) << "a sibling of its parent moved";
    // The centre stays at (240, 400), so the corner moves to 240 - 50 = 190 and 400 - 20 = 380
    // although the star itself was not touched.
    prt.setSizeDelta({100, 40});
    EXPECT_EQ(srt.ScreenRect(), (Rect{190, 380, 100, 40})) << "its parent's size";
    prt.setAnchoredPosition({10, 0});
    EXPECT_EQ(srt.ScreenRect(), (Rect{200, 380, 100, 40})) << "its parent's place";
    // The scale changes at the top, then a sibling moves before anything is read. The latest
    // change is therefore one that does not concern the star, and the earlier one must still be
    // noticed.
    root.transform().setLocalScale({2, 2, 1});
    brt.setAnchoredPosition({0, 0});
    EXPECT_EQ(srt.CanvasRect(), prt.CanvasRect()) << "stretched over its parent, whatever moved last";
}

}  // namespace
