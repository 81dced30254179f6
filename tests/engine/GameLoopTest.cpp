#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameLoop.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

std::string At(Vector2 p) { return "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")"; }

// Writes what the game sees of the input each frame, as game code reads it.
class InputRecorder : public Component {
public:
    std::vector<std::string> seen;
    void Update() override {
        const std::string f = "@" + std::to_string(Time::frameCount());
        if (Input::GetMouseButtonDown(0)) seen.push_back("down" + f + At(Input::mousePosition()));
        if (Input::GetMouseButtonUp(0)) seen.push_back("up" + f + At(Input::mousePosition()));
        if (Input::GetKeyDown(Key::Escape)) seen.push_back("escape down" + f);
        if (Input::GetKeyUp(Key::Escape)) seen.push_back("escape up" + f);
    }
};

TEST(HeadlessBackend, ScriptedInputArrivesOnItsFrames) {
    World world;
    HeadlessBackend backend;
    GameLoop loop(world, backend);
    auto& recorder = world.CreateObject("Recorder").AddComponent<InputRecorder>();
    backend.TouchBegan(3, {100, 200});
    backend.TouchMoved(4, {110, 220});
    backend.TouchEnded(5, {120, 240});
    backend.KeyPress(7, Key::Escape);
    backend.Tap(9, {5, 6});

    EXPECT_EQ(loop.RunSteps(10), 10);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"down@3(100,200)", "up@5(120,240)", "escape down@7",
                                                        "escape up@8", "down@9(5,6)", "up@10(5,6)"}));
    EXPECT_EQ(backend.pendingEvents(), 0u);

    // Scripted too late for its frame: it comes with the next step rather than never.
    recorder.seen.clear();
    backend.KeyDown(2, Key::Escape);
    loop.RunSteps(1);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"escape down@11"}));
}

TEST(HeadlessBackend, EachStepIsPresentedAfterItDrew) {
    World world;
    HeadlessBackend backend;
    backend.setDisplayInterval(0.25);
    GameLoop loop(world, backend);
    std::vector<std::uint64_t> presentsWhenDrawn;
    world.onRender = [&](World&) { presentsWhenDrawn.push_back(backend.presentCount()); };
    loop.RunSteps(4);
    EXPECT_EQ(presentsWhenDrawn, (std::vector<std::uint64_t>{0, 1, 2, 3}));
    EXPECT_EQ(backend.presentCount(), 4u);
    EXPECT_EQ(backend.lastPresentedFrame(), 4u);
    EXPECT_DOUBLE_EQ(backend.Now(), 1.0);
    // Headless steps stay 1/60 s of game time whatever its pretend display does.
    EXPECT_NEAR(world.time().time, 4.0 / 60, 1e-6);
}

// Counts frames and can ask the game to close.
class Counter : public Component {
public:
    int updates = 0;
    int quitAt = -1;
    void Update() override {
        if (++updates == quitAt) Application::Quit();
    }
};

TEST(GameLoop, RunUntilStopsAsSoonAsTheConditionHolds) {
    World world;
    HeadlessBackend backend;
    GameLoop loop(world, backend);
    auto& counter = world.CreateObject("Counter").AddComponent<Counter>();
    EXPECT_TRUE(loop.RunUntil([&] { return counter.updates == 25; }, 1000));
    EXPECT_EQ(world.frameCount(), 25u);
    EXPECT_FALSE(loop.RunUntil([] { return false; }, 10));
    EXPECT_EQ(world.frameCount(), 35u);
}

TEST(GameLoop, StopsWhenTheGameOrTheBackendAsksToQuit) {
    World world;
    HeadlessBackend backend;
    GameLoop loop(world, backend);
    auto& counter = world.CreateObject("Counter").AddComponent<Counter>();
    counter.quitAt = 4;
    Application::ResetQuit();
    EXPECT_EQ(loop.RunSteps(100), 4);
    EXPECT_TRUE(loop.quitting());
    Application::ResetQuit();
    EXPECT_FALSE(loop.quitting());

    backend.RequestQuit();
    EXPECT_EQ(loop.RunSteps(100), 0);
    loop.RunWindowed();  // returns at once
    EXPECT_EQ(world.frameCount(), 4u);
}

struct DisplayRate {
    const char* name;
    double hz;
};

