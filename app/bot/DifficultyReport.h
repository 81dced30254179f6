#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/bot/BotPlanner.h"

struct LevelStats;

// The difficulty report of the bot's campaigns: a table (difficulty.csv)
// and a chart (difficulty.svg) of every level's budget, and for each player
// model its win rate and median shots used; for the human model also the
// median winning score and how often three stars came.
class DifficultyReport {
public:
    // One model's figures for a level; runs 0 when that model has not played it.
    struct ModelRow {
        int runs = 0;
        double winRate = 0;
        int medianShotsUsed = 0;
        int medianScore = 0;
        double threeStarRate = 0;
    };
    struct Row {
        int level = 0;
        int shots = 0;
        ModelRow human;
        ModelRow expert;
    };
    using Table = std::map<int, Row>;

    // The campaign's figures over the table's: the levels it played get its
    // model's columns and their budget, everything else stays.
    static void Add(Table& table, const std::vector<LevelStats>& levels, BotModel model);

    static std::string Csv(const Table& table);
    // Throws std::runtime_error on a table it cannot read.
    static Table ParseCsv(const std::string& text);
    // Two panels over the levels: the win rates of both models, then the
    // budget and both models' median shots used.
    static std::string Svg(const Table& table);

    // Adds the campaign to dir's difficulty.csv (made when missing) and
    // draws the chart anew. Throws std::runtime_error when a file cannot be
    // read or written.
    static void Write(const std::filesystem::path& dir, const std::vector<LevelStats>& levels, BotModel model);
};
