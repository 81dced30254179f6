#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

struct LevelStats;

// Turns human-model campaigns into lines of the level generator's tuning
// table (tools/levelgen/tuning.tsv: "level shots star1 star2 star3 [board]").
//
// A won run reports the smallest budget it would have been won with,
// playing exactly the same (the human model's moves do not depend on the
// shots left), and a budget of B takes 500 points a spare shot off a score
// played with more. So one campaign with a budget larger than any level
// needs gives, for every level, the budget that wins the share of runs its
// place in the world asks for (CampaignRules::WinShare; never fewer than 10
// shots in the first world and 6 after it, but for each world's hardest
// level), and the scores of those wins:
// - the first star is 510 points a kid, what any win scores at the least;
// - two stars at the median winning score;
// - three stars at the second best winning score, so that two runs in ten
//   reach it (one when the best stands alone above the median).
class TuningCalibrator {
public:
    struct Entry {
        std::optional<int> shots;
        std::array<std::optional<int>, 3> stars;
        std::optional<int> board;
        // The budget changed: stars worked out for the old one go.
        bool newBudget = false;
    };

    // The median shots a level's chosen board should ask of the human
    // model: rising over the worlds and along each world's sawtooth.
    static double TargetNeed(int level);

    // From a campaign played with a budget no level needs all of.
    static std::map<int, Entry> FromOpenBudget(const std::vector<LevelStats>& levels);
    // From one such campaign per board variant (the i-th for variant i):
    // for every level the variant whose median need is nearest its target,
    // among those that can be won as often as asked, with its budget and stars.
    static std::map<int, Entry> ChooseBoards(const std::vector<std::vector<LevelStats>>& variants);
    // From a campaign at the levels' own budgets: stars from the scores,
    // and a budget one shot up where the wins fell short of the target.
    static std::map<int, Entry> FromPlayed(const std::vector<LevelStats>& levels);

    // Star thresholds for winning scores (any order) among `runs` runs of a
    // level with `kids` kids.
    static std::array<int, 3> Stars(std::vector<int> winning, int kids);

    // Writes the table with these entries over the file's own: lines of
    // other levels and the comments stay, fields an entry leaves open keep
    // the file's value. Throws std::runtime_error on a file it cannot read
    // (other than a missing one) or write.
    static void Merge(const std::filesystem::path& file, const std::map<int, Entry>& entries);
};
