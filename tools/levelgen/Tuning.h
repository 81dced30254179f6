#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace levelgen {

struct LevelPlan;

// What the shot budget and the star thresholds are worked out from.
struct BoardFacts {
    double digCost = 0.0;  // rough shots to clear a way to every kid
    int kids = 0;
    int cells = 0;
    int bandits = 0;
    int cannons = 0;
};

struct Knobs {
    int shots = 0;
    std::array<int, 3> stars{};
};

// The shot budget and star thresholds of every level: a formula from the
// board, and a table of per-level overrides on top of it. The table is a
// text file, one line per level ("level shots star1 star2 star3 [board]",
// "-" keeps the formula's value), so a tool that plays the levels can write
// it. The board column picks which of the level's board variants is built
// (the generator's numbers for variant v come from a stream of their own).

class Tuning {
public:
    // An empty table: every level takes the formula.
    Tuning() = default;
    // Throws std::runtime_error with the file and line on a bad line.
    static Tuning Load(const std::filesystem::path& file);

    Knobs For(const LevelPlan& plan, const BoardFacts& facts) const;
    // The board variant of a level: the table's, else the default.
    int BoardOf(int level) const;
    void SetDefaultBoard(int board) { defaultBoard_ = board; }

    // The formula on its own, without overrides.
    static Knobs Formula(const LevelPlan& plan, const BoardFacts& facts);
    static int FormulaShots(const LevelPlan& plan, const BoardFacts& facts);
    static std::array<int, 3> FormulaStars(const BoardFacts& facts, int shots);

    // A table line for a level, in the file's own format.
    static std::string Line(int level, const Knobs& k, int board = 0);

private:
    struct Override {
        std::optional<int> shots;
        std::array<std::optional<int>, 3> stars;
        std::optional<int> board;
    };
    std::map<int, Override> overrides_;
    int defaultBoard_ = 0;
};

}  // namespace levelgen
