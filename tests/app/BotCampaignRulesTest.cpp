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

TEST(CampaignRulesTest, WinsNeededPerLevelAndSeeds) {
    struct Case {
        int level, seeds, need;
    } cases[] = {{1, 5, 5}, {20, 5, 5}, {20, 1, 1}, {21, 5, 3}, {300, 5, 3}, {21, 1, 1}, {150, 2, 2}, {150, 10, 6}};
    for (const Case& c : cases) EXPECT_EQ(CampaignRules::RequiredWins(c.level, c.seeds), c.need) << c.level << "/" << c.seeds;
}

TEST(CampaignRulesTest, FaultsNameTheLevelAndTheRule) {
    const std::array<int, 3> good{1000, 3000, 5000};
    std::vector<LevelStats> levels = {
        Level(21, {3500, 3600, 5200}, 5, good),        // fine: 3 of 5, median 2 stars, best 3
        Level(22, {3500, 3600}, 5, good),              // 2 of 5
        Level(23, {5100, 5200, 5300, 5400, 5500}, 5, good),  // median earns 3 stars
        Level(24, {3500, 3600, 5200}, 5, {3000, 3000, 5000}),  // targets out of order
    };
    const std::vector<std::string> faults = CampaignRules::Check(levels);
    const auto has = [&](const std::string& text) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(text) != std::string::npos; });
    };
    EXPECT_FALSE(has("level 21:"));
    EXPECT_TRUE(has("level 22: won 2 of 5 runs, needs 3"));
    EXPECT_TRUE(has("level 23: the median winning score 5300 earns 3 stars"));
    EXPECT_TRUE(has("level 24: star targets out of order"));

    // A crash in a look-ahead copy is a fault even when the level was won.
    levels = {Level(25, {3500, 3600, 5200}, 5, good)};
    levels[0].failedProbes = 2;
    EXPECT_EQ(CampaignRules::Check(levels), std::vector<std::string>{"level 25: 2 look-ahead copies of the game failed"});

    // Three stars out of reach on most levels.
    levels = {Level(30, {3500, 3600, 3700}, 5, good), Level(31, {3500, 3600, 3700}, 5, good),
              Level(32, {3500, 3600, 5200}, 5, good)};
    EXPECT_EQ(CampaignRules::Check(levels), std::vector<std::string>{"three stars reached on only 1 of 3 levels"});
    // Fewer than five seeds say nothing about stars.
    EXPECT_TRUE(CampaignRules::Check({Level(40, {9000}, 1, good)}).empty());
}

TEST(TuningCalibratorTest, ShortLevelsGetShotsOthersGetStarsFromTheBot) {
    const std::vector<LevelStats> levels = {
        Level(50, {}, 5, {1000, 2000, 3000}, 20),                        // no win: +25%
        Level(51, {4000}, 5, {1000, 2000, 3000}, 30),                    // 1 of 5: +15%
        Level(52, {2350, 2900, 3320, 4100, 4740}, 5, {1000, 2000, 3000}, 24),
        Level(53, {2500}, 1, {1000, 2000, 3000}, 24),                    // one seed: budget only
    };
    const std::map<int, TuningCalibrator::Entry> e = TuningCalibrator::Calibrate(levels);
    EXPECT_EQ(e.at(50).shots, 25);
    EXPECT_TRUE(e.at(50).newBudget);
    EXPECT_EQ(e.at(51).shots, 35);
    EXPECT_EQ(e.at(52).shots, 24);
    EXPECT_FALSE(e.at(52).newBudget);
    ASSERT_TRUE(e.at(52).stars[0] && e.at(52).stars[1] && e.at(52).stars[2]);
    const std::array<int, 3> t{*e.at(52).stars[0], *e.at(52).stars[1], *e.at(52).stars[2]};
    EXPECT_LT(t[0], t[1]);
    EXPECT_LT(t[1], t[2]);
    EXPECT_EQ(LevelProgress::StarsFor(3320, t), 2) << "the median earns two stars";
    EXPECT_EQ(LevelProgress::StarsFor(4740, t), 3) << "the best run earns three";
    EXPECT_EQ(e.at(53).shots, 24);
    EXPECT_FALSE(e.at(53).stars[1]);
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
    TuningCalibrator::Merge(file, entries);

    EXPECT_EQ(levelfiles::ReadText(file),
              "# overrides\n# level shots star1 star2 star3\n7\t30\t-\t-\t-\n9\t22\t100\t200\t300\n12\t46\t-\t-\t-\n"
              "15\t18\t500\t900\t1400\n");
    std::filesystem::remove_all(dir);
}

TEST(DifficultyReportTest, TableRowPerLevelAndChartMarks) {
    const std::vector<LevelStats> levels = {Level(1, {3000, 3200}, 2, {1000, 3000, 5000}, 17),
                                            Level(2, {}, 2, {1000, 3000, 5000}, 18)};
    EXPECT_EQ(DifficultyReport::Csv(levels),
              "level,runs,win_rate,median_score,median_shots_used,shots,stars\n"
              "1,2,1.00,3000,10,17,0\n"
              "2,2,0.00,0,18,18,0\n");
    const std::string svg = DifficultyReport::Svg(levels);
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(svg.find("level 1: 2/2 won"), std::string::npos);
    EXPECT_NE(svg.find("level 2: 0/2 won"), std::string::npos);
    // One bar short of wins (red), one not (green); budget and shots lines.
    EXPECT_NE(svg.find("#d04a3a"), std::string::npos);
    EXPECT_NE(svg.find("#3a9d5d"), std::string::npos);
    std::size_t lines = 0;
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++lines;
    EXPECT_EQ(lines, 2u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
