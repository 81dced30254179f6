// The level loader on any text: it loads or throws LevelDataError, and what
// it loads keeps every limit of the level format.
#include <cstdint>
#include <string_view>

#include "board/LevelDataError.h"
#include "board/MapData.h"
#include "engine/Log.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto loaded = FuzzLevel(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!loaded) return 0;
    const MapData& md = *loaded;
    FUZZ_CHECK(!md.bubbleData.empty() && md.bubbleData.size() <= static_cast<std::size_t>(MapData::MAX_BUBBLES));
    FUZZ_CHECK(md.moves >= 0 && md.moves <= MapData::MAX_MOVES);
    FUZZ_CHECK(md.mapSizeY >= 0 && md.mapSizeY <= MapData::MAX_GRID_Y);
    FUZZ_CHECK(md.canon.size() == 6);
    int kids = 0;
    for (const auto& e : md.bubbleData) {
        FUZZ_CHECK(e[0] >= 0 && e[0] < MapData::COLUMNS);
        FUZZ_CHECK(e[1] >= 0 && e[1] <= md.mapSizeY);
        kids += e[3] == 51;
    }
    FUZZ_CHECK(kids == md.target);
    for (float fill : {md.bombFill, md.horzFill, md.snakeFill, md.fireFill}) FUZZ_CHECK(fill >= 0 && fill <= MapData::MAX_FILL);
    return 0;
}
