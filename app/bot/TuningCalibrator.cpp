#include "app/bot/TuningCalibrator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/bot/CampaignRules.h"
#include "app/bot/LevelStats.h"

namespace {

// Thresholds are kept to tens of points.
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

}  // namespace

std::map<int, TuningCalibrator::Entry> TuningCalibrator::Calibrate(const std::vector<LevelStats>& levels) {
    std::map<int, Entry> out;
    for (const LevelStats& s : levels) {
        if (s.errors > 0 || s.runs == 0 || s.moves <= 0) continue;
        Entry e;
        const int need = CampaignRules::RequiredWins(s.level, s.runs);
        if (s.wins < need) {
            // Short of wins: a bigger step the further off the level is.
            const double share = s.wins == 0 ? 0.25 : 0.15;
            e.shots = s.moves + std::max(s.wins == 0 ? 3 : 2, static_cast<int>(std::ceil(s.moves * share)));
            e.newBudget = true;
            out[s.level] = e;
            continue;
        }
        e.shots = s.moves;
        if (s.runs >= CampaignRules::kSeedsForStars) {
            const int star2 = Down10(s.medianScore);
            const int star3 = std::max(Down10(s.maxScore), star2 + 10);
            int star1 = Down10(static_cast<int>(0.6 * std::min(s.minScore, star2)));
            if (star1 >= star2) star1 = std::max(10, star2 - 10);
            if (star1 < star2) e.stars = {star1, star2, star3};
        }
        out[s.level] = e;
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
            if (f.size() != 5 || !Field(f[0])) throw std::runtime_error(file.string() + ": unreadable line: " + line);
            Entry e;
            e.shots = Field(f[1]);
            for (std::size_t i = 0; i < 3; ++i) e.stars[i] = Field(f[i + 2]);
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
    }
    std::ostringstream out;
    for (const std::string& h : header) out << h << "\n";
    for (const auto& [level, e] : table) {
        if (!e.shots && !e.stars[0] && !e.stars[1] && !e.stars[2]) continue;
        out << level << "\t" << Text(e.shots) << "\t" << Text(e.stars[0]) << "\t" << Text(e.stars[1]) << "\t"
            << Text(e.stars[2]) << "\n";
    }
    std::ofstream w(file, std::ios::binary | std::ios::trunc);
    w << out.str();
    if (!w.flush()) throw std::runtime_error("cannot write " + file.string());
}
