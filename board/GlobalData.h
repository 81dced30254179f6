#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "board/LevelDataError.h"
#include "board/MapData.h"
#include "board/TutorialItem.h"

// The state of one run shared by every scene: the level being played, the
// game mode and the level records preloaded while the home scene loads.
class GlobalData {
public:
    enum GameMode { PUZZLE_MODE = 0, ENDLESS_MODE = 1 };

    static constexpr int LEVEL_COUNT = 300;

    static inline int Level = 50;
    static inline GameMode gameMode = PUZZLE_MODE;
    static inline std::map<int, MapData> PreloadedMapData;
    static inline bool DataLoaded = false;
    // The tutorials of every level, read once per run from "TutorialList".
    static inline std::vector<TutorialItem> lstTutorial;

    static int GetCurrentLevel() { return Level; }
    static void SetCurrentLevel(int level) { Level = level; }

    // Reads levels 1..LEVEL_COUNT into PreloadedMapData, once per run. A
    // broken level file is left out of the table and logged as one line;
    // every other level still loads, so one bad file costs one level, not
    // the game. LoadErrors() holds what went wrong, by level.
    static void LoadLevelData();
    static const std::map<int, LevelDataError>& LoadErrors();
    // The error of one level of the last preload, if it had one.
    static const LevelDataError* LoadErrorOf(int level);
    // The error of the highest broken level, if any.
    static std::optional<LevelDataError> LastLoadError();

    // Reads the "TutorialList" resource into lstTutorial unless it already
    // holds tutorials. A missing resource gives none.
    static void LoadTutorial();

    // Puts one level file into the table as level asLevel, without the
    // preload (a level tried out from outside the content folder). Throws
    // LevelDataError when the file is broken; the table is then unchanged.
    static void LoadSingleLevel(const std::filesystem::path& path, int asLevel);

    // Back to the state of a fresh run.
    static void ResetForTests();
};
