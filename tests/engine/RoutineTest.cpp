/*
 * Runs coroutines on a component and steps a World by hand to check in which frame they resume,
 * end or get cleaned up. StartRoutine runs the body at once up to its first wait, and later Step
 * calls carry it on. Routines report through pointers to variables of the test, mostly frame
 * numbers in which 0 means not yet. The expected numbers rest on steps of one sixtieth of a
 * second, so one scaled second is 60 frames at normal speed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr std::uint64_t kNever = 0;

// Routines need an owner; this one only remembers a handle and counts its
// routines' cleanups.
class Host : public Component {
public:
    RoutineHandle handle;
    int cleanups = 0;
    bool lateUpdateRan = false;
    void LateUpdate() override { lateUpdateRan = true; }
};

std::uint64_t Frame() { return World::Current().frameCount(); }

// The wait is taken by value and so lives in the coroutine frame, but resumedAt is a bare pointer
// whose target must outlive the routine.
template <class Wait>
Routine ResumeAfter(Wait wait, std::uint64_t* resumedAt) {
    co_await wait;
    *resumedAt = Frame();
}

struct WaitCase {
    const char* name;
    float timeScale;
    std::function<Routine(std::uint64_t*)> make;
    std::uint64_t frames;  // from the frame the routine started; kNever if it must not resume
};

TEST(Routine, EachWaitResumesAfterItsFrames) {
    const WaitCase cases[] = {
        {"next frame", 1, [](auto* at) { return ResumeAfter(NextFrame{}, at); }, 1},
        {"zero seconds still waits a frame", 1, [](auto* at) { return ResumeAfter(WaitForSeconds{0}, at); }, 1},
        {"one second", 1, [](auto* at) { return ResumeAfter(WaitForSeconds{1}, at); }, 60},
        {"one second at half speed", 0.5f, [](auto* at) { return ResumeAfter(WaitForSeconds{1}, at); }, 120},
        {"scaled seconds while paused", 0, [](auto* at) { return ResumeAfter(WaitForSeconds{0.1}, at); }, kNever},
        {"real seconds while paused", 0, [](auto* at) { return ResumeAfter(WaitForSecondsRealtime{1}, at); }, 60},
        {"real seconds at half speed", 0.5f, [](auto* at) { return ResumeAfter(WaitForSecondsRealtime{0.5}, at); }, 30},
        {"until", 1, [](auto* at) { return ResumeAfter(WaitUntil{[] { return Frame() >= 6; }}, at); }, 5},
        {"until already true", 1, [](auto* at) { return ResumeAfter(WaitUntil{[] { return true; }}, at); }, 1},
        {"while", 1, [](auto* at) { return ResumeAfter(WaitWhile{[] { return Frame() < 4; }}, at); }, 3},
        {"end of frame, started between frames", 1, [](auto* at) { return ResumeAfter(WaitForEndOfFrame{}, at); }, 1},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto& host = world.CreateObject("Host").AddComponent<Host>();
        world.setTimeScale(c.timeScale);
        // One step first puts the start in frame 1, so 0 stays free to mean not resumed, and
        // resumedAt - 1 is the number of frames waited. The until case turns true in frame 6 and
        // so counts 5.
        world.Step();
        std::uint64_t resumedAt = 0;
        host.StartRoutine(c.make(&resumedAt));
        for (int i = 0; i < 600 && resumedAt == 0; ++i) world.Step();
        if (c.frames == kNever) EXPECT_EQ(resumedAt, 0u);
        else EXPECT_EQ(resumedAt - 1, c.frames);
    }
}

TEST(Routine, PausedScaledWaitGoesOnWhenTimeRunsAgain) {
    World world;
    auto& host = world.CreateObject("Host").AddComponent<Host>();
    world.setTimeScale(0);
    std::uint64_t resumedAt = 0;
    host.StartRoutine(ResumeAfter(WaitForSeconds{0.5}, &resumedAt));
    world.Steps(300);
    ASSERT_EQ(resumedAt, 0u);
    world.setTimeScale(1);
    world.Steps(40);
    // Frames with time scale 0 add nothing to the wait: 300 paused frames, then 0.5 seconds at 60
    // frames per second is 30 more, which makes 330.
    EXPECT_EQ(resumedAt, 330u);
}

// Starts an end-of-frame wait from its first Update and notes when it resumed.
class EndOfFrameStarter : public Host {
public:
    std::uint64_t resumedAt = 0;
    bool lateUpdateBeforeResume = false;
    void Start() override { StartRoutine(Wait()); }

private:
    Routine Wait() {
        // Start runs in frame 1, and this wait moves the routine into frame 2, so the end-of-frame
        // wait begins inside a running frame and not between two.
        co_await NextFrame{};
        const std::uint64_t startedIn = Frame();
        // LateUpdate already set the flag in frame 1; without the reset the check would pass even
        // if the wait resumed too early.
        lateUpdateRan = false;
        co_await WaitForEndOfFrame{};
        lateUpdateBeforeResume = lateUpdateRan;
        resumedAt = Frame() == startedIn ? startedIn : 0;
    }
};

TEST(Routine, EndOfFrameWaitResumesLaterInTheSameFrame) {
    World world;
    auto& c = world.CreateObject("E").AddComponent<EndOfFrameStarter>();
    world.Steps(2);
    EXPECT_EQ(c.resumedAt, 2u);
    EXPECT_TRUE(c.lateUpdateBeforeResume);
}

Routine CountFrames(int frames, std::uint64_t* endedAt) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    *endedAt = Frame();
}

Routine AwaitHandle(RoutineHandle other, std::uint64_t* resumedAt) {
    co_await other;
    *resumedAt = Frame();
}

TEST(Routine, AwaitingAHandleResumesWhenThatRoutineEndsOrStops) {
    World world;
    auto& host = world.CreateObject("Host").AddComponent<Host>();
    world.Step();

    std::uint64_t endedAt = 0, waiterAt = 0;
    // Started in frame 1, five waits end in frame 6. The waiter must resume in that same frame
    // rather than the next.
    const RoutineHandle counter = host.StartRoutine(CountFrames(5, &endedAt));
    host.StartRoutine(AwaitHandle(counter, &waiterAt));
    world.Steps(4);
    EXPECT_TRUE(host.IsRoutineRunning(counter));
    EXPECT_EQ(waiterAt, 0u);
    world.Steps(2);
    EXPECT_EQ(endedAt, 6u);
    EXPECT_EQ(waiterAt, 6u);
    EXPECT_FALSE(host.IsRoutineRunning(counter));

    std::uint64_t neverEnds = 0, stoppedWaiterAt = 0;
    const RoutineHandle endless = host.StartRoutine(CountFrames(1000, &neverEnds));
    host.StartRoutine(AwaitHandle(endless, &stoppedWaiterAt));
    world.Steps(2);
    // The stopped routine does not reach its end, so the waiter must be released by the stop
    // itself, in the next frame that runs.
    host.StopRoutine(endless);
    world.Step();
    EXPECT_EQ(stoppedWaiterAt, world.frameCount());

    // An empty handle is nothing to wait for.
    std::uint64_t emptyAt = 0;
    // No step follows this start, so the value shows that awaiting an empty handle does not
    // suspend.
    host.StartRoutine(AwaitHandle(RoutineHandle{}, &emptyAt));
    EXPECT_EQ(emptyAt, world.frameCount());
}

using Trace = std::vector<std::string>;

Routine Note(Trace* trace, std::string what) {
    trace->push_back(what + "@" + std::to_string(Frame()));
    co_return;
}

Routine Child(Trace* trace) {
    trace->push_back("child begins@" + std::to_string(Frame()));
    co_await WaitForSeconds{0.05};  // three frames
    co_await Note(trace, "grandchild");
    trace->push_back("child ends@" + std::to_string(Frame()));
}

Routine Parent(Trace* trace) {
    trace->push_back("parent begins@" + std::to_string(Frame()));
    co_await Child(trace);
    trace->push_back("parent continues@" + std::to_string(Frame()));
    co_await NextFrame{};
    trace->push_back("parent ends@" + std::to_string(Frame()));
}

TEST(Routine, NestedRoutineRunsInsideItsCallerWithItsOwnWaits) {
    World world;
    auto& host = world.CreateObject("Host").AddComponent<Host>();
    world.Step();
    Trace trace;
    const RoutineHandle h = host.StartRoutine(Parent(&trace));
    world.Steps(6);
    // At 60 frames per second 0.05 seconds takes three frames, from 1 to 4. Entering a nested
    // routine and returning from it cost no frame, which is why three entries carry @4.
    EXPECT_EQ(trace, (Trace{"parent begins@1", "child begins@1", "grandchild@4", "child ends@4", "parent continues@4",
                            "parent ends@5"}));
    EXPECT_FALSE(host.IsRoutineRunning(h));
}

// Ends with the routine frame that holds it; touches its owner on the way
// out, as cleanup code does.
struct Cleanup {
    Host* host;
    int* count;
    // Both pointers must still be valid when the coroutine frame is destroyed, so a routine has to
    // be freed before its component is. The target of count lies outside the world and can be read
    // afterwards.
    ~Cleanup() {
        ++host->cleanups;
        ++*count;
    }
};

Routine Ticking(Host* host, int* ticks, int* cleanups, int stopSelfAt) {
    Cleanup inner{host, cleanups};
    for (;;) {
        co_await NextFrame{};
        ++*ticks;
        // The stop comes from inside the nested frame, while the handle names the outermost
        // routine, so both frames have to go. With stopSelfAt at -1 it does not happen, since
        // ticks counts up from 0.
        if (*ticks == stopSelfAt) host->StopRoutine(host->handle);
    }
}

Routine Outer(Host* host, int* ticks, int* cleanups, int stopSelfAt) {
    Cleanup outer{host, cleanups};
    co_await Ticking(host, ticks, cleanups, stopSelfAt);
}

enum class StopBy { Deactivate, DeactivateParent, DestroyObject, DestroyParent, StopRoutine, StopAllRoutines, Itself };

struct StopCase {
    const char* name;
    StopBy by;
    int ticksAfterStop;  // a destroyed object lives, and ticks, to the end of its frame
};

TEST(Routine, StopsWithItsObjectAndFreesEveryNestedFrame) {
    const StopCase cases[] = {
        {"SetActive(false)", StopBy::Deactivate, 0},
        {"parent SetActive(false)", StopBy::DeactivateParent, 0},
        {"Destroy object", StopBy::DestroyObject, 1},
        {"Destroy parent", StopBy::DestroyParent, 1},
        {"StopRoutine", StopBy::StopRoutine, 0},
        {"StopAllRoutines", StopBy::StopAllRoutines, 0},
        {"stops itself", StopBy::Itself, 0},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The bystander's routine is still waiting when the world is destroyed, and its cleanups
        // then write to these counters.
        int ticks = 0, cleanups = 0, bystanderTicks = 0, bystanderCleanups = 0;  // outlive the world
        World world;
        GameObject& parent = world.CreateObject("Parent");
        GameObject& owner = world.CreateObject("Owner", &parent.transform());
        auto& host = owner.AddComponent<Host>();
        auto& bystander = world.CreateObject("Bystander").AddComponent<Host>();
        host.handle = host.StartRoutine(Outer(&host, &ticks, &cleanups, c.by == StopBy::Itself ? 3 : -1));
        bystander.StartRoutine(Outer(&bystander, &bystanderTicks, &bystanderCleanups, -1));
        world.Steps(3);
        ASSERT_EQ(ticks, 3);

        switch (c.by) {
            case StopBy::Deactivate: owner.SetActive(false); break;
            case StopBy::DeactivateParent: parent.SetActive(false); break;
            case StopBy::DestroyObject: world.Destroy(&owner); break;
            case StopBy::DestroyParent: world.Destroy(&parent); break;
            case StopBy::StopRoutine: host.StopRoutine(host.handle); break;
            case StopBy::StopAllRoutines: host.StopAllRoutines(); break;
            case StopBy::Itself: break;
        }
        // Destroy takes effect at the end of the next frame, which gives one more tick, 4 in all,
        // while the bystander goes on to 3 + 5 = 8.
        world.Steps(5);
        EXPECT_EQ(ticks, 3 + c.ticksAfterStop);
        EXPECT_EQ(cleanups, 2);  // the nested frame and its caller
        EXPECT_EQ(bystanderTicks, 8);
        EXPECT_EQ(bystanderCleanups, 0);
        // Outer and the Ticking it awaits count as one routine, so the bystander alone makes 1.
        EXPECT_EQ(world.routines().Count(), 1u);
    }
}

Routine Throws(Trace* trace) {
    trace->push_back("child waits");
    co_await NextFrame{};
    throw std::runtime_error("lantern missing");
}

Routine CallsAThrower(Trace* trace) {
    co_await Throws(trace);
    trace->push_back("caller went on");
}

TEST(Routine, AnExceptionEndsTheWholeRoutineAndIsLogged) {
    World world;
    auto& host = world.CreateObject("Host").AddComponent<Host>();
    Trace trace;
    Log::Clear();
    const RoutineHandle h = host.StartRoutine(CallsAThrower(&trace));
    std::uint64_t otherAt = 0;
    host.StartRoutine(ResumeAfter(WaitForSeconds{0.1}, &otherAt));
    world.Steps(10);
    // The exception leaves the child and passes through the waiting caller, so the caller's own
    // line must be absent. The other routine on the same host still resumes after 0.1 seconds,
    // which is 6 frames.
    EXPECT_EQ(trace, (Trace{"child waits"}));
    EXPECT_FALSE(host.IsRoutineRunning(h));
    EXPECT_TRUE(Log::Contains("lantern missing"));
    EXPECT_EQ(otherAt, 6u);
}

Routine MarksItsStart(bool* ran) {
    *ran = true;
    co_await NextFrame{};
}

TEST(Routine, InactiveObjectStartsNoRoutine) {
    World world;
    GameObject& o = world.CreateObject("Sleeper");
    auto& host = o.AddComponent<Host>();
    o.SetActive(false);
    Log::Clear();
    bool ran = false;
    // The refused start hands back an empty handle, and the body has not run even up to its first
    // wait.
    EXPECT_FALSE(host.StartRoutine(MarksItsStart(&ran)));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(Log::Contains("Sleeper"));
    EXPECT_EQ(world.routines().Count(), 0u);
}

}  // namespace
}  // namespace engine
