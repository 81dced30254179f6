/*
 * Turns a level number and a seed into a checked board with its shot budget and stars. Build looks
 * for a data file first and takes it over as it stands; otherwise each attempt draws a plan, gets
 * a board from a hand layout, a picture or the plan's motif, and passes it to Problem. A drawn
 * board that fails is dropped and the next attempt starts on a fresh random stream. When one
 * passes, its facts are gathered, Assemble fills the Level fields from the board, and the tuning
 * sets moves and stars last because it reads those facts.
 */
#include "LevelBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <tuple>

#include "BoardMeasure.h"
#include "BoardShaper.h"
#include "KidRoutes.h"
#include "Lessons.h"
#include "LevelReader.h"
#include "HandLayouts.h"
#include "Rng.h"
#include "board/BubbleCatalogue.h"

namespace levelgen {

namespace {

using C = BubbleCatalogue;

constexpr int kAttempts = 80;
// Has to stay above kAttempts, or the variants of a level would share streams: variant 0 uses 0 to
// 79, variant 1 uses 1000 to 1079.
constexpr int kVariantStride = 1000;

// A kid drawn without a bubble of its colour beside it gets one: the
// neighbour below it, else beside it (and the mirror image alike).
void GivePartner(Grid& g, Pos kid, bool mirrored) {
    if (board::ColourGroup(g, kid).size() >= 2) return;
    const Pos order[] = {Grid::LowerLeft(kid), Grid::LowerRight(kid), {kid.x - 1, kid.y}, {kid.x + 1, kid.y},
                         Grid::UpperLeft(kid), Grid::UpperRight(kid)};
    // The first plain neighbour without a subtype is recoloured and the search ends there. When no
    // neighbour qualifies the kid stays alone, and Problem turns the board down later.
    for (const Pos& n : order) {
        if (!g.InGrid(n) || !board::IsPlainColour(g.At(n).id) || g.At(n).sub != 0) continue;
        g.At(n).id = g.At(kid).id;
        const Pos twin = BoardMeasure::Mirror(n);
        if (mirrored && g.InGrid(twin) && board::IsPlainColour(g.At(twin).id) && g.At(twin).sub == 0 &&
            g.At(BoardMeasure::Mirror(kid)).sub == C::SUBTYPE_KID)
            g.At(twin).id = g.At(kid).id;
        return;
    }
}

// Plain cells of a colour that are open to a shot and have a partner.
int Matchable(const Grid& g, const std::vector<char>& open, int colour) {
    // Counts cells, not groups: a pair with one exposed bubble adds 1, a pair with both exposed
    // adds 2.
    int n = 0;
    for (const Pos& p : g.OccupiedCells())
        if (g.At(p).id == colour && board::Exposed(g, open, p) && board::ColourGroup(g, p).size() >= 2) ++n;
    return n;
}

// Picks the two colours with the most matchable cells. Scores are negated so that a plain
// ascending sort puts the best first and breaks ties by palette order: counts 3, 5, 5 sort as
// (-5,1), (-5,2), (-3,0), giving palette entries 1 and 2. When no second colour has a matchable
// cell, the first is used twice. The palette must not be empty.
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

// Needs two passes, since a chain piece may come earlier in the scan than the lock that frees it:
// first gather what every lock frees, then look for chain pieces outside that list.
std::string ChainProblem(const Grid& g) {
    std::vector<Pos> freed;
    for (const Pos& p : g.OccupiedCells()) {
        if (!C::LockOrientation(g.At(p).id)) continue;
        bool endsWell = false;
        const std::vector<Pos> pieces = board::ChainFreed(g, p, &endsWell);
        if (!endsWell) return "a lock's chain does not end in end pieces";
        freed.insert(freed.end(), pieces.begin(), pieces.end());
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

// Leaves moves and stars at their defaults; Build fills them in afterwards.
Level Assemble(const BuiltLevel& b, const FeatureSettings& s, int forcedFirst, int forcedSecond) {
    Level lv;
    lv.number = b.plan.level;
    lv.forcedFirst = forcedFirst;
    lv.forcedSecond = forcedSecond;
    lv.fillHundredths = b.plan.fills;

    std::vector<std::string> tables;
    // Entries are joined by ',' and tables by ':', so a table with pairs (3,2) and (4,1) followed
    // by an empty one reads "3|2|1,4|1|1:0|0|0".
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
    // An unused cannon still writes a 0 here and in each colour's flags, so that one position
    // means the same cannon in all of these strings.
    for (const auto& c : s.cannons) {
        range.push_back(std::to_string(c.used ? c.range : 0));
        freq.push_back(std::to_string(c.used ? c.freq : 0));
    }
    lv.cannonRange = Join(range, ',');
    lv.cannonFreq = Join(freq, ',');
    // Settings list the colours of each cannon, while the level wants one string per colour with a
    // flag for each cannon. With two used cannons, the first blue and red and the second red, blue
    // becomes "1,0" and red "1,1".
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

// The checks run in order and the first one that fails gives the answer, so a board with several
// faults reports just one.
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
    // One forced colour with a match is enough; the other may have none.
    if (Matchable(g, open, forcedFirst) == 0 && Matchable(g, open, forcedSecond) == 0)
        return "neither forced colour can make a match";
    // A bubble is paired when its colour group has two or more cells. Of 40 plain bubbles 28 must
    // be paired (27 * 10 is below 40 * 7, 28 * 10 is not), or 20 on a showcase level. A board
    // without plain bubbles passes this test.
    int plain = 0;
    int paired = 0;
    for (const Pos& p : g.OccupiedCells()) {
        if (!board::IsPlainColour(g.At(p).id)) continue;
        ++plain;
        if (board::ColourGroup(g, p).size() >= 2) ++paired;
    }
    // A picture's dashed lines leave more bubbles on their own.
    if (paired * 10 < plain * (plan.showcase ? 5 : 7)) return "too many lone colours";
    if (const std::string chains = ChainProblem(g); !chains.empty()) return chains;
    // Past the first lessons no level falls to its first shot.
    if (plan.level >= 5 && std::getenv("LG_NOONESHOT") == nullptr && board::OneShotWin(g, plan.palette)) return "a single shot wins it";
    return Lessons::Problem(g, plan, kids);
}

// The tuning is kept by reference, so it has to outlive the builder. Pictures are read once here
// and shared by every Build.
LevelBuilder::LevelBuilder(std::uint64_t seed, const Tuning& tuning, const std::filesystem::path& boards)
    : seed_(seed), tuning_(tuning), boards_(boards) {
    if (!boards_.empty()) pictures_ = Showcase::Load(boards_ / "showcase.txt");
}

// The board is taken without running Problem, and moves and stars are not asked of the tuning. The
// plan is still drawn, from stream 0 whatever the board variant, but its features are cleared and
// its rows follow the file's board.
BuiltLevel LevelBuilder::FromDataFile(int level, const std::string& text) const {
    BuiltLevel b;
    Rng rng = Rng::ForLevel(seed_, level, 0);
    b.plan = MakePlan(level, rng);
    b.plan.features.clear();
    b.text = text;
    b.level = LevelReader::Parse(level, text);
    b.grid = LevelReader::GridOf(b.level);
    b.plan.rows = b.grid.Rows();
    std::vector<Pos> kids;
    for (const Pos& p : b.grid.OccupiedCells())
        if (b.grid.At(p).sub == C::SUBTYPE_KID) kids.push_back(p);
    b.facts.digCost = board::DigCost(b.grid, kids);
    b.facts.kids = static_cast<int>(kids.size());
    b.facts.cells = b.grid.Count();
    return b;
}

BuiltLevel LevelBuilder::Build(int level) const {
    if (!boards_.empty())
        if (const auto text = HandLayouts::DataFile(level, boards_)) return FromDataFile(level, *text);
    // Keeps the reason of the latest failure for the exception thrown when the attempts run out.
    std::string last;
    // Each board variant draws from its own streams of numbers.
    const int first = tuning_.BoardOf(level) * kVariantStride;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Rng rng = Rng::ForLevel(seed_, level, first + attempt);
        BuiltLevel b;
        b.attempt = first + attempt;
        b.plan = MakePlan(level, rng);
        FeaturePlacer placer(b.grid, b.plan, rng);
        std::vector<Pos> kids;
        int forcedFirst = 0;
        int forcedSecond = 0;
        const auto hand = HandLayouts::For(level);
        // A showcase level without a picture for its world falls through to a board drawn from the
        // motif.
        const auto picture = b.plan.showcase ? Showcase::For(b.plan.world, pictures_) : std::nullopt;
        if (hand) {
            b.grid = HandLayouts::ToGrid(*hand);
            b.plan.rows = b.grid.Rows();
            b.plan.features.clear();
            for (const Pos& p : b.grid.OccupiedCells())
                if (b.grid.At(p).sub == C::SUBTYPE_KID) kids.push_back(p);
            forcedFirst = hand->forcedFirst;
            forcedSecond = hand->forcedSecond;
        } else {
            KidPlacement kp;
            bool mirrored = false;
            if (picture) {
                b.picture = picture->name;
                b.grid = HandLayouts::ToGrid(level, picture->rows);
                b.plan.rows = b.grid.Rows();
                // The plan's motif did not shape this board, so whether it is mirrored is measured
                // from the picture itself.
                mirrored = BoardMeasure::Of(b.grid).Symmetric();
                for (const Pos& p : b.grid.OccupiedCells()) {
                    if (b.grid.At(p).sub != C::SUBTYPE_KID) continue;
                    GivePartner(b.grid, p, mirrored);
                    kp.kids.push_back(p);
                }
                // Waits until every kid has its partner, because a recoloured neighbour belongs to
                // the group that must be reserved.
                for (const Pos& p : kp.kids)
                    for (const Pos& q : board::ColourGroup(b.grid, p)) kp.reserved.push_back(q);
                kp.gates = KidRoutes::Gates(b.grid, kp.kids, kp.reserved, {}, b.plan.difficulty);
            } else {
                b.grid = Grid(b.plan.rows);
                const Outline outline = Motifs::Draw(b.grid, b.plan.motif, rng);
                mirrored = IsMirrored(b.plan.motif);
                // Islands are cut before painting and can change the number of rows, hence the
                // update below. Kids come after the paint, since KidRoutes judges cells by their
                // colours.
                const auto islands = BoardShaper::CutIslands(b.grid, b.plan.CountOf(Mechanic::Cloud), mirrored, rng);
                b.plan.rows = b.grid.Rows();
                ColourScheme::Paint(b.grid, b.plan.scheme, b.plan.palette, b.plan.weights, b.plan.clusterMin,
                                    b.plan.clusterMax, rng);
                kp = KidRoutes::Place(b.grid, outline, islands, b.plan, rng);
            }
            kids = kp.kids;
            placer.Reserve(kp.reserved);
            placer.SetMirrored(mirrored);
            int gated = 0;
            // Death bubbles beside the way in are a lesson, once: later they
            // keep to the upper board like any other.
            const bool gates = b.plan.gate && *b.plan.gate != Mechanic::Cloud &&
                               (*b.plan.gate != Mechanic::Death || b.plan.introduces == Mechanic::Death);
            if (gates) gated = placer.PlaceGates(*b.plan.gate, kp.gates);
            // Pieces already spent as gates come off the planned count: 6 planned with 4 gated
            // leaves 2, and 8 gated leaves 0 rather than a negative number.
            const auto rest = [&](Mechanic m, int count) { return m == b.plan.gate ? std::max(0, count - gated) : count; };
            // The list is walked twice so that accessories go on after all other features, in
            // whatever order the plan names them.
            for (const auto& [m, count] : b.plan.features)
                if (!FeaturePlacer::IsAccessory(m)) placer.Place(m, rest(m, count));
            for (const auto& [m, count] : b.plan.features)
                if (FeaturePlacer::IsAccessory(m)) placer.PlaceAccessory(m, rest(m, count));
            // A picture is mended last, on the board as it will be played.
            if (picture) Showcase::Harden(b.grid, b.plan.palette, mirrored);
            // Chosen after the last change to the board, because features and mending can alter
            // which bubbles are exposed or paired.
            std::tie(forcedFirst, forcedSecond) = PickForced(b.grid, b.plan);
        }
        last = Problem(b.grid, b.plan, kids, forcedFirst, forcedSecond);
        // Attempts 0 to 39 insist on the planned number of kids; from 40 on a board with fewer is
        // accepted, as long as Problem finds nothing wrong.
        if (last.empty() && !hand && static_cast<int>(kids.size()) < b.plan.kids && attempt < kAttempts / 2 && !picture)
            last = "fewer kids than planned";
        if (!last.empty()) {
            // Another attempt would bring back the same hand-drawn board, so the failure is
            // reported at once.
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
