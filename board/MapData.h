#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The record of one level, read from its level file: star thresholds, shot
// budget, lantern fills, forced first colours, the bubbles to lay on the
// grid, the cannon settings, the colour pools of the random IDs and the raw
// gift table. Built once by a load and only read afterwards.
//
// A file that breaks the format throws LevelDataError and leaves the record
// as it was, so a record that exists is always complete. Every number is
// checked against the limits below, so no file can make the board or the
// shooter allocate more than a real level needs.
class MapData {
public:
    // What a level file may hold. The shipped levels stay well inside.
    static constexpr int COLUMNS = 12;
    static constexpr int MAX_GRID_Y = 499;
    static constexpr int MAX_BUBBLES = COLUMNS * (MAX_GRID_Y + 1);
    static constexpr int MAX_SCORE_TARGET = 99999999;
    static constexpr int MAX_MOVES = 999;
    static constexpr int MAX_CANNON_VALUE = 1000;  // cannon range and frequency
    static constexpr float MAX_FILL = 1000.0f;      // lantern fills
    static constexpr int MAX_KIND = 999;            // bubble IDs, subtypes, data values
    static constexpr int MIN_DATA_VALUE = -1;
    static constexpr int MIN_SUBTYPE = -1;
    static constexpr int FORCED_COLOUR_LIMIT = 1000;  // beyond +-this a forced colour is not a colour at all

    bool isStartWithLeft = false;
    std::array<int, 3> targets{};  // score for one, two and three stars
    int moves = 0;
    int mapSizeY = 0;              // highest grid_y of any entry
    float bombFill = 0.0f;         // red lantern
    float horzFill = 0.0f;         // blue lantern
    float snakeFill = 0.0f;        // green lantern
    float fireFill = 0.0f;         // yellow lantern
    int forcedFirstBubble = 0;
    int forcedSecondBubble = 0;
    int target = 0;                // kids to rescue
    // [grid_x, grid_y, ID, subID, dataValue], in file order.
    std::vector<std::array<int, 5>> bubbleData;
    // Six rows, one per cannon kind 78..83: range, frequency, colours.
    std::vector<std::vector<int>> canon;
    // One colour pool per random ID, in BubbleCatalogue::RandomRange order.
    std::vector<std::vector<int>> randomlist;
    std::string gift;
    std::string cannonRange;
    std::string cannonFreq;
    std::string cannonPinkChance;
    std::string cannonPurpleChance;
    std::string cannonGreenChance;
    std::string cannonYellowChance;
    std::string cannonBlueChance;
    std::string cannonRedChance;
    std::string randomRedChance;
    std::string randomBlueChance;
    std::string randomGreenChance;
    std::string randomYellowChance;
    std::string randomPurpleChance;
    std::string randomPinkChance;

    // Loads level `level` from the content folder (ResourceName).
    void LoadData(int level);
    // Loads a level file's text; sourceName names it in errors.
    void LoadFromText(std::string_view text, const std::string& sourceName);
    // Loads a level file from anywhere on disk.
    void LoadFromFile(const std::filesystem::path& path);

    // canon from the eight raw cannon strings.
    void AnalysicCanonData();
    // randomlist from the six raw random strings.
    void AnalysicRandomData();

    // "levels/json/Level_<chunk>_<index>", ten levels to a chunk.
    static std::string ResourceName(int level);
    // The forced first colours a level may ask for: 0..4, 69, 70.
    static bool IsValidForcedColour(int colour);
};
