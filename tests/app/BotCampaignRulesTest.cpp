// What a bot campaign adds up to: the per-level figures, the content rules
// it checks, the difficulty report and the tuning lines it writes back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/bot/DifficultyReport.h"
#include "app/bot/CampaignRules.h"
#include "app/bot/LevelStats.h"
#include "app/bot/TuningCalibrator.h"
#include <map>
#include "board/LevelProgress.h"
#include "tests/board/LevelFiles.h"

namespace {

CampaignRun MakeRun(int level, std::uint64_t seed, const std::string& outcome, int score, int shots) {
    CampaignRun r;
    r.result.level = level;
    r.result.seed = seed;
    r.result.outcome = outcome;
    r.result.score = score;
    r.result.shotsUsed = shots;
    return r;
}

LevelStats Level(int level, std::vector<int> winningScores, int runs, std::array<int, 3> targets, int moves = 20) {
    std::vector<CampaignRun> list;
    std::uint64_t seed = 1;
    for (int s : winningScores) list.push_back(MakeRun(level, seed++, "won", s, 10));
    while (static_cast<int>(list.size()) < runs) list.push_back(MakeRun(level, seed++, "lost", 500, moves));
    LevelStats st = LevelStats::From(list).at(0);
    st.targets = targets;
    st.moves = moves;
    return st;
}

TEST(LevelStatsTest, MediansAreOverTheWinningRuns) {
    const std::vector<CampaignRun> runs = {MakeRun(4, 1, "won", 3000, 12), MakeRun(4, 2, "lost", 900, 20),
                                           MakeRun(4, 3, "won", 5000, 8),  MakeRun(4, 4, "won", 4000, 10),
                                           MakeRun(9, 1, "lost", 100, 15), MakeRun(9, 2, "lost", 200, 17)};
    const std::vector<LevelStats> s = LevelStats::From(runs);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].level, 4);
    EXPECT_EQ(s[0].wins, 3);
    EXPECT_DOUBLE_EQ(s[0].winRate(), 0.75);
    EXPECT_EQ(s[0].medianScore, 4000);
    EXPECT_EQ(s[0].maxScore, 5000);
    EXPECT_EQ(s[0].medianShotsUsed, 10);
    // Nothing won: the shots are those of the losses, the score 0.
    EXPECT_EQ(s[1].wins, 0);
    EXPECT_EQ(s[1].medianScore, 0);
    EXPECT_EQ(s[1].medianShotsUsed, 15);
}

