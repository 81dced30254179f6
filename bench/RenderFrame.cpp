// What one frame of the desktop game costs the CPU: a step of the game scene
// and its drawing, offscreen with SDL's software renderer (no GPU, so this is
// the worst case of the window). The board is full (twelve rows). A frame has
// 16.7 ms at 60 per second.
//   StepAndDrawFullBoard  the finger is down, so the aim line shows and is
//                         worked out again in every frame; drawn whole
//   DrawFullBoard         the drawing alone, whole
//   UnchangedFrame        the player waits: a step and the window's update,
//                         which finds nothing (or next to nothing) to draw
//   FrameDuringFlight     a step and the window's update while a shot flies
//   ShootingSession       level 286 with a shot every 0.6 s, as the window's
//                         measurement plays it: the time is per frame
#if BL_HAVE_SDL
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/scenes/GameSceneBuilder.h"
#include "app/view/GameArt.h"
#include "board/Bubble.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "board/MapData.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "engine/sdl/SdlOffscreen.h"
#include "engine/sdl/SdlRenderer.h"
#include "play/GameplayController.h"

namespace {

const std::filesystem::path kFixtures(BL_FIXTURES_DIR);
// tests/fixtures -> the source tree's assets.
const std::filesystem::path kArt = kFixtures.parent_path().parent_path() / "assets" / "art";

// The game scene of the full board, played up to the moment the player can aim.
class FullBoard {
public:
    explicit FullBoard(bool fingerDown = true, const std::filesystem::path& level = kFixtures / "levels" / "render_full.json") {
        std::string dir = (std::filesystem::temp_directory_path() / "bl-bench-render-XXXXXX").string();
        if (mkdtemp(dir.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        data_ = dir;
        engine::Application::SetPersistentDataPath(data_);
        engine::PreferenceStore::Reload();
        GameEvents::Current().Clear();
        GlobalData::PreloadedMapData.clear();
        GlobalData::LoadSingleLevel(level, 1);
        GlobalData::SetCurrentLevel(1);
        GameSceneBuilder::Register();
        world_.scenes().LoadSceneImmediately(std::string(GameSceneBuilder::kSceneName));
        GameArt::Watch(world_);
        const GameplayController* c = GameplayController::Instance;
        for (int i = 0; i < 1200 && !(c && c->gameStarted && c->_loadedBubble && !c->_loadedBubble->isMoving); ++i) world_.Step();
        if (!c || !c->gameStarted) throw std::runtime_error("the level never started");
        if (!fingerDown) return;
        Touch(engine::InputEvent::Kind::TouchBegan, 0);
        world_.Step();
    }
    ~FullBoard() {
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    // The finger sways between two aims, so the line is worked out anew each frame.
    void Sway() { Touch(engine::InputEvent::Kind::TouchMoved, (world_.frameCount() % 2) ? 40.f : -40.f); }
    // A tap at dx screen points beside the launcher, 257 above it.
    void Tap(float dx) {
        Touch(engine::InputEvent::Kind::TouchBegan, dx);
        world_.Step();
        Touch(engine::InputEvent::Kind::TouchEnded, dx);
    }
    // A shot in flight, shooting a new one (to either side in turn) when
    // none is; false when none would fly any more.
    bool KeepAShotFlying() {
        const GameplayController* c = GameplayController::Instance;
        for (int i = 0; i < 600 && c->_flyingBubbles.empty(); ++i) {
            const bool ready = !c->isShooting && !c->isThrowing && c->_loadedBubble && !c->_loadedBubble->isMoving && c->shootDelay <= 0;
            if (ready) {
                const float dx = (++shots_ % 2) ? 60.f : -60.f;
                Touch(engine::InputEvent::Kind::TouchBegan, dx);
                world_.Step();
                Touch(engine::InputEvent::Kind::TouchEnded, dx);
            }
            world_.Step();
        }
        return !c->_flyingBubbles.empty();
    }
    engine::World& world() { return world_; }

private:
    int shots_ = 0;
    void Touch(engine::InputEvent::Kind kind, float dx) {
        engine::InputEvent e;
        e.kind = kind;
        e.position = {240 + dx, 450};
        world_.input().Queue(e);
    }
    std::filesystem::path data_;
    engine::World world_;
};

void BM_StepAndDrawFullBoard(benchmark::State& state) {
    FullBoard scene;
    engine::SdlOffscreen picture(480, 800, kArt, GameArt::Style());
    engine::World& world = scene.world();
    world.onRender = [&picture](engine::World& w) { picture.Draw(w); };
    world.Step();  // textures are made on the first drawn frame
    for (auto _ : state) {
        scene.Sway();
        world.Step();
    }
    const engine::RenderStats& s = picture.renderer().stats();
    state.counters["sprites"] = s.sprites;
    state.counters["texts"] = s.texts;
    state.counters["images"] = s.images;
    world.onRender = nullptr;
}
BENCHMARK(BM_StepAndDrawFullBoard)->Unit(benchmark::kMillisecond);

// The drawing alone, for telling the two costs apart.
void BM_DrawFullBoard(benchmark::State& state) {
    FullBoard scene;
    engine::SdlOffscreen picture(480, 800, kArt, GameArt::Style());
    picture.Draw(scene.world());
    for (auto _ : state) picture.Draw(scene.world());
}
BENCHMARK(BM_DrawFullBoard)->Unit(benchmark::kMillisecond);

// Window updates of a picture at each drawn step, with how much they drew.
struct Updates {
    engine::SdlOffscreen picture{480, 800, kArt, GameArt::Style()};
    long long frames = 0, drawnFrames = 0, pixels = 0;
    bool counting = true;
    void Attach(engine::World& world) {
        world.onRender = [this](engine::World& w) {
            const auto drawn = picture.Update(w);
            if (!counting) return;
            ++frames;
            drawnFrames += drawn.empty() ? 0 : 1;
            for (const auto& r : drawn) pixels += static_cast<long long>(r.w) * r.h;
        };
    }
    void Restart() { frames = drawnFrames = pixels = 0; }
    void Report(benchmark::State& state) const {
        state.counters["frames_drawn_share"] = frames ? static_cast<double>(drawnFrames) / static_cast<double>(frames) : 0;
        state.counters["pixels_drawn_per_frame"] = frames ? static_cast<double>(pixels) / static_cast<double>(frames) : 0;
    }
};

void BM_UnchangedFrame(benchmark::State& state) {
    FullBoard scene(false);
    engine::World& world = scene.world();
    Updates updates;
    updates.Attach(world);
    for (int i = 0; i < 120; ++i) world.Step();  // settled: the intro's last fades are over
    updates.Restart();
    for (auto _ : state) world.Step();
    updates.Report(state);
    world.onRender = nullptr;
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameDuringFlight(benchmark::State& state) {
    FullBoard scene(false);
    engine::World& world = scene.world();
    Updates updates;
    updates.Attach(world);
    updates.counting = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (!scene.KeepAShotFlying()) {
            state.SkipWithError("no shot left to fly");
            break;
        }
        updates.counting = true;
        state.ResumeTiming();
        world.Step();
        updates.counting = false;
    }
    updates.Report(state);
    world.onRender = nullptr;
}
// The level's thirty shots fly for about 25 frames each.
BENCHMARK(BM_FrameDuringFlight)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_ShootingSession(benchmark::State& state) {
    const std::filesystem::path level = std::filesystem::path(BL_CONTENT_DIR) / (MapData::ResourceName(286) + ".json");
    FullBoard scene(false, level);
    engine::World& world = scene.world();
    Updates updates;
    updates.Attach(world);
    constexpr int kShots = 20, kStepsBetween = 36;
    updates.picture.Update(world);  // the art is rasterised for the first picture
    updates.Restart();
    for (auto _ : state) {
        for (int shot = 0; shot < kShots; ++shot) {
            scene.Tap(shot % 2 ? -90.f : 90.f);
            for (int i = 1; i < kStepsBetween; ++i) world.Step();
        }
    }
    state.counters["frames"] = static_cast<double>(updates.frames);
    updates.Report(state);
    world.onRender = nullptr;
}
BENCHMARK(BM_ShootingSession)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
