#include "app/bot/TuningCalibrator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/bot/CampaignRules.h"
#include "app/bot/LevelStats.h"

namespace {

// The points every rescued kid brings at the least: a burst on a fresh streak.
constexpr int kKidPoints = 510;
// Each shot still in hand at the win flies up for this many.
constexpr int kSpareShotPoints = 500;
// The sawtooth of a world, gentle first level to the ninth; the tenth a breather.
constexpr double kSawtooth[10] = {0.10, 0.25, 0.40, 0.50, 0.60, 0.70, 0.80, 0.90, 1.00, 0.30};
constexpr int kNever = std::numeric_limits<int>::max();

int Down10(int v) { return std::max(10, v / 10 * 10); }

std::optional<int> Field(const std::string& s) {
    if (s == "-") return std::nullopt;
    try {
        return std::stoi(s);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Text(const std::optional<int>& v) { return v ? std::to_string(*v) : "-"; }

// What a won run needed: never more than it was played with (a "+2" can
// make the count look so).
int Need(const LevelStats::Run& r) { return std::min(r.needed, r.budget); }

// Each run's need, a run not won needing more than any budget; ascending.
std::vector<int> Needs(const LevelStats& s) {
    std::vector<int> out;
    for (const LevelStats::Run& r : s.played) out.push_back(r.won ? Need(r) : kNever);
    std::sort(out.begin(), out.end());
    return out;
}

// No level is played on fewer shots than this: a handful to learn the
// board with, more in the first world; but a world's hardest level keeps
// the budget its target asks for.
int Floor(int level) {
    if ((level - 1) % 10 + 1 == 9) return 1;
    return level <= 10 ? 10 : 6;
}

// The budget that wins the level's target share of its runs, or kNever.
int BudgetFor(const LevelStats& s) {
    const std::vector<int> needs = Needs(s);
    const int k = CampaignRules::TargetWins(s.level, static_cast<int>(needs.size()));
    if (k <= 0 || needs.empty()) return kNever;
    const int need = needs[static_cast<std::size_t>(std::min<int>(k, static_cast<int>(needs.size())) - 1)];
    return need == kNever ? kNever : std::max(need, Floor(s.level));
}

// The scores the runs won within `budget` would have made with it.
std::vector<int> ScoresAt(const LevelStats& s, int budget) {
    std::vector<int> out;
    for (const LevelStats::Run& r : s.played)
        if (r.won && Need(r) <= budget) out.push_back(r.score - kSpareShotPoints * (r.budget - budget));
    return out;
}

TuningCalibrator::Entry EntryFor(const LevelStats& s, int budget) {
    TuningCalibrator::Entry e;
    e.shots = budget;
    e.newBudget = true;
    const std::array<int, 3> stars = TuningCalibrator::Stars(ScoresAt(s, budget), s.kids);
    for (std::size_t i = 0; i < 3; ++i) e.stars[i] = stars[i];
    return e;
}

int MedianNeed(const LevelStats& s) {
    const std::vector<int> needs = Needs(s);
    return needs.empty() ? kNever : needs[(needs.size() - 1) / 2];
}

}  // namespace

double TuningCalibrator::TargetNeed(int level) {
    const int world = (level - 1) / 10 + 1;
    return 5.0 + 0.4 * (world - 1) + 10.0 * kSawtooth[(level - 1) % 10];
}

std::array<int, 3> TuningCalibrator::Stars(std::vector<int> winning, int kids) {
    std::sort(winning.begin(), winning.end());
    std::array<int, 3> t{};
    t[0] = Down10(kKidPoints * std::max(1, kids));
    const int median = winning.empty() ? t[0] + 10 : winning[(winning.size() - 1) / 2];
    t[1] = std::max(t[0] + 10, Down10(median));
    // The second best winning score when it stands above the median, else
    // the best; ten points over the median when nothing does.
    t[2] = t[1] + 10;
    for (std::size_t from = 2; from >= 1; --from) {
        if (winning.size() < from) continue;
        const int candidate = Down10(winning[winning.size() - from]);
        if (candidate > median) {
            t[2] = candidate;
            break;
        }
    }
    t[2] = std::max(t[2], t[1] + 10);
    return t;
}

std::map<int, TuningCalibrator::Entry> TuningCalibrator::FromOpenBudget(const std::vector<LevelStats>& levels) {
    std::map<int, Entry> out;
    for (const LevelStats& s : levels) {
        if (s.errors > 0 || s.runs == 0) continue;
        const int budget = BudgetFor(s);
        // Not won often enough even so: the most the campaign allowed.
        out[s.level] = EntryFor(s, budget == kNever ? s.played.front().budget : budget);
    }
    return out;
}

std::map<int, TuningCalibrator::Entry> TuningCalibrator::ChooseBoards(const std::vector<std::vector<LevelStats>>& variants) {
    std::map<int, std::vector<std::pair<int, const LevelStats*>>> byLevel;
    for (std::size_t v = 0; v < variants.size(); ++v)
        for (const LevelStats& s : variants[v])
            if (s.errors == 0 && s.runs > 0) byLevel[s.level].push_back({static_cast<int>(v), &s});
    std::map<int, Entry> out;
    for (const auto& [level, candidates] : byLevel) {
        const LevelStats* best = nullptr;
        int bestVariant = 0;
        double bestCost = std::numeric_limits<double>::infinity();
        for (const auto& [v, s] : candidates) {
            const int budget = BudgetFor(*s);
            if (budget == kNever) continue;
            // Near the target need, and with no long tail of unlucky runs.
            const double median = MedianNeed(*s);
            const double cost = std::abs(median - TargetNeed(level)) + 0.15 * (budget - median);
            if (cost < bestCost) {
                bestCost = cost;
                best = s;
                bestVariant = v;
            }
        }
        if (!best) {
            best = candidates.front().second;
            bestVariant = candidates.front().first;
        }
        const int budget = BudgetFor(*best);
        out[level] = EntryFor(*best, budget == kNever ? best->played.front().budget : budget);
        out[level].board = bestVariant;
    }
    return out;
}

std::map<int, TuningCalibrator::Entry> TuningCalibrator::FromPlayed(const std::vector<LevelStats>& levels) {
    std::map<int, Entry> out;
    for (const LevelStats& s : levels) {
        if (s.errors > 0 || s.runs == 0 || s.moves <= 0) continue;
        const int target = CampaignRules::TargetWins(s.level, s.runs);
        if (s.wins < target) {
            // One shot more; the stars as the wins would be with it, until
            // the next campaign plays it.
            Entry e = EntryFor(s, s.moves);
            for (auto& star : e.stars) *star += kSpareShotPoints;
            e.stars[0] = *e.stars[0] - kSpareShotPoints;
            e.shots = s.moves + 1;
            out[s.level] = e;
            continue;
        }
        // Won as often as asked: the budget stays (it may have been raised
        // for the expert), the stars come from these very runs.
        out[s.level] = EntryFor(s, s.moves);
        out[s.level].newBudget = false;
    }
    return out;
}

void TuningCalibrator::Merge(const std::filesystem::path& file, const std::map<int, Entry>& entries) {
    std::vector<std::string> header;
    std::map<int, Entry> table;
    if (std::ifstream in(file); in) {
        std::string line;
        while (std::getline(in, line)) {
            std::string body = line;
            if (const auto hash = body.find('#'); hash != std::string::npos) body.erase(hash);
            std::istringstream fields(body);
            std::vector<std::string> f;
            for (std::string s; fields >> s;) f.push_back(s);
            if (f.empty()) {
                // Comments before the first level line are the table's header.
                if (table.empty()) header.push_back(line);
                continue;
            }
            if ((f.size() != 5 && f.size() != 6) || !Field(f[0]))
                throw std::runtime_error(file.string() + ": unreadable line: " + line);
            Entry e;
            e.shots = Field(f[1]);
            for (std::size_t i = 0; i < 3; ++i) e.stars[i] = Field(f[i + 2]);
            if (f.size() == 6) e.board = Field(f[5]);
            table[*Field(f[0])] = e;
        }
    } else if (std::filesystem::exists(file)) {
        throw std::runtime_error("cannot read " + file.string());
    }
    for (const auto& [level, e] : entries) {
        Entry& t = table[level];
        if (e.newBudget) t.stars = {};
        if (e.shots) t.shots = e.shots;
        for (std::size_t i = 0; i < 3; ++i)
            if (e.stars[i]) t.stars[i] = e.stars[i];
        if (e.board) t.board = e.board;
    }
    std::ostringstream out;
    for (const std::string& h : header) out << h << "\n";
    for (const auto& [level, e] : table) {
        if (!e.shots && !e.stars[0] && !e.stars[1] && !e.stars[2] && !e.board) continue;
        out << level << "\t" << Text(e.shots) << "\t" << Text(e.stars[0]) << "\t" << Text(e.stars[1]) << "\t"
            << Text(e.stars[2]);
        if (e.board) out << "\t" << *e.board;
        out << "\n";
    }
    std::ofstream w(file, std::ios::binary | std::ios::trunc);
    w << out.str();
    if (!w.flush()) throw std::runtime_error("cannot write " + file.string());
}
