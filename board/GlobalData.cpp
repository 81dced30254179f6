#include "board/GlobalData.h"

#include <string>

#include "board/TutorialListParser.h"
#include "engine/Log.h"
#include "engine/Resources.h"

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

void GlobalData::LoadTutorial() {
    if (!lstTutorial.empty()) return;
    const std::optional<std::string> text = engine::Resources::LoadText("TutorialList");
    if (!text) {
        engine::Log::Write("TutorialList: no such resource; no tutorial shows");
        return;
    }
    lstTutorial = TutorialListParser::Parse(*text);
}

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
    lstTutorial.clear();
}
