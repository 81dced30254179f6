#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

struct LevelStats;

// Turns a bot campaign into lines of the level generator's tuning table
// (tools/levelgen/tuning.tsv: "level shots star1 star2 star3").
//
// A level the bot does not win often enough gets more shots, and its stars
// follow the new budget until the next campaign. A level it wins often
// enough keeps its budget and, on enough seeds, gets its stars from the
// bot's winning scores: the median earns two stars, the best one three.
class TuningCalibrator {
public:
    struct Entry {
        std::optional<int> shots;
        std::array<std::optional<int>, 3> stars;
        // The budget changed: stars worked out for the old one go.
        bool newBudget = false;
    };

    static std::map<int, Entry> Calibrate(const std::vector<LevelStats>& levels);

    // Writes the table with these entries over the file's own: lines of
    // other levels and the comments stay, fields an entry leaves open keep
    // the file's value. Throws std::runtime_error on a file it cannot read
    // (other than a missing one) or write.
    static void Merge(const std::filesystem::path& file, const std::map<int, Entry>& entries);
};
