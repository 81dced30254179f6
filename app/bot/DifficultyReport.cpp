/*
 * Keeps a per-level table of both models' results on disk and draws it as an SVG chart. Write ties
 * the steps together: it reads the old table with ParseCsv, lays the new campaign over it with
 * Add, then saves the merged table through Csv and Svg. Because the table is carried over between
 * calls, a human and an expert campaign can be run apart and still share one chart. Csv, ParseCsv
 * and kHeader have to agree on the columns and their order.
 */
#include "app/bot/DifficultyReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "app/bot/LevelStats.h"

namespace {

// ParseCsv compares a file's first line with this text exactly, so changing a column name here
// makes tables saved before the change start afresh instead of being misread.
constexpr const char* kHeader =
    "level,shots,human_runs,human_win_rate,human_median_shots_used,human_median_score,human_three_star_rate,"
    "expert_runs,expert_win_rate,expert_median_shots_used";

std::string Fixed(double v, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

// Chart geometry, in SVG user units.
constexpr double kWidth = 1200;
constexpr double kLeft = 60;
constexpr double kRight = 20;
constexpr double kPanelHeight = 220;
constexpr double kTop1 = 50;
// The second panel starts at 50 + 220 + 70 = 340, where the 70 leaves room for the first panel's
// level numbers and this panel's title. The whole chart is then 340 + 220 + 60 = 620 high.
constexpr double kTop2 = kTop1 + kPanelHeight + 70;
constexpr double kHeight = kTop2 + kPanelHeight + 60;
constexpr const char* kHumanColour = "#2f6db5";
constexpr const char* kExpertColour = "#e08a1e";
constexpr const char* kBudgetColour = "#999999";

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // The flush pushes buffered text out now, so a failed write is seen here and not lost in the
    // destructor. A file that could not be opened ends here too, as the stream is already in a
    // failed state.
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void DifficultyReport::Add(Table& table, const std::vector<LevelStats>& levels, BotModel model) {
    for (const LevelStats& s : levels) {
        // Finds the level's row or makes an empty one. Only the columns of the given model are
        // replaced below, so the other model's figures survive, while the shot budget is taken
        // from the latest campaign.
        Row& row = table[s.level];
        row.level = s.level;
        row.shots = s.moves;
        ModelRow m;
        m.runs = s.runs;
        m.winRate = s.winRate();
        m.medianShotsUsed = s.medianShotsUsed;
        m.medianScore = s.medianScore;
        m.threeStarRate = s.runs > 0 ? static_cast<double>(s.threeStarRuns) / s.runs : 0.0;
        (model == BotModel::Human ? row.human : row.expert) = m;
    }
}

std::string DifficultyReport::Csv(const Table& table) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [level, r] : table)
        out += std::to_string(level) + "," + std::to_string(r.shots) + "," + std::to_string(r.human.runs) + "," +
               Fixed(r.human.winRate, 2) + "," + std::to_string(r.human.medianShotsUsed) + "," +
               std::to_string(r.human.medianScore) + "," + Fixed(r.human.threeStarRate, 2) + "," +
               std::to_string(r.expert.runs) + "," + Fixed(r.expert.winRate, 2) + "," +
               std::to_string(r.expert.medianShotsUsed) + "\n";
    return out;
}

DifficultyReport::Table DifficultyReport::ParseCsv(const std::string& text) {
    Table table;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line)) return table;
    // A table of another layout (an older report) is started afresh.
    if (line != kHeader) return table;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, ',');) f.push_back(cell);
        // One cell for each of the ten columns in kHeader. A row cut short is refused, since
        // filling it with zeros would pass for real figures.
        if (f.size() != 10) throw std::runtime_error("difficulty.csv: unreadable line: " + line);
        try {
            Row r;
            r.level = std::stoi(f[0]);
            r.shots = std::stoi(f[1]);
            r.human = {std::stoi(f[2]), std::stod(f[3]), std::stoi(f[4]), std::stoi(f[5]), std::stod(f[6])};
            // The table has no score or star columns for the expert, so those two fields come back
            // as 0.
            r.expert = {std::stoi(f[7]), std::stod(f[8]), std::stoi(f[9]), 0, 0.0};
            table[r.level] = r;
        } catch (const std::exception&) {
            // Numbers that can't be parsed or don't fit make the conversions throw different
            // types; callers get one type, with the line that caused it.
            throw std::runtime_error("difficulty.csv: unreadable line: " + line);
        }
    }
    return table;
}