TEST(CampaignRulesTest, WinsFollowTheSawtoothOfTheWorld) {
    struct Case {
        int level, runs;
        BotModel model;
        int need;
    } cases[] = {
        // Human, ten seeds: 90% on a world's first level, 55% on its ninth, half elsewhere.
        {1, 10, BotModel::Human, 9}, {211, 10, BotModel::Human, 9}, {9, 10, BotModel::Human, 6},
        {219, 10, BotModel::Human, 6}, {5, 10, BotModel::Human, 5}, {300, 10, BotModel::Human, 5},
        // A sample of fewer seeds is judged by world, not by level.
        {1, 2, BotModel::Human, 0},
        // Expert: every run below five seeds, four of five from there.
        {7, 1, BotModel::Expert, 1}, {7, 5, BotModel::Expert, 4}, {7, 10, BotModel::Expert, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(CampaignRules::RequiredWins(c.level, c.runs, c.model), c.need) << c.level << "/" << c.runs;
    // The calibration's aim: every level's target sits inside the rules.
    for (int level = 1; level <= 10; ++level) {
        const int target = CampaignRules::TargetWins(level, 10);
        EXPECT_GE(target, CampaignRules::RequiredWins(level, 10, BotModel::Human)) << level;
        if (level == 9) {
            EXPECT_LE(target, 8);
        }
    }
    EXPECT_EQ(CampaignRules::TargetWins(1, 10), 10);
    EXPECT_EQ(CampaignRules::TargetWins(9, 10), 7);
}

TEST(CampaignRulesTest, FaultsNameTheLevelAndTheRule) {
    const std::array<int, 3> good{1000, 3000, 5000};
    // Ten runs a level: scores of the wins, then losses.
    const auto ten = [&](int level, std::vector<int> wins, std::array<int, 3> t) { return Level(level, wins, 10, t); };
    const std::vector<int> fine{2000, 3000, 3100, 3200, 3300, 3400, 4000, 5200, 5600};  // 9 wins, median 3300
    std::vector<LevelStats> levels = {
        ten(21, fine, good),                                      // first of its world: fine
        ten(22, {3000, 3100, 3200, 3300}, good),                  // 4 of 10
        ten(23, {3000, 5100, 5200, 5300, 5400, 5500}, good),      // median earns 3 stars
        ten(24, fine, {3000, 3000, 5000}),                        // out of order
        ten(25, {900, 3000, 3100, 3200, 3300, 5200}, good),       // a win below the first mark
        ten(26, {3000, 3100, 3200, 3300, 3400, 3500}, good),      // three stars never
        ten(29, fine, good),                                      // the hardest, won 90%
    };
    const std::vector<std::string> faults = CampaignRules::Check(levels, BotModel::Human);
    const auto has = [&](const std::string& text) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(text) != std::string::npos; });
    };
    EXPECT_FALSE(has("level 21:")) << testing::PrintToString(faults);
    EXPECT_TRUE(has("level 22: won 4 of 10 runs, needs 5"));
    EXPECT_TRUE(has("level 23: the median winning score 5200 earns 3 stars"));
    EXPECT_TRUE(has("level 24: star targets out of order"));
    EXPECT_TRUE(has("level 25: a win of 900 points stays below the first star mark 1000"));
    EXPECT_TRUE(has("level 26: three stars in 0% of the runs"));
    EXPECT_TRUE(has("level 29: the hardest of its world is won 90%, above 80%"));

    // Neighbouring worlds' median win rates more than 15 points apart.
    levels.clear();
    for (int l = 31; l <= 40; ++l) levels.push_back(ten(l, fine, good));
    for (int l = 41; l <= 50; ++l) levels.push_back(ten(l, {3000, 3100, 3200, 3300, 3400, 5200}, good));
    const std::vector<std::string> worlds = CampaignRules::Check(levels, BotModel::Human);
    EXPECT_NE(std::find(worlds.begin(), worlds.end(), "world 5: median win rate 60%, the world before 90%"), worlds.end())
        << testing::PrintToString(worlds);

    // A sample: a world is judged on all its runs.
    levels = {Level(51, {3000}, 2, good), Level(52, {}, 2, good)};
    EXPECT_EQ(CampaignRules::Check(levels, BotModel::Human),
              std::vector<std::string>{"world 6: won 1 of 4 sampled runs, less than half"});

    // The expert: seed 1 always, a crash in a look-ahead copy is a fault.
    levels = {Level(25, {3500, 3600, 5200, 5300}, 5, good)};
    levels[0].played[0].won = false;
    levels[0].failedProbes = 2;
    EXPECT_EQ(CampaignRules::Check(levels, BotModel::Expert),
              (std::vector<std::string>{"level 25: 2 look-ahead copies of the game failed", "level 25: the expert lost it on seed 1"}));
}

TEST(TuningCalibratorTest, StarsFromTheWinningScores) {
    // Two kids: every win scores 1020 at the least.
    const std::array<int, 3> t = TuningCalibrator::Stars({4000, 2500, 3000, 6100, 5000, 3500, 7205}, 2);
    EXPECT_EQ(t, (std::array<int, 3>{1020, 4000, 6100}));
    EXPECT_EQ(LevelProgress::StarsFor(4000, t), 2) << "the median earns two stars";
    // Only the best stands above the median: it alone earns three.
    EXPECT_EQ(TuningCalibrator::Stars({3000, 3000, 3000, 3200}, 1), (std::array<int, 3>{510, 3000, 3200}));
}

