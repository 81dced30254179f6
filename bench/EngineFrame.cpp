// One headless frame of a busy scene: 2,000 objects in rows, each with a
// component that moves and turns itself in Update and one routine that waits
// a frame or a fraction of a second, as bubbles and effects do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/GameLoop.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace {

using namespace engine;

// One object's load on the frame: a transform change in Update plus one endless routine. Even
// indices resume in every frame, odd ones after a delay, and ticks counts the resumes of either
// kind.
class Drifter : public Component {
public:
    explicit Drifter(int index) : index_(index) {}
    int ticks = 0;
    float reach = 0;

    void Start() override {
        // Odd indices get ten different delays from 0.06 to 0.24 seconds, which spreads their
        // resumes over the frames. Index 7 waits 0.05 + 0.07 = 0.12.
        if (index_ % 2 == 0) StartRoutine(EveryFrame());
        else StartRoutine(EverySoOften(0.05 + 0.01 * (index_ % 20)));
    }
    void Update() override {
        Transform& t = transform();
        t.Rotate({0, 0, 1.5f});
        Vector3 p = t.localPosition();
        p.x += 0.002f * direction_;
        // The direction flips on the step that passes 2.5, so the next step already leads back.
        if (std::fabs(p.x) > 2.5f) direction_ = -direction_;
        t.setLocalPosition(p);
        // This reads the position after the local change, so the parent row's transform counts
        // too.
        reach = std::fmax(reach, t.position().y);
    }

private:
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
    Routine EverySoOften(double seconds) {
        for (;;) {
            co_await WaitForSeconds{seconds};
            ++ticks;
        }
    }
    int index_;
    float direction_ = 1;
};

void EngineFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    constexpr int kPerRow = 100;
    World world;
    HeadlessBackend backend;
    GameLoop loop(world, backend);
    Transform* row = nullptr;
    for (int i = 0; i < objects; ++i) {
        // Each hundredth object starts a new parent row. Object 250 lands in row 2 at height 1,
        // column 50, local x 0.
        if (i % kPerRow == 0) {
            row = &world.CreateObject("Row" + std::to_string(i / kPerRow)).transform();
            row->setPosition({0, 0.5f * static_cast<float>(i / kPerRow)});
        }
        GameObject& o = world.CreateObject("Bubble", row);
        o.transform().setLocalPosition({-2.5f + 0.05f * static_cast<float>(i % kPerRow), 0});
        o.AddComponent<Drifter>(i);
    }
    loop.RunSteps(2);  // every Start has run and every routine is waiting
    // Each object must own exactly one live routine. If not, the error keeps the timed loop from
    // running and reporting a lighter scene.
    if (world.routines().Count() != static_cast<std::size_t>(objects)) state.SkipWithError("routines did not start");

    for (auto _ : state) loop.RunSteps(1);

    long ticks = 0;
    for (Drifter* d : world.FindObjectsOfType<Drifter>()) ticks += d->ticks;
    benchmark::DoNotOptimize(ticks);
    state.counters["routines"] = static_cast<double>(world.routines().Count());
    // Both numbers count from the world's first frame, so the two warm-up steps are in the ticks
    // and in the divisor alike.
    state.counters["routine resumes/frame"] = static_cast<double>(ticks) / static_cast<double>(world.frameCount());
    state.SetItemsProcessed(state.iterations() * objects);
}

}  // namespace

BENCHMARK(EngineFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);
