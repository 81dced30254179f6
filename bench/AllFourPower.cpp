// The all-four power (fire, water, vine and sun on one shot) is the widest
// power: it takes nine full rows. This is how long the board takes to work
// out its catch on a full 12 x 20 board, inside the landing frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleTemplates.h"
#include "board/GlobalData.h"
#include "board/MapData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

constexpr int kRows = 20;
constexpr int kLevel = 1;
constexpr int kAllFour = 15;

MapData FullLevel() {
    MapData md;
    md.isStartWithLeft = true;
    md.canon.assign(6, std::vector<int>{4, 3, 0, 1, 2});
    const int colours[] = {0, 1, 2, 3, 69, 70};
    engine::Random::Seed(7);
    for (int y = kRows - 1; y >= 0; --y)
        for (int x = 0; x < 12 - (y % 2); ++x) md.bubbleData.push_back({x, y, colours[engine::Random::Range(0, 6)], 0, -1});
    md.mapSizeY = kRows - 1;
    return md;
}

void BM_AllFourPowerOnAFullBoard(benchmark::State& state) {
    BubbleTemplates::Register();
    GlobalData::PreloadedMapData.insert_or_assign(kLevel, FullLevel());
    GlobalData::SetCurrentLevel(kLevel);
    auto world = std::make_unique<engine::World>();
    engine::GameObject& cam = world->CreateObject("Main Camera");
    cam.setTag("MainCamera");
    cam.AddComponent<engine::Camera>();
    world->Instantiate(engine::Template(std::string(BubbleTemplates::kPrefabManager)));
    engine::GameObject* o = world->Instantiate(engine::Template(std::string(BubbleTemplates::kBoard)));
    auto* board = o->GetComponent<BubbleBoard>();
    board->InitBubbleBoard();

    Bubble* root = board->BubbleAt(5, kRows / 2);
    std::size_t taken = 0;
    for (auto _ : state) {
        // The marks of the previous run come off first, so every run starts
        // from the same board; this costs one pass over the last catch.
        for (Bubble* b : board->_nextProcessList) {
            b->dieDelayCount = 0;
            b->rootDelay = nullptr;
            b->isInSpecialList = false;
        }
        board->_nextProcessList.clear();
        root->effectID = kAllFour;
        board->UpdateProccessListForSpecialBubble(root, board->_connectedList, nullptr);
        taken = board->_nextProcessList.size();
        benchmark::DoNotOptimize(board->_nextProcessList.data());
    }
    state.counters["queued"] = static_cast<double>(taken);
    state.counters["bubbles"] = static_cast<double>(board->_bubbleList.size());
}
BENCHMARK(BM_AllFourPowerOnAFullBoard)->Unit(benchmark::kNanosecond);

}  // namespace
