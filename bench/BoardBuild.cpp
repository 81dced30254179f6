// Building a level's board happens while the game scene starts; this is how
// long the tallest board takes: 60 full rows of 12 columns with the usual
// mix of colours, locks, random kinds and specials.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/BubbleBoard.h"
#include "board/BubbleTemplates.h"
#include "board/GlobalData.h"
#include "board/MapData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

constexpr int kRows = 60;
constexpr int kLevel = 1;

// The fixed seed makes every run build the same level. Adding, removing or reordering a Range call
// shifts all later draws, and with them the board being measured.
MapData TallLevel() {
    engine::Random::Seed(42);
    MapData md;
    md.isStartWithLeft = true;
    md.canon.assign(6, std::vector<int>{4, 3, 0, 1, 2});
    for (int k = 0; k < 13; ++k) md.randomlist.push_back({0, 1, 2, 3});
    const int colours[] = {0, 1, 2, 3, 69, 70};
    // Even rows hold 12 bubbles and odd rows 11, so 60 rows give 30 x 12 + 30 x 11 = 690 entries.
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < 12 - (y % 2); ++x) {
            int id = colours[engine::Random::Range(0, 6)];
            int data = -1;
            // Five of the sixteen draws replace the colour; the other eleven keep it.
            switch (engine::Random::Range(0, 16)) {
                // The colour moves into data before id is overwritten. Colour 2 with a second draw
                // of 1 becomes id 20 with data 2.
                case 0: data = id, id = 19 + engine::Random::Range(0, 3); break;
                case 1: id = 27; break;
                case 2: id = 72; break;
                case 3: id = 26; break;
                case 4: id = 78 + engine::Random::Range(0, 6); break;
                default: break;
            }
            md.bubbleData.push_back({x, y, id, engine::Random::Range(0, 20) == 0 ? 51 : 0, data});
            md.mapSizeY = y;
        }
    return md;
}

// One game scene's worth of objects: the camera, the prefab manager and the board.
void BM_BuildTallestBoard(benchmark::State& state) {
    BubbleTemplates::Register();
    // The level is made once, outside the loop, so its generation is not part of the measured
    // time.
    GlobalData::PreloadedMapData.insert_or_assign(kLevel, TallLevel());
    GlobalData::SetCurrentLevel(kLevel);
    std::size_t bubbles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        engine::GameObject& cam = world->CreateObject("Main Camera");
        cam.setTag("MainCamera");
        cam.AddComponent<engine::Camera>();
        world->Instantiate(engine::Template(std::string(BubbleTemplates::kPrefabManager)));
        // Reseeding before each build gives every iteration the same random sequence, so the runs
        // time equal work.
        engine::Random::Seed(1);
        state.ResumeTiming();

        engine::GameObject* o = world->Instantiate(engine::Template(std::string(BubbleTemplates::kBoard)));
        auto* board = o->GetComponent<BubbleBoard>();
        board->InitBubbleBoard();
        // The count is copied out now because the board goes with the world at the reset below.
        bubbles = board->_bubbleList.size();
        benchmark::DoNotOptimize(board->lowestBubblePos);

        state.PauseTiming();
        // Tearing the world down is kept out of the measurement.
        world.reset();
        state.ResumeTiming();
    }
    state.counters["bubbles"] = static_cast<double>(bubbles);
}
BENCHMARK(BM_BuildTallestBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
