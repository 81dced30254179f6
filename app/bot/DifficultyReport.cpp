#include "app/bot/DifficultyReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "app/bot/CampaignRules.h"
#include "app/bot/LevelStats.h"

namespace {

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
constexpr double kTop2 = kTop1 + kPanelHeight + 70;
constexpr double kHeight = kTop2 + kPanelHeight + 60;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::string DifficultyReport::Csv(const std::vector<LevelStats>& levels) {
    std::string out = "level,runs,win_rate,median_score,median_shots_used,shots,stars\n";
    for (const LevelStats& s : levels)
        out += std::to_string(s.level) + "," + std::to_string(s.runs) + "," + Fixed(s.winRate(), 2) + "," +
               std::to_string(s.medianScore) + "," + std::to_string(s.medianShotsUsed) + "," +
               std::to_string(s.moves) + "," + std::to_string(s.medianStars) + "\n";
    return out;
}

std::string DifficultyReport::Svg(const std::vector<LevelStats>& levels) {
    const double plotW = kWidth - kLeft - kRight;
    const int first = levels.empty() ? 1 : levels.front().level;
    const int last = levels.empty() ? 1 : levels.back().level;
    const double span = std::max(1, last - first + 1);
    const double slot = plotW / span;
    const auto xOf = [&](int level) { return kLeft + (level - first + 0.5) * slot; };
    int maxShots = 10;
    for (const LevelStats& s : levels) maxShots = std::max({maxShots, s.moves, s.medianShotsUsed});
    maxShots = (maxShots + 9) / 10 * 10;

    std::string svg;
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fixed(kWidth, 0) + "\" height=\"" +
           Fixed(kHeight, 0) + "\" viewBox=\"0 0 " + Fixed(kWidth, 0) + " " + Fixed(kHeight, 0) +
           "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += "<text x=\"" + Fixed(kLeft, 0) + "\" y=\"28\" font-size=\"16\" font-weight=\"bold\">Level difficulty: bot "
           "win rate and shots (levels " + std::to_string(first) + "-" + std::to_string(last) + ")</text>\n";

    // Frames, grid lines and axis labels of both panels.
    const auto panel = [&](double top, const std::string& title, const std::vector<std::pair<double, std::string>>& ticks) {
        svg += "<text x=\"" + Fixed(kLeft, 0) + "\" y=\"" + Fixed(top - 8, 0) + "\">" + title + "</text>\n";
        for (const auto& [frac, label] : ticks) {
            const double y = top + kPanelHeight * (1 - frac);
            svg += "<line x1=\"" + Fixed(kLeft, 1) + "\" y1=\"" + Fixed(y, 1) + "\" x2=\"" + Fixed(kLeft + plotW, 1) +
                   "\" y2=\"" + Fixed(y, 1) + "\" stroke=\"#dddddd\"/>\n";
            svg += "<text x=\"" + Fixed(kLeft - 6, 1) + "\" y=\"" + Fixed(y + 4, 1) + "\" text-anchor=\"end\">" +
                   label + "</text>\n";
        }
        svg += "<rect x=\"" + Fixed(kLeft, 1) + "\" y=\"" + Fixed(top, 1) + "\" width=\"" + Fixed(plotW, 1) +
               "\" height=\"" + Fixed(kPanelHeight, 1) + "\" fill=\"none\" stroke=\"#444444\"/>\n";
        for (int l = first; l <= last; ++l) {
            if (l != first && l % 10 != 0) continue;
            const double x = xOf(l);
            svg += "<text x=\"" + Fixed(x, 1) + "\" y=\"" + Fixed(top + kPanelHeight + 16, 1) +
                   "\" text-anchor=\"middle\" font-size=\"10\">" + std::to_string(l) + "</text>\n";
        }
    };
    panel(kTop1, "Win rate (share of seeds won)",
          {{0, "0%"}, {0.25, "25%"}, {0.5, "50%"}, {0.6, "60%"}, {0.75, "75%"}, {1, "100%"}});
    std::vector<std::pair<double, std::string>> shotTicks;
    for (int v = 0; v <= maxShots; v += maxShots / 5) shotTicks.emplace_back(static_cast<double>(v) / maxShots, std::to_string(v));
    panel(kTop2, "Shots: budget (grey) and median shots used by the bot (blue)", shotTicks);

    for (const LevelStats& s : levels) {
        const double h = kPanelHeight * s.winRate();
        const double x = xOf(s.level) - slot * 0.4;
        const char* colour = s.wins >= CampaignRules::RequiredWins(s.level, s.runs) ? "#3a9d5d" : "#d04a3a";
        svg += "<rect x=\"" + Fixed(x, 2) + "\" y=\"" + Fixed(kTop1 + kPanelHeight - h, 2) + "\" width=\"" +
               Fixed(slot * 0.8, 2) + "\" height=\"" + Fixed(h, 2) + "\" fill=\"" + colour + "\"><title>level " +
               std::to_string(s.level) + ": " + std::to_string(s.wins) + "/" + std::to_string(s.runs) +
               " won</title></rect>\n";
    }
    const auto line = [&](auto value, const char* colour) {
        std::string points;
        for (const LevelStats& s : levels) {
            const double y = kTop2 + kPanelHeight * (1 - std::min(1.0, static_cast<double>(value(s)) / maxShots));
            points += Fixed(xOf(s.level), 2) + "," + Fixed(y, 2) + " ";
        }
        svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"1.5\" points=\"" +
               points + "\"/>\n";
    };
    line([](const LevelStats& s) { return s.moves; }, "#999999");
    line([](const LevelStats& s) { return s.medianShotsUsed; }, "#2f6db5");
    svg += "</svg>\n";
    return svg;
}

void DifficultyReport::Write(const std::filesystem::path& dir, const std::vector<LevelStats>& levels) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    WriteFile(dir / "difficulty.csv", Csv(levels));
    WriteFile(dir / "difficulty.svg", Svg(levels));
}