TEST(TuningCalibratorTest, BudgetsWinTheTargetShareOfOpenRuns) {
    // Ten runs played with 60 shots; a win tells the fewest shots it needed.
    const auto open = [](int level, std::vector<int> needs) {
        std::vector<CampaignRun> list;
        for (std::size_t i = 0; i < needs.size(); ++i) {
            const int n = needs[i];
            const int seed = static_cast<int>(i) + 1;
            CampaignRun r = MakeRun(level, static_cast<std::uint64_t>(seed), n > 0 ? "won" : "lost", 40000 + 100 * seed, 10);
            r.result.shotsNeeded = n;
            r.result.moves = 60;
            r.result.target = 1;
            list.push_back(r);
        }
        return LevelStats::From(list).at(0);
    };
    const std::vector<LevelStats> levels = {open(11, {5, 6, 6, 7, 7, 8, 9, 9, 10, 12}),  // all ten: 12
                                            open(19, {5, 6, 6, 7, 7, 8, 9, 9, 10, 0})};  // seven of ten: 9
    const std::map<int, TuningCalibrator::Entry> e = TuningCalibrator::FromOpenBudget(levels);
    EXPECT_EQ(e.at(11).shots, 12);
    EXPECT_EQ(e.at(19).shots, 9);
    // With 9 shots instead of 60 the eight wins within 9 keep 51 spare shots
    // fewer, 500 points each: 14600 to 15300. Two stars at the median, three
    // at the second best, one for any win with its kid.
    EXPECT_EQ(e.at(19).stars, (std::array<std::optional<int>, 3>{510, 14900, 15200}));
    EXPECT_TRUE(e.at(19).newBudget);

    // Board variants: the one whose median need is nearest the target wins.
    const double target = TuningCalibrator::TargetNeed(35);
    const int near = static_cast<int>(target);
    const std::vector<LevelStats> far{open(35, {2, 2, 2, 2, 2, 2, 3, 3, 3, 3})};
    const std::vector<LevelStats> close{open(35, {near, near, near, near, near, near, near, near, near, near})};
    const auto chosen = TuningCalibrator::ChooseBoards({far, close});
    EXPECT_EQ(chosen.at(35).board, 1);
    EXPECT_EQ(chosen.at(35).shots, near);
}

TEST(TuningCalibratorTest, MergeKeepsCommentsOtherLevelsAndOpenFields) {
    std::string dir = (std::filesystem::temp_directory_path() / "bl-tune-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::filesystem::path file = std::filesystem::path(dir) / "tuning.tsv";
    std::ofstream(file) << "# overrides\n# level shots star1 star2 star3\n7\t30\t-\t-\t-\n9\t-\t100\t200\t300\n12\t40\t1000\t2000\t3000\n";

    std::map<int, TuningCalibrator::Entry> entries;
    entries[9].shots = 22;  // budget written, stars of the file kept
    entries[12].shots = 46;
    entries[12].newBudget = true;  // old stars go with the old budget
    entries[15].shots = 18;
    entries[15].stars = {500, 900, 1400};
    entries[15].board = 2;  // a board variant of its own
    TuningCalibrator::Merge(file, entries);

    EXPECT_EQ(levelfiles::ReadText(file),
              "# overrides\n# level shots star1 star2 star3\n7\t30\t-\t-\t-\n9\t22\t100\t200\t300\n12\t46\t-\t-\t-\n"
              "15\t18\t500\t900\t1400\t2\n");
    std::filesystem::remove_all(dir);
}

TEST(DifficultyReportTest, BothModelsSideBySideAndTheChart) {
    DifficultyReport::Table table;
    DifficultyReport::Add(table, {Level(1, {3000, 3200}, 2, {1000, 3000, 5000}, 17), Level(2, {}, 2, {1000, 3000, 5000}, 18)},
                          BotModel::Human);
    DifficultyReport::Add(table, {Level(1, {3300}, 1, {1000, 3000, 5000}, 17)}, BotModel::Expert);
    const std::string csv = DifficultyReport::Csv(table);
    EXPECT_EQ(csv,
              "level,shots,human_runs,human_win_rate,human_median_shots_used,human_median_score,human_three_star_rate,"
              "expert_runs,expert_win_rate,expert_median_shots_used\n"
              "1,17,2,1.00,10,3000,0.00,1,1.00,10\n"
              "2,18,2,0.00,18,0,0.00,0,0.00,0\n");
    // Read back, a second campaign of one model keeps the other's columns.
    EXPECT_EQ(DifficultyReport::Csv(DifficultyReport::ParseCsv(csv)), csv);
    EXPECT_THROW(DifficultyReport::ParseCsv(csv + "3,1,2\n"), std::runtime_error);
    const std::string svg = DifficultyReport::Svg(table);
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(svg.find("level 1: human 100% of 2, expert 100% of 1"), std::string::npos);
    EXPECT_NE(svg.find("level 2: human 0% of 2, expert 0% of 0"), std::string::npos);
    // Expert win rate, budget and both models' shots.
    std::size_t lines = 0;
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++lines;
    EXPECT_EQ(lines, 4u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
