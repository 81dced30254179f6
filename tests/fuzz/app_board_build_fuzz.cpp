// A board built from any level the loader accepts: construction finishes,
// and the board it makes keeps its invariants.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/HeadlessBoardHost.h"
#include "board/BoardInvariants.h"
#include "board/BubbleBoard.h"
#include "board/BubbleTemplates.h"
#include "board/GlobalData.h"
#include "board/LevelDataError.h"
#include "board/MapData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "board/LevelStatics.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto md = FuzzLevel(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!md) return 0;
    LevelStatics::Reset();
    engine::Random::Seed(1);
    constexpr int kLevel = 1;
    GlobalData::PreloadedMapData.insert_or_assign(kLevel, std::move(*md));
    GlobalData::SetCurrentLevel(kLevel);
    {
        engine::World world;
        HeadlessBoardHost& host = HeadlessBoardHost::CreateScene(world);
        auto* board = dynamic_cast<BubbleBoard*>(host.StartLevel());
        FUZZ_CHECK(board && board->isDoneLoading());
        // How a level file lays its bubbles out is its own affair (they may
        // float until the first burst); the bookkeeping is the board's.
        FUZZ_CHECK(BoardInvariants::Check(*board, false).empty());
    }
    GlobalData::PreloadedMapData.clear();
    engine::Log::Clear();
    return 0;
}
