/*
 * Turns a campaign's per-level statistics into a list of readable faults, judged by the rules of
 * the model that played it. Check walks the levels once, reporting level faults as it goes and
 * gathering win rates and run totals by world. For the human model it then goes through those
 * worlds in rising order. Below kSeedsForCurve runs, the curve and score rules give way to a check
 * on each world's total.
 */
#include "app/bot/CampaignRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "app/bot/LevelStats.h"
#include "board/LevelProgress.h"

namespace {

// By place in the world, 1 to 10.
constexpr double kWinShare[10] = {0.95, 0.92, 0.87, 0.84, 0.80, 0.77, 0.74, 0.70, 0.67, 0.90};
constexpr int kPeak = 9;

// Levels are numbered from 1 and ten make a world, so level 10 is place 10 of world 1 and level 11
// is place 1 of world 2.
int Place(int level) { return (level - 1) % 10 + 1; }
int World(int level) { return (level - 1) / 10 + 1; }

// Rounds up, so 0.55 of 10 runs asks for 6. The small subtraction keeps a product that lands a
// hair above a whole number from asking for one win more.
int AtLeast(double share, int runs) { return static_cast<int>(std::ceil(share * runs - 1e-9)); }

std::string Percent(double v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.0f%%", 100.0 * v);
    return buffer;
}

void CheckCommon(const LevelStats& s, std::vector<std::string>& faults) {
    const std::string name = "level " + std::to_string(s.level) + ": ";
    if (s.failedProbes > 0)
        faults.push_back(name + std::to_string(s.failedProbes) + " look-ahead copies of the game failed");
    const std::array<int, 3>& t = s.targets;
    if (!(t[0] > 0 && t[0] < t[1] && t[1] < t[2]))
        faults.push_back(name + "star targets out of order (" + std::to_string(t[0]) + ", " + std::to_string(t[1]) +
                         ", " + std::to_string(t[2]) + ")");
}

}  // namespace

double CampaignRules::WinShare(int level) { return kWinShare[Place(level) - 1]; }

int CampaignRules::TargetWins(int level, int runs) { return AtLeast(WinShare(level), runs); }

int CampaignRules::RequiredWins(int level, int runs, BotModel model) {
    if (model == BotModel::Expert) return runs < 5 ? runs : AtLeast(0.8, runs);
    // Too few runs to judge a single level, so nothing is required here and Check looks at the
    // world's total instead.
    if (runs < kSeedsForCurve) return 0;
    return AtLeast(Place(level) == 1 ? 0.9 : Place(level) == kPeak ? 0.55 : 0.5, runs);
}

std::vector<std::string> CampaignRules::Check(const std::vector<LevelStats>& levels, BotModel model) {
    std::vector<std::string> faults;
    std::map<int, std::vector<double>> worldRates;
    std::map<int, std::pair<int, int>> worldRuns;  // wins, runs
    for (const LevelStats& s : levels) {
        const std::string name = "level " + std::to_string(s.level) + ": ";
        if (s.errors > 0) {
            faults.push_back(name + s.firstError);
            // A level with errors adds nothing to its world's figures, so it can't shift the
            // median.
            continue;
        }
        CheckCommon(s, faults);
        const int need = RequiredWins(s.level, s.runs, model);
        if (s.wins < need)
            faults.push_back(name + "won " + std::to_string(s.wins) + " of " + std::to_string(s.runs) + " runs, needs " +
                             std::to_string(need));
        worldRates[World(s.level)].push_back(s.winRate());
        worldRuns[World(s.level)].first += s.wins;
        worldRuns[World(s.level)].second += s.runs;
        if (model == BotModel::Expert) {
            for (const LevelStats::Run& r : s.played)
                if (r.seed == 1 && !r.won) faults.push_back(name + "the expert lost it on seed 1");
            continue;
        }
        if (s.runs < kSeedsForCurve) continue;
        if (Place(s.level) == kPeak && s.winRate() > 0.8 + 1e-9)
            faults.push_back(name + "the hardest of its world is won " + Percent(s.winRate()) + ", above 80%");
        // The rules below judge winning scores, and a level without wins has none.
        if (s.wins == 0) continue;
        const std::array<int, 3>& t = s.targets;
        if (s.minScore < t[0])
            faults.push_back(name + "a win of " + std::to_string(s.minScore) + " points stays below the first star mark " +
                             std::to_string(t[0]));
        if (const int stars = LevelProgress::StarsFor(s.medianScore, t); stars != 2)
            faults.push_back(name + "the median winning score " + std::to_string(s.medianScore) + " earns " +
                             std::to_string(stars) + " stars, not 2");
        // The share is of all runs, not only the won ones: 3 such wins in 10 runs give 0.3 even if
        // only 6 were won.
        const double three = static_cast<double>(std::count_if(s.winningScores.begin(), s.winningScores.end(),
                                                                [&](int v) { return v >= t[2]; })) /
                             s.runs;
        if (three < 0.1 - 1e-9 || three > 0.4 + 1e-9)
            faults.push_back(name + "three stars in " + Percent(three) + " of the runs, not 10% to 40%");
    }
    if (model == BotModel::Human) {
        const bool full = !levels.empty() && levels.front().runs >= kSeedsForCurve;
        double previous = -1;
        for (auto& [world, rates] : worldRates) {
            if (!full) {
                const auto [wins, runs] = worldRuns[world];
                if (wins * 2 < runs)
                    faults.push_back("world " + std::to_string(world) + ": won " + std::to_string(wins) + " of " +
                                     std::to_string(runs) + " sampled runs, less than half");
                continue;
            }
            std::sort(rates.begin(), rates.end());
            // Takes the lower middle of an even count: of ten sorted rates, the fifth. A world is
            // entered only together with a rate, so the list isn't empty.
            const double median = rates[(rates.size() - 1) / 2];
            // A previous of -1 means no world came before, so the first one is only remembered.
            if (previous >= 0 && std::abs(median - previous) > 0.15 + 1e-9)
                faults.push_back("world " + std::to_string(world) + ": median win rate " + Percent(median) +
                                 ", the world before " + Percent(previous));
            previous = median;
        }
    }
    return faults;
}