TEST(GameLoop, WindowedRunsSixtyStepsPerSecondWhateverTheDisplay) {
    const DisplayRate rates[] = {{"144 Hz", 144}, {"120 Hz", 120}, {"60 Hz", 60}, {"30 Hz", 30}, {"24 Hz", 24}};
    for (const DisplayRate& r : rates) {
        SCOPED_TRACE(r.name);
        World world;
        HeadlessBackend backend;
        backend.setDisplayInterval(1.0 / r.hz);
        const auto displayFrames = static_cast<std::uint64_t>(r.hz * 2);
        // The first display frame only starts the clock.
        backend.QuitAfterPresents(displayFrames + 1);
        GameLoop loop(world, backend);
        std::vector<int> stepsPerDisplayFrame;
        while (!loop.quitting()) stepsPerDisplayFrame.push_back(loop.DisplayFrame());

        EXPECT_EQ(backend.presentCount(), displayFrames + 1);
        EXPECT_NEAR(static_cast<double>(world.frameCount()), 120, 1);
        EXPECT_NEAR(world.time().time, 2.0, 1.5 / 60);
        const int most = *std::max_element(stepsPerDisplayFrame.begin(), stepsPerDisplayFrame.end());
        EXPECT_LE(most, static_cast<int>(60 / r.hz) + 1);
    }
}

// Notes the game clock of every frame and changes the time scale when told to.
class Clockwatch : public Component {
public:
    std::map<std::uint64_t, double> timeAt;
    std::map<std::uint64_t, double> realTimeAt;
    std::uint64_t setScaleAt = 0;
    float newScale = 1;
    void Update() override {
        const std::uint64_t f = Time::frameCount();
        timeAt[f] = world().time().time;
        realTimeAt[f] = world().time().unscaledTime;
        if (f == setScaleAt) Time::setTimeScale(newScale);
    }
};

// A window whose focus the test moves by hand, as the player would.
class FocusBackend : public HeadlessBackend {
public:
    void Focus(bool focus) { setFocus(focus); }
};

TEST(GameLoop, LosingTheFocusFreezesTheGameUntilItComesBack) {
    World world;
    FocusBackend backend;
    backend.setDisplayInterval(1.0 / 144);
    GameLoop loop(world, backend);
    auto& watch = world.CreateObject("Watch").AddComponent<Clockwatch>();
    world.setTimeScale(0.5f);
    backend.TouchBegan(50, {10, 10});

    int displayFrames = 0;
    while (world.frameCount() < 60 && displayFrames++ < 1000) loop.DisplayFrame();
    ASSERT_EQ(world.frameCount(), 60u);
    EXPECT_TRUE(world.input().mouseHeld(0));

    // Away for 300 display frames: no step runs at all, so nothing counted
    // per step moves either.
    backend.Focus(false);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(loop.DisplayFrame(), 0);
    EXPECT_EQ(world.frameCount(), 60u);
    EXPECT_EQ(world.time().timeScale, 0.f);
    EXPECT_FALSE(world.input().mouseHeld(0));  // held input is let go with the focus

    // Back: the time scale returns and the game goes on without a burst of
    // catch-up steps.
    backend.Focus(true);
    EXPECT_LE(loop.DisplayFrame(), 1);
    while (world.frameCount() < 120 && displayFrames++ < 2000) loop.DisplayFrame();
    EXPECT_EQ(world.time().timeScale, 0.5f);
    EXPECT_NEAR(watch.timeAt[120] - watch.timeAt[60], 60 * 0.5 / 60, 1e-5);
}

TEST(GameLoop, FocusComingBackRestoresTheTimeScaleItHadBefore) {
    World world;
    HeadlessBackend backend;
    GameLoop loop(world, backend);
    world.setTimeScale(0.5f);
    backend.SetFocusAt(3, false);
    backend.SetFocusAt(6, true);
    loop.RunSteps(4);
    EXPECT_EQ(world.time().timeScale, 0.f);
    loop.RunSteps(4);
    EXPECT_EQ(world.time().timeScale, 0.5f);
    EXPECT_NEAR(world.time().time, 5 * 0.5 / 60, 1e-6);  // frames 3 to 5 ran frozen
}

}  // namespace
}  // namespace engine