std::string DifficultyReport::Svg(const Table& table) {
    const double plotW = kWidth - kLeft - kRight;
    // An empty table is drawn as if it held level 1 alone, which keeps the slot width finite.
    const int first = table.empty() ? 1 : table.begin()->first;
    const int last = table.empty() ? 1 : table.rbegin()->first;
    const double span = std::max(1, last - first + 1);
    const double slot = plotW / span;
    // The centre of a level's slot. With levels 1 to 100 a slot is 1120 / 100 = 11.2 wide, so
    // level 1 sits at 60 + 5.6 = 65.6. Levels missing from the table keep their empty slot.
    const auto xOf = [&](int level) { return kLeft + (level - first + 0.5) * slot; };
    int maxShots = 10;
    for (const auto& [l, r] : table) maxShots = std::max({maxShots, r.shots, r.human.medianShotsUsed, r.expert.medianShotsUsed});
    // Rounds up to a multiple of ten, so 43 becomes 50. With the floor of 10 set above, maxShots /
    // 5 is then a whole step of at least 2, and the tick loop below ends exactly on the top line.
    maxShots = (maxShots + 9) / 10 * 10;

    std::string svg;
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fixed(kWidth, 0) + "\" height=\"" +
           Fixed(kHeight, 0) + "\" viewBox=\"0 0 " + Fixed(kWidth, 0) + " " + Fixed(kHeight, 0) +
           "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += "<text x=\"" + Fixed(kLeft, 0) + "\" y=\"28\" font-size=\"16\" font-weight=\"bold\">Level difficulty: win rates "
           "and shots of the human and the expert model (levels " + std::to_string(first) + "-" + std::to_string(last) +
           ")</text>\n";

    const auto panel = [&](double top, const std::string& title, const std::vector<std::pair<double, std::string>>& ticks) {
        svg += "<text x=\"" + Fixed(kLeft, 0) + "\" y=\"" + Fixed(top - 8, 0) + "\">" + title + "</text>\n";
        for (const auto& [frac, label] : ticks) {
            // SVG's y grows downwards, so the fraction is flipped: 0.25 in the upper panel lies at
            // 50 + 220 * 0.75 = 215.
            const double y = top + kPanelHeight * (1 - frac);
            svg += "<line x1=\"" + Fixed(kLeft, 1) + "\" y1=\"" + Fixed(y, 1) + "\" x2=\"" + Fixed(kLeft + plotW, 1) +
                   "\" y2=\"" + Fixed(y, 1) + "\" stroke=\"#dddddd\"/>\n";
            svg += "<text x=\"" + Fixed(kLeft - 6, 1) + "\" y=\"" + Fixed(y + 4, 1) + "\" text-anchor=\"end\">" + label +
                   "</text>\n";
        }
        svg += "<rect x=\"" + Fixed(kLeft, 1) + "\" y=\"" + Fixed(top, 1) + "\" width=\"" + Fixed(plotW, 1) +
               "\" height=\"" + Fixed(kPanelHeight, 1) + "\" fill=\"none\" stroke=\"#444444\"/>\n";
        for (int l = first; l <= last; ++l) {
            if (l != first && l % 10 != 0) continue;
            svg += "<text x=\"" + Fixed(xOf(l), 1) + "\" y=\"" + Fixed(top + kPanelHeight + 16, 1) +
                   "\" text-anchor=\"middle\" font-size=\"10\">" + std::to_string(l) + "</text>\n";
        }
    };
    // The 0.55 line has no label because it lies only 11 units above the 50% one and the texts
    // would run together. The panels are drawn before the data, as SVG paints later elements on
    // top.
    panel(kTop1, "Win rate: human model (blue bars), expert model (orange line)",
          {{0, "0%"}, {0.25, "25%"}, {0.5, "50%"}, {0.55, ""}, {0.8, "80%"}, {1, "100%"}});
    std::vector<std::pair<double, std::string>> shotTicks;
    for (int v = 0; v <= maxShots; v += maxShots / 5) shotTicks.emplace_back(static_cast<double>(v) / maxShots, std::to_string(v));
    panel(kTop2, "Shots: budget (grey), median shots used by the human (blue) and the expert (orange)", shotTicks);

    for (const auto& [level, r] : table) {
        if (r.human.runs == 0) continue;
        const double h = kPanelHeight * r.human.winRate;
        svg += "<rect x=\"" + Fixed(xOf(level) - slot * 0.4, 2) + "\" y=\"" + Fixed(kTop1 + kPanelHeight - h, 2) +
               "\" width=\"" + Fixed(slot * 0.8, 2) + "\" height=\"" + Fixed(h, 2) + "\" fill=\"" + kHumanColour +
               "\" fill-opacity=\"0.75\"><title>level " + std::to_string(level) + ": human " +
               Fixed(100 * r.human.winRate, 0) + "% of " + std::to_string(r.human.runs) + ", expert " +
               Fixed(100 * r.expert.winRate, 0) + "% of " + std::to_string(r.expert.runs) + "</title></rect>\n";
    }
    const auto line = [&](double top, auto value, auto has, const char* colour, double scale) {
        std::string points;
        for (const auto& [level, r] : table) {
            if (!has(r)) continue;
            // Scales the value to the panel and stops it at the top edge. A level that has no runs
            // for the model is skipped, so the line joins its neighbours directly.
            const double y = top + kPanelHeight * (1 - std::min(1.0, value(r) / scale));
            points += Fixed(xOf(level), 2) + "," + Fixed(y, 2) + " ";
        }
        if (points.empty()) return;
        svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"1.5\" points=\"" + points +
               "\"/>\n";
    };
    const auto human = [](const Row& r) { return r.human.runs > 0; };
    const auto expert = [](const Row& r) { return r.expert.runs > 0; };
    const auto any = [](const Row&) { return true; };
    line(kTop1, [](const Row& r) { return r.expert.winRate; }, expert, kExpertColour, 1.0);
    line(kTop2, [](const Row& r) { return static_cast<double>(r.shots); }, any, kBudgetColour, maxShots);
    line(kTop2, [](const Row& r) { return static_cast<double>(r.human.medianShotsUsed); }, human, kHumanColour, maxShots);
    line(kTop2, [](const Row& r) { return static_cast<double>(r.expert.medianShotsUsed); }, expert, kExpertColour, maxShots);
    svg += "</svg>\n";
    return svg;
}

void DifficultyReport::Write(const std::filesystem::path& dir, const std::vector<LevelStats>& levels, BotModel model) {
    std::error_code ec;
    // An error here is not reported at once: if the directory can't be used, WriteFile throws when
    // it fails to open the table.
    std::filesystem::create_directories(dir, ec);
    Table table;
    // A missing file leaves the table empty. The stream lives only as long as this if, so the file
    // is closed before it is written again, and an unreadable table throws before either file is
    // touched.
    if (std::ifstream in(dir / "difficulty.csv", std::ios::binary); in)
        table = ParseCsv(std::string(std::istreambuf_iterator<char>(in), {}));
    Add(table, levels, model);
    WriteFile(dir / "difficulty.csv", Csv(table));
    WriteFile(dir / "difficulty.svg", Svg(table));
}
