// What one frame of the desktop game costs the CPU: a step of the game scene
// and its drawing, offscreen with SDL's software renderer (no GPU, so this is
// the worst case of the window). The board is full (twelve rows) and the
// player's finger is down, so the aim line shows and is worked out again in
// every frame. A frame has 16.7 ms at 60 per second.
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
    FullBoard() {
        std::string dir = (std::filesystem::temp_directory_path() / "bl-bench-render-XXXXXX").string();
        if (mkdtemp(dir.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        data_ = dir;
        engine::Application::SetPersistentDataPath(data_);
        engine::PreferenceStore::Reload();
        GameEvents::Current().Clear();
        GlobalData::PreloadedMapData.clear();
        GlobalData::LoadSingleLevel(kFixtures / "levels" / "render_full.json", 1);
        GlobalData::SetCurrentLevel(1);
        GameSceneBuilder::Register();
        world_.scenes().LoadSceneImmediately(std::string(GameSceneBuilder::kSceneName));
        GameArt::Watch(world_);
        const GameplayController* c = GameplayController::Instance;
        for (int i = 0; i < 1200 && !(c && c->gameStarted && c->_loadedBubble && !c->_loadedBubble->isMoving); ++i) world_.Step();
        if (!c || !c->gameStarted) throw std::runtime_error("the level never started");
        Touch(engine::InputEvent::Kind::TouchBegan, 0);
        world_.Step();
    }
    ~FullBoard() {
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    // The finger sways between two aims, so the line is worked out anew each frame.
    void Sway() { Touch(engine::InputEvent::Kind::TouchMoved, (world_.frameCount() % 2) ? 40.f : -40.f); }
    engine::World& world() { return world_; }

private:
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

}  // namespace
#endif
