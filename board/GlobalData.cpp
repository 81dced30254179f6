/*
 * Fills the shared tables of levels and tutorials and records which levels failed to load.
 * DataLoaded guards the full preload, while LoadSingleLevel writes to the same level table without
 * touching that flag or the errors.
 */
#include "board/GlobalData.h"

#include <string>

#include "board/TutorialListParser.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
std::map<int, LevelDataError>& Errors() {
    static std::map<int, LevelDataError> errors;
    return errors;
}
}  // namespace

void GlobalData::LoadLevelData() {
    if (DataLoaded) return;
    Errors().clear();
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        MapData data;
        try {
            data.LoadData(level);
        } catch (const LevelDataError& e) {
            engine::Log::Write("Level " + std::to_string(level) + " skipped: " + e.what());
            Errors().insert_or_assign(level, e);
            // Drops a record LoadSingleLevel may have stored under this number earlier.
            PreloadedMapData.erase(level);
            continue;
        }
        PreloadedMapData.insert_or_assign(level, std::move(data));
    }
    // Set even if levels failed, so they are not retried while the flag stays true.
    DataLoaded = true;
}

const std::map<int, LevelDataError>& GlobalData::LoadErrors() { return Errors(); }

std::optional<LevelDataError> GlobalData::LastLoadError() {
    if (Errors().empty()) return std::nullopt;
    // The map is sorted by level: errors at 12 and 40 give that of 40.
    return Errors().rbegin()->second;
}

// The pointer leads into the error table and dangles once that is cleared.
const LevelDataError* GlobalData::LoadErrorOf(int level) {
    const auto it = Errors().find(level);
    return it == Errors().end() ? nullptr : &it->second;
}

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
    // Throws before the table is touched.
    data.LoadFromFile(path);
    PreloadedMapData.insert_or_assign(asLevel, std::move(data));
}

void GlobalData::ResetForTests() {
    Level = 50;
    gameMode = PUZZLE_MODE;
    PreloadedMapData.clear();
    DataLoaded = false;
    Errors().clear();
    lstTutorial.clear();
}
