#include "LevelBuilder.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "BoardShaper.h"
#include "HandLayouts.h"
#include "Rng.h"
#include "board/BubbleCatalogue.h"

namespace levelgen {

namespace {

using C = BubbleCatalogue;

constexpr int kAttempts = 80;

bool NextToDeath(const Grid& g, Pos p) {
    for (const Pos& n : g.Neighbours(p))
        if (g.At(n).id == C::ID_DEATH) return true;
    return false;
}

// Kids are buried: the harder the level, the more there is to clear
// before a shot can reach them.
std::vector<Pos> PickKids(Grid& g, const LevelPlan& plan, const std::vector<Island>& islands, Rng& rng) {
    const int wanted = static_cast<int>(plan.kidHeight * g.TopRow() + 0.5);
    const double burial = 0.5 + 5.0 * plan.difficulty;
    struct Candidate {
        Pos p;
        double cost;
        bool onIsland;
    };
    std::vector<Candidate> candidates;
    for (const Pos& p : g.AllCells()) {
        const Cell& c = g.At(p);
        if (p.y == g.TopRow() || !board::IsPlainColour(c.id) || c.sub != 0) continue;
        if (board::ColourGroup(g, p).size() < 2 || NextToDeath(g, p) || !board::Diggable(g, p)) continue;
        bool onIsland = false;
        for (const Island& isl : islands) onIsland = onIsland || isl.Contains(p);
        candidates.push_back({p, board::DigCost(g, {p}), onIsland});
    }
    std::vector<Pos> kids;
    for (int k = 0; k < plan.kids; ++k) {
        // The first kid is the easiest to reach, the last the hardest.
        const double target = burial * (plan.kids == 1 ? 1.0 : 0.6 + 0.8 * k / (plan.kids - 1));
        const Candidate* best = nullptr;
        double bestScore = 0.0;
        for (const Candidate& cand : candidates) {
            const auto group = board::ColourGroup(g, cand.p);
            const bool crowded = std::any_of(kids.begin(), kids.end(), [&](Pos q) {
                return std::abs(q.x - cand.p.x) + std::abs(q.y - cand.p.y) < 3 ||
                       std::find(group.begin(), group.end(), q) != group.end();
            });
            if (crowded) continue;
            // A kid on a cloud island is freed by popping the cloud.
            double score = std::abs(cand.cost - target) * 10.0 + std::abs(cand.p.y - wanted) + rng.Range(0, 8);
            if (cand.onIsland) score -= 15.0;
            if (!best || score < bestScore) {
                best = &cand;
                bestScore = score;
            }
        }
        if (!best) break;
        kids.push_back(best->p);
    }
    for (const Pos& k : kids) g.At(k).sub = C::SUBTYPE_KID;
    return kids;
}

// Plain cells of a colour that are open to a shot and have a partner.
int Matchable(const Grid& g, const std::vector<char>& open, int colour) {
    int n = 0;
    for (const Pos& p : g.OccupiedCells())
        if (g.At(p).id == colour && board::Exposed(g, open, p) && board::ColourGroup(g, p).size() >= 2) ++n;
    return n;
}

std::pair<int, int> PickForced(const Grid& g, const LevelPlan& plan) {
    const auto open = board::OpenRegion(g);
    std::vector<std::pair<int, int>> scored;  // (-score, palette index)
    for (std::size_t k = 0; k < plan.palette.size(); ++k)
        scored.push_back({-Matchable(g, open, plan.palette[k]), static_cast<int>(k)});
    std::sort(scored.begin(), scored.end());
    const int first = plan.palette[static_cast<std::size_t>(scored[0].second)];
    const int second = scored.size() > 1 && scored[1].first < 0
                           ? plan.palette[static_cast<std::size_t>(scored[1].second)] : first;
    return {first, second};
}

// The pieces a bursting lock frees, walked as the board walks them.
std::vector<Pos> Walk(const Grid& g, Pos lock, Pos (*step)(Pos), int link, int end, bool& endsWell) {
    std::vector<Pos> out;
    endsWell = false;
    for (Pos p = step(lock); g.InGrid(p); p = step(p)) {
        const int id = g.At(p).id;
        if (id != link && id != end) break;
        out.push_back(p);
        endsWell = id == end;
        if (id == end) break;
    }
    return out;
}

std::string ChainProblem(const Grid& g) {
    std::vector<Pos> freed;
    for (const Pos& p : g.OccupiedCells()) {
        const int lock = C::LockOrientation(g.At(p).id);
        if (!lock) continue;
        bool okA = false;
        bool okB = false;
        std::vector<Pos> a;
        std::vector<Pos> b;
        if (lock == 1) {
            a = Walk(g, p, [](Pos q) { return Pos{q.x - 1, q.y}; }, 16, 35, okA);
            b = Walk(g, p, [](Pos q) { return Pos{q.x + 1, q.y}; }, 16, 38, okB);
        } else if (lock == 2) {
            a = Walk(g, p, &Grid::LowerLeft, 18, 37, okA);
            b = Walk(g, p, &Grid::UpperRight, 18, 40, okB);
        } else {
            a = Walk(g, p, &Grid::UpperLeft, 17, 36, okA);
            b = Walk(g, p, &Grid::LowerRight, 17, 39, okB);
        }
        if (!okA || !okB) return "a lock's chain does not end in end pieces";
        freed.insert(freed.end(), a.begin(), a.end());
        freed.insert(freed.end(), b.begin(), b.end());
    }
    for (const Pos& p : g.OccupiedCells())
        if (C::IsChain(g.At(p).id) && std::find(freed.begin(), freed.end(), p) == freed.end())
            return "a chain piece no lock frees";
    return "";
}

std::string Join(const std::vector<std::string>& fields, char sep) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += sep;
        out += fields[i];
    }
    return out;
}

