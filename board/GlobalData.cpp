#include "board/GlobalData.h"

#include <string>

#include "engine/Log.h"

namespace {
std::optional<LevelDataError>& LoadError() {
    static std::optional<LevelDataError> error;
    return error;
}
}  // namespace

void GlobalData::LoadLevelData() {
    if (DataLoaded) return;
    LoadError().reset();
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        MapData data;
        try {
            data.LoadData(level);
        } catch (const LevelDataError& e) {
            engine::Log::Write("Level " + std::to_string(level) + " not loaded: " + e.what());
            LoadError() = e;
            return;
        }
        // Replaces what an earlier, failed preload left, so a retry works.
        PreloadedMapData.insert_or_assign(level, std::move(data));
    }
    DataLoaded = true;
}

const std::optional<LevelDataError>& GlobalData::LastLoadError() { return LoadError(); }

void GlobalData::LoadSingleLevel(const std::filesystem::path& path, int asLevel) {
    MapData data;
    data.LoadFromFile(path);
    PreloadedMapData.insert_or_assign(asLevel, std::move(data));
}

void GlobalData::ResetForTests() {
    Level = 50;
    gameMode = PUZZLE_MODE;
    PreloadedMapData.clear();
    DataLoaded = false;
    LoadError().reset();
}
