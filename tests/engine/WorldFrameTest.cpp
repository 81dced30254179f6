/*
 * Pins down the order of work inside a World step by letting probes write each hook into a shared
 * trace that is compared line by line. The traces show pending Starts first, then Update, routines
 * waiting for the next frame, LateUpdate, render, routines waiting for the end of the frame,
 * removals and last the scene load. Take empties the trace between checks, so a comparison covers
 * only what came since. The last test watches the visibleChanges count instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// Writes every hook it receives into the trace as "<object>.<hook>".
class HookProbe : public Component {
public:
    explicit HookProbe(Trace& trace) : trace_(trace) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // Runs after the note, so whatever the callback causes appears in the trace behind this
        // object's own Update. An empty callback is skipped.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what) { trace_.push_back(gameObject().name() + "." + what); }

    std::function<void(HookProbe&)> onUpdate;

private:
    Trace& trace_;
};

// Waits before it writes, so starting the routine adds nothing to the trace by itself. The line is
// taken by value because the routine outlives the call that made it and a reference to a temporary
// string would dangle; the trace is only pointed to and must outlive the routine.
Routine NoteEveryFrame(Trace* trace, std::string line) {
    for (;;) {
        co_await NextFrame{};
        trace->push_back(line);
    }
}

Routine NoteEveryEndOfFrame(Trace* trace, std::string line) {
    for (;;) {
        co_await WaitForEndOfFrame{};
        trace->push_back(line);
    }
}

// Hands the trace gathered so far to the caller and starts a fresh one.
Trace Take(Trace& trace) {
    // Swapping with an empty trace hands over the lines without copying and leaves the caller's
    // trace empty. Some tests call this only to throw away the setup hooks.
    Trace out;
    out.swap(trace);
    return out;
}

TEST(WorldFrame, HooksRoutinesRemovalAndSceneLoadRunInFrameOrder) {
    Trace trace;  // outlives the world, whose teardown still reports OnDestroy
    World world;
    // Registering builds nothing: "scene built" turns up only once the load is carried out, at the
    // end of the second step.
    SceneManager::RegisterScene(901, "WorldFrameTest.Next", [&trace](World& w) {
        trace.push_back("scene built");
        w.CreateObject("N").AddComponent<HookProbe>(trace);
    });
    world.onRender = [&trace](World&) { trace.push_back("render"); };

    GameObject& a = world.CreateObject("A");
    auto& probeA = a.AddComponent<HookProbe>(trace);
    GameObject& b = world.CreateObject("B");
    b.AddComponent<HookProbe>(trace);
    world.CreateObject("C").AddComponent<HookProbe>(trace);
    // Keeps A, with its probe and both routines, through the scene load that removes C.
    world.DontDestroyOnLoad(&a);
    // Outside a template or scene build, Awake and OnEnable run as the component is added.
    EXPECT_EQ(Take(trace), (Trace{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"}));

    probeA.StartRoutine(NoteEveryFrame(&trace, "A.routine"));
    probeA.StartRoutine(NoteEveryEndOfFrame(&trace, "A.endOfFrame"));
    world.Step();
    EXPECT_EQ(Take(trace), (Trace{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update", "A.routine",
                                  "A.LateUpdate", "B.LateUpdate", "C.LateUpdate", "render", "A.endOfFrame"}));

    // Both requests are made in A's Update, before B and C have had theirs, so the trace proves
    // that neither acts on the spot.
    probeA.onUpdate = [&](HookProbe&) {
        world.Destroy(&b);
        world.scenes().LoadScene("WorldFrameTest.Next");
    };
    world.Step();
    // B lives to the end of the frame it was destroyed in; the load comes after the removal.
    EXPECT_EQ(Take(trace), (Trace{"A.Update", "B.Update", "C.Update", "A.routine", "A.LateUpdate", "B.LateUpdate",
                                  "C.LateUpdate", "render", "A.endOfFrame", "B.OnDisable", "B.OnDestroy", "C.OnDisable",
                                  "C.OnDestroy", "scene built", "N.Awake", "N.OnEnable"}));

    // B is gone after that step, so the callback must not run again and destroy it through the old
    // reference.
    probeA.onUpdate = nullptr;
    world.Step();
    EXPECT_EQ(Take(trace), (Trace{"N.Start", "A.Update", "N.Update", "A.routine", "A.LateUpdate", "N.LateUpdate", "render",
                                  "A.endOfFrame"}));
    // Only A, which was kept, and N from the new scene are left.
    EXPECT_EQ(world.objectCount(), 2u);
}

TEST(WorldFrame, ObjectMadeDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Trace trace;
    World world;
    auto& spawner = world.CreateObject("S").AddComponent<HookProbe>(trace);
    spawner.onUpdate = [&](HookProbe& self) {
        self.world().CreateObject("Late").AddComponent<HookProbe>(trace);
        // Makes the spawner fire once; otherwise every step would add another "Late".
        self.onUpdate = nullptr;
    };
    Take(trace);

    world.Step();
    // Late wakes inside S's Update but gets no Update or LateUpdate in this frame, since its Start
    // has not run yet.
    EXPECT_EQ(Take(trace), (Trace{"S.Start", "S.Update", "Late.Awake", "Late.OnEnable", "S.LateUpdate"}));
    world.Step();
    EXPECT_EQ(Take(trace), (Trace{"Late.Start", "S.Update", "Late.Update", "S.LateUpdate", "Late.LateUpdate"}));
}

TEST(WorldFrame, DeactivatingSkipsUpdatesAndReactivatingDoesNotStartAgain) {
    Trace trace;
    World world;
    GameObject& parent = world.CreateObject("P");
    parent.AddComponent<HookProbe>(trace);
    world.CreateObject("K", &parent.transform()).AddComponent<HookProbe>(trace);
    world.Step();
    Take(trace);

    parent.SetActive(false);
    // Switching off the parent reaches the child's components at once, parent first, without
    // waiting for a step.
    EXPECT_EQ(Take(trace), (Trace{"P.OnDisable", "K.OnDisable"}));
    // Find does not return objects that are inactive through their parent.
    EXPECT_FALSE(world.Find("K"));
    world.Steps(3);
    EXPECT_TRUE(trace.empty());

    parent.SetActive(true);
    EXPECT_EQ(Take(trace), (Trace{"P.OnEnable", "K.OnEnable"}));
    world.Step();
    // No Start here: it ran in the first step and is not repeated after reactivation.
    EXPECT_EQ(Take(trace), (Trace{"P.Update", "K.Update", "P.LateUpdate", "K.LateUpdate"}));
}

TEST(WorldFrame, ComponentOnInactiveObjectWaitsForActivationToAwake) {
    Trace trace;
    World world;
    GameObject& o = world.CreateObject("I");
    o.SetActive(false);
    auto& probe = o.AddComponent<HookProbe>(trace);
    world.Steps(2);
    // Even Awake is held back while the object is inactive, so a component added to one cannot
    // count on its setup having run.
    EXPECT_TRUE(trace.empty());

    o.SetActive(true);
    EXPECT_EQ(Take(trace), (Trace{"I.Awake", "I.OnEnable"}));
    world.Step();
    EXPECT_EQ(Take(trace), (Trace{"I.Start", "I.Update", "I.LateUpdate"}));

    // A disabled component gets no frame hooks but its routines go on.
    probe.StartRoutine(NoteEveryFrame(&trace, "I.routine"));
    probe.setEnabled(false);
    EXPECT_EQ(Take(trace), (Trace{"I.OnDisable"}));
    world.Step();
    EXPECT_EQ(Take(trace), (Trace{"I.routine"}));
}

TEST(WorldFrame, DelayedDestroyWaitsForScaledTime) {
    Trace trace;
    World world;
    GameObject& o = world.CreateObject("D");
    o.AddComponent<HookProbe>(trace);
    world.Step();
    world.setTimeScale(0.5f);
    // The delay counts scaled time: each step adds 1/60 * 0.5 = 1/120 s, and 30 of them make 0.25
    // s.
    world.Destroy(&o, 0.25f);  // 30 frames at half speed

    int frames = 0;
    // The limit of 100 ends the loop, and fails the check below, if the object is never removed.
    while (world.Find("D") && frames < 100) {
        world.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(trace.back(), "D.OnDestroy");
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(WorldFrame, DestroyingAParentRemovesItsSubtreeAndUnhooksIt) {
    Trace trace;
    World world;
    GameObject& root = world.CreateObject("Root");
    GameObject& mid = world.CreateObject("Mid", &root.transform());
    world.CreateObject("Leaf", &mid.transform()).AddComponent<HookProbe>(trace);
    world.CreateObject("Sibling", &root.transform());
    // Gets Leaf's Start out of the way, so the trace below holds only the frame of the removal.
    world.Step();
    Take(trace);

    world.Destroy(&mid);
    EXPECT_EQ(root.transform().childCount(), 2);  // still there until the frame ends
    world.Step();
    // Destroy named only Mid, yet Leaf goes with it, after one last full frame of hooks.
    EXPECT_EQ(trace, (Trace{"Leaf.Update", "Leaf.LateUpdate", "Leaf.OnDisable", "Leaf.OnDestroy"}));
    ASSERT_EQ(root.transform().childCount(), 1);
    EXPECT_EQ(root.transform().GetChild(0)->gameObject().name(), "Sibling");
    EXPECT_EQ(world.objectCount(), 2u);
    EXPECT_FALSE(world.Find("Leaf"));
}

// A window at rest works its frame out again only when this count moves (or
// now and then), so it must stay still while nothing starts and move with
// each kind of change that starts something a player sees.
TEST(WorldFrame, VisibleChangesMoveWithWhatStartsAChangeAndOnlyThen) {
    World world;
    GameObject& o = world.CreateObject("Bubble");
    auto& sprite = o.AddComponent<SpriteRenderer>();
    auto& animator = o.AddComponent<Animator>();
    animator.AddState("Idle", 1, true);
    animator.AddState("Burst", 0.5f);
    auto& animation = o.AddComponent<Animation>();
    animation.AddClip("Pop", 0.1f);
    // Lets the first frames settle, so that the setup above is not mistaken for a change later.
    world.Steps(3);

    std::uint64_t seen = world.visibleChanges();
    // Each call compares with the count at the previous call and then moves the mark, so it
    // answers only for what happened in between.
    const auto moved = [&] {
        const bool m = world.visibleChanges() != seen;
        seen = world.visibleChanges();
        return m;
    };
    world.Steps(30);  // an idle state looping and a sprite sitting still
    EXPECT_FALSE(moved());

    // The rows run in order and lean on each other: "shown" needs "hidden" before it, and "ran
    // out" needs the clip played in the row above. That clip lasts 0.1 s, 6 steps, so 10 steps see
    // it end. The last row calls moved() between Play and Stop to use up the change Play makes,
    // leaving only the Stop to be judged.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a move", [&] { o.transform().setLocalPosition({1, 2, 0}); }},
        {"a new object", [&] { world.CreateObject("Label"); }},
        {"an object hidden", [&] { o.SetActive(false); }},
        {"an object shown", [&] { o.SetActive(true); }},
        {"a renderer switched off", [&] { sprite.setEnabled(false); }},
        {"a renderer switched on", [&] { sprite.setEnabled(true); }},
        {"an animator state", [&] { animator.Play("Burst"); }},
        {"a clip played", [&] { animation.Play("Pop"); }},
        {"a clip that ran out", [&] { world.Steps(10); }},
        {"a clip stopped", [&] { animation.Play("Pop"), moved(), animation.Stop(); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_TRUE(moved()) << what;
    }
    animation.Stop();  // stopping what does not play starts nothing
    world.Steps(30);
    // The loop's last moved() set the mark, so this covers just the idle Stop and the 30 quiet
    // steps.
    EXPECT_FALSE(moved());
}

}  // namespace
}  // namespace engine
