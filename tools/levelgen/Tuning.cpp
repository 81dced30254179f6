/*
 * Works out a level's shot budget and three star thresholds, and lets a text table override them.
 * Load fills the override map; For starts from the formula, applies the level's overrides and
 * checks the result. The stars depend on the shots, so the budget has to be settled before they
 * are computed. BoardOf reads the same map for the board variant, and Line writes a row that Load
 * can read back.
 */
#include "Tuning.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "LevelPlan.h"

namespace levelgen {

namespace {

// Shots per unit of digging: generous on gentle levels, tight on hard ones.
constexpr double kSlackEasy = 2.3;
// FormulaShots blends from the easy to the hard value by difficulty: 0.5 gives 1.85.
constexpr double kSlackHard = 1.4;
// Shots a good player uses per unit of digging, for the star estimate.
constexpr double kPlayerEfficiency = 1.3;
// Bubbles a scoring shot takes off the board on average, and their points.
constexpr double kBubblesPerShot = 3.0;
constexpr double kPointsPerBubble = 35.0;
constexpr int kKidPoints = 510;
constexpr int kShotBonus = 500;
// Shares of the spare shots the second and third star ask to keep.
constexpr double kStar2Spare = 0.3;
constexpr double kStar3Spare = 0.6;

// Nearest multiple of step, halves away from zero: with step 100, 1249 gives 1200 and 1250 gives
// 1300.
int RoundTo(double v, int step) { return static_cast<int>(std::lround(v / step)) * step; }

// "-" means no override. Anything else must be a positive integer to its last character, so "12x",
// "0" and a number too large for int all throw.
std::optional<int> Field(const std::string& text, const std::filesystem::path& file, int line) {
    if (text == "-") return std::nullopt;
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || v <= 0)
        throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": bad value \"" + text + "\"");
    return v;
}

}  // namespace

Tuning Tuning::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the tuning table");
    Tuning t;
    std::string text;
    for (int lineNo = 1; std::getline(in, text); ++lineNo) {
        // A # starts a comment anywhere in the line; a line left with no fields is skipped.
        if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream fields(text);
        std::vector<std::string> f;
        for (std::string s; fields >> s;) f.push_back(s);
        if (f.empty()) continue;
        if (f.size() != 5 && f.size() != 6)
            throw std::runtime_error(file.string() + ":" + std::to_string(lineNo) + ": needs 5 or 6 fields");
        const auto level = Field(f[0], file, lineNo);
        // The level itself can't be "-", and must lie in 1 to 300.
        if (!level || *level > 300)
            throw std::runtime_error(file.string() + ":" + std::to_string(lineNo) + ": bad level");
        Override o;
        o.shots = Field(f[1], file, lineNo);
        for (std::size_t i = 0; i < 3; ++i) o.stars[i] = Field(f[i + 2], file, lineNo);
        // Parsed here and not by Field because 0 is a valid board, which Field would refuse.
        if (f.size() == 6 && f[5] != "-") {
            int board = 0;
            const auto [end, ec] = std::from_chars(f[5].data(), f[5].data() + f[5].size(), board);
            if (ec != std::errc{} || end != f[5].data() + f[5].size() || board < 0 || board > 99)
                throw std::runtime_error(file.string() + ":" + std::to_string(lineNo) + ": bad board \"" + f[5] + "\"");
            o.board = board;
        }
        // A later line for the same level replaces the earlier one whole, including values it
        // leaves at "-".
        t.overrides_[*level] = o;
    }
    return t;
}

// For example digCost 10, 4 kids, difficulty 0.5, no bandits or cannons: 18.5 + 4 + 4 + 2 = 28.5,
// rounded up to 29. The result is held between the minimum (15 in world 1, else 12) and 70.
int Tuning::FormulaShots(const LevelPlan& plan, const BoardFacts& facts) {
    const double d = plan.difficulty;
    const double slack = kSlackEasy + (kSlackHard - kSlackEasy) * d;
    const double shots = facts.digCost * slack + facts.kids + 4.0 + 4.0 * (1.0 - d) + 2.0 * facts.bandits +
                         1.5 * facts.cannons;
    const int minimum = plan.world == 1 ? 15 : 12;
    return std::clamp(static_cast<int>(std::ceil(shots)), minimum, 70);
}

// With digCost 10, 4 kids, 60 cells and 29 shots: 13 + 4 = 17 shots used, 12 spare, 51 bubbles
// removed, base 2040 + 1785 = 3825. The stars come to 2700, 5600 and 7400.
std::array<int, 3> Tuning::FormulaStars(const BoardFacts& facts, int shots) {
    // Capped at the budget so that spare can't go negative.
    const int used = std::min(shots, static_cast<int>(std::ceil(facts.digCost * kPlayerEfficiency)) + facts.kids);
    const int spare = shots - used;
    const double removed = std::min<double>(facts.cells, used * kBubblesPerShot);
    const double base = facts.kids * kKidPoints + removed * kPointsPerBubble;
    std::array<int, 3> stars{};
    // The lower bounds keep the stars strictly rising, by at least 200 and then 300, even when no
    // shots are spare.
    stars[0] = std::max(100, RoundTo(base * 0.7, 100));
    stars[1] = std::max(stars[0] + 200, RoundTo(base + spare * kShotBonus * kStar2Spare, 100));
    stars[2] = std::max(stars[1] + 300, RoundTo(base + spare * kShotBonus * kStar3Spare, 100));
    return stars;
}

Knobs Tuning::Formula(const LevelPlan& plan, const BoardFacts& facts) {
    Knobs k;
    k.shots = FormulaShots(plan, facts);
    k.stars = FormulaStars(facts, k.shots);
    return k;
}

Knobs Tuning::For(const LevelPlan& plan, const BoardFacts& facts) const {
    Knobs k = Formula(plan, facts);
    const auto it = overrides_.find(plan.level);
    if (it == overrides_.end()) return k;
    // Stars left to the formula follow an overridden budget.
    if (it->second.shots) {
        // The stars are recomputed before their own overrides go in; the other way round would
        // wipe those out.
        k.shots = *it->second.shots;
        k.stars = FormulaStars(facts, k.shots);
    }
    for (std::size_t i = 0; i < 3; ++i)
        if (it->second.stars[i]) k.stars[i] = *it->second.stars[i];
    // The formula's stars are always in order, so only star overrides get here: a first star of
    // 6000 over a formula second star of 5600 throws.
    if (!(k.stars[0] < k.stars[1] && k.stars[1] < k.stars[2]))
        throw std::runtime_error("tuning for level " + std::to_string(plan.level) +
                                 " leaves the star thresholds out of order");
    return k;
}

// Board 0 is left out, which gives the five-field form.
std::string Tuning::Line(int level, const Knobs& k, int board) {
    return std::to_string(level) + "\t" + std::to_string(k.shots) + "\t" + std::to_string(k.stars[0]) + "\t" +
           std::to_string(k.stars[1]) + "\t" + std::to_string(k.stars[2]) + (board ? "\t" + std::to_string(board) : "");
}

// A level whose line has no board column falls back to the default, just like a level without a
// line.
int Tuning::BoardOf(int level) const {
    const auto it = overrides_.find(level);
    return it != overrides_.end() && it->second.board ? *it->second.board : defaultBoard_;
}

}  // namespace levelgen