Level Assemble(const BuiltLevel& b, const FeatureSettings& s, int forcedFirst, int forcedSecond) {
    Level lv;
    lv.number = b.plan.level;
    lv.forcedFirst = forcedFirst;
    lv.forcedSecond = forcedSecond;
    lv.fillHundredths = b.plan.fills;

    std::vector<std::string> tables;
    for (const auto& table : s.gifts) {
        std::vector<std::string> entries;
        for (const auto& [first, second] : table)
            entries.push_back(std::to_string(first) + "|" + std::to_string(second) + "|1");
        // Every table is present; an unused one holds one switched-off entry.
        if (entries.empty()) entries.push_back("0|0|0");
        tables.push_back(Join(entries, ','));
    }
    lv.gift = Join(tables, ':');

    constexpr int kColourOrder[6] = {C::BLUE, C::RED, C::YELLOW, C::GREEN, C::PURPLE, C::PINK};
    std::vector<std::string> range;
    std::vector<std::string> freq;
    for (const auto& c : s.cannons) {
        range.push_back(std::to_string(c.used ? c.range : 0));
        freq.push_back(std::to_string(c.used ? c.freq : 0));
    }
    lv.cannonRange = Join(range, ',');
    lv.cannonFreq = Join(freq, ',');
    for (std::size_t k = 0; k < 6; ++k) {
        std::vector<std::string> cannonFlags;
        for (const auto& c : s.cannons) {
            const bool has = std::find(c.colours.begin(), c.colours.end(), kColourOrder[k]) != c.colours.end();
            cannonFlags.push_back(c.used && has ? "1" : "0");
        }
        lv.cannonChance[k] = Join(cannonFlags, ',');
        std::vector<std::string> poolFlags;
        for (const auto& pool : s.randomPools)
            poolFlags.push_back(std::find(pool.begin(), pool.end(), kColourOrder[k]) != pool.end() ? "1" : "0");
        lv.randomChance[k] = Join(poolFlags, ',');
    }
    for (const Pos& p : b.grid.OccupiedCells()) {
        const Cell& c = b.grid.At(p);
        lv.bubbles.push_back({c.id, c.sub, p.x, p.y, c.data});
    }
    return lv;
}

}  // namespace

