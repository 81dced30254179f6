// Starting the level-select map: building the scene (seven sections of
// seven buttons, the dialog, the clouds) and its first frame, in which it
// reads the 300 unlock keys, counts the stars, places the icon and fills
// the window of sections round the camera. Target: under 20 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/scenes/GameScenes.h"
#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "engine/Application.h"
#include "engine/World.h"
#include "meta/LevelSelectController.h"
#include "meta/MetaStatics.h"

namespace {

// A player half way through the campaign, so the window of sections is
// in the middle of the map and every button shows its stars.
void SavesUpTo(int level) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bl-bench-map";
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir);
    Utilities::PlayerPrefs::Reload();
    Utilities::PlayerPrefs::DeleteAll();
    for (int i = 2; i <= level; ++i) Utilities::PlayerPrefs::SetBool(LevelProgress::UnlockedKey(i), true);
    for (int i = 1; i < level; ++i) Utilities::PlayerPrefs::SetInt(LevelProgress::StarKey(i), 1 + i % 3);
}

void BM_StartMapScene(benchmark::State& state) {
    GameScenes::Register();
    SavesUpTo(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        MetaStatics::Reset();
        auto world = std::make_unique<engine::World>();
        state.ResumeTiming();
        world->scenes().LoadSceneImmediately("LevelSelect");
        world->Step();
        benchmark::DoNotOptimize(LevelSelectController::StarCounter);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartMapScene)->Arg(1)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
