#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct LevelStats;

// The difficulty report of a bot campaign: a table (difficulty.csv) and a
// chart (difficulty.svg) of the win rate and the shots per level.
class DifficultyReport {
public:
    // level,runs,win_rate,median_score,median_shots_used,shots,stars
    static std::string Csv(const std::vector<LevelStats>& levels);
    // Two panels over the levels: the win rate as bars, then the shot
    // budget and the median shots used as lines.
    static std::string Svg(const std::vector<LevelStats>& levels);
    // Writes both into dir (made when missing). Throws std::runtime_error
    // when a file cannot be written.
    static void Write(const std::filesystem::path& dir, const std::vector<LevelStats>& levels);
};