std::string LevelBuilder::Problem(const Grid& g, const LevelPlan& plan, const std::vector<Pos>& kids, int forcedFirst,
                                  int forcedSecond) {
    if (g.Count() == 0) return "empty board";
    if (!board::Unsupported(g).empty()) return "bubbles that nothing holds";
    if (kids.empty()) return "no kid";
    for (const Pos& k : kids) {
        if (board::ColourGroup(g, k).size() < 2) return "a kid without a partner of its colour";
        if (!board::Diggable(g, k)) return "a kid walled in";
    }
    const auto open = board::OpenRegion(g);
    for (int colour : {forcedFirst, forcedSecond}) {
        if (std::find(plan.palette.begin(), plan.palette.end(), colour) == plan.palette.end())
            return "a forced colour that is not on the board";
    }
    if (Matchable(g, open, forcedFirst) == 0 && Matchable(g, open, forcedSecond) == 0)
        return "neither forced colour can make a match";
    int plain = 0;
    int paired = 0;
    for (const Pos& p : g.OccupiedCells()) {
        if (!board::IsPlainColour(g.At(p).id)) continue;
        ++plain;
        if (board::ColourGroup(g, p).size() >= 2) ++paired;
    }
    if (paired * 10 < plain * 7) return "too many lone colours";
    return ChainProblem(g);
}

BuiltLevel LevelBuilder::Build(int level) const {
    std::string last;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Rng rng = Rng::ForLevel(seed_, level, attempt);
        BuiltLevel b;
        b.attempt = attempt;
        b.plan = MakePlan(level, rng);
        FeaturePlacer placer(b.grid, b.plan, rng);
        std::vector<Pos> kids;
        int forcedFirst = 0;
        int forcedSecond = 0;
        const auto hand = HandLayouts::For(level);
        if (hand) {
            b.grid = HandLayouts::ToGrid(*hand);
            b.plan.rows = b.grid.Rows();
            b.plan.features.clear();
            for (const Pos& p : b.grid.OccupiedCells())
                if (b.grid.At(p).sub == C::SUBTYPE_KID) kids.push_back(p);
            forcedFirst = hand->forcedFirst;
            forcedSecond = hand->forcedSecond;
        } else {
            b.grid = Grid(b.plan.rows);
            const auto islands = BoardShaper::Carve(b.grid, b.plan.shape, b.plan.CountOf(Mechanic::Cloud), rng);
            b.plan.rows = b.grid.Rows();
            BoardShaper::Colour(b.grid, b.plan.palette, b.plan.clusterMin, b.plan.clusterMax, rng);
            for (const auto& [m, count] : b.plan.features)
                if (!FeaturePlacer::IsAccessory(m)) placer.Place(m, count);
            kids = PickKids(b.grid, b.plan, islands, rng);
            for (const auto& [m, count] : b.plan.features)
                if (FeaturePlacer::IsAccessory(m)) placer.PlaceAccessory(m, count);
            std::tie(forcedFirst, forcedSecond) = PickForced(b.grid, b.plan);
        }
        last = Problem(b.grid, b.plan, kids, forcedFirst, forcedSecond);
        if (last.empty() && !hand && static_cast<int>(kids.size()) < b.plan.kids && attempt < kAttempts / 2)
            last = "fewer kids than planned";
        if (!last.empty()) {
            if (hand) throw std::runtime_error("hand layout of level " + std::to_string(level) + ": " + last);
            continue;
        }
        b.facts.digCost = board::DigCost(b.grid, kids);
        b.facts.kids = static_cast<int>(kids.size());
        b.facts.cells = b.grid.Count();
        for (const Pos& p : b.grid.OccupiedCells()) {
            b.facts.bandits += b.grid.At(p).sub == C::SUBTYPE_BANDIT;
            b.facts.cannons += C::IsCannon(b.grid.At(p).id);
        }
        b.level = Assemble(b, placer.Settings(), forcedFirst, forcedSecond);
        const Knobs k = tuning_.For(b.plan, b.facts);
        b.level.moves = k.shots;
        b.level.stars = k.stars;
        return b;
    }
    throw std::runtime_error("level " + std::to_string(level) + ": no board passed the checks (" + last + ")");
}

}  // namespace levelgen
