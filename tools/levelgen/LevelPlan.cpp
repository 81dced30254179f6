#include "LevelPlan.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"
#include "WorldLook.h"
#include "board/BubbleCatalogue.h"

namespace levelgen {

namespace {

constexpr double kSawtooth[10] = {0.10, 0.25, 0.40, 0.50, 0.60, 0.70, 0.80, 0.90, 1.00, 0.30};

std::optional<Mechanic> IntroducedOn(int level) {
    for (const auto& m : AllMechanics())
        if (m.firstLevel == level) return m.mechanic;
    return std::nullopt;
}

bool IsLanternLesson(int level) {
    // Levels whose hints fill lanterns or teach combining them.
    switch (level) {
        case 5: case 7: case 8: case 10: case 15: case 17: case 18: case 20: return true;
        default: return false;
    }
}

std::vector<int> Palette(int level, double difficulty) {
    using C = BubbleCatalogue;
    if (level <= 4) return {C::RED, C::BLUE, C::GREEN};
    std::vector<int> p{C::BLUE, C::RED, C::YELLOW, C::GREEN};
    if (level < kPurpleLevel) return p;
    if (level < kPinkLevel) {
        p.push_back(C::PURPLE);
        return p;
    }
    // From pink's arrival on, hard boards carry all six; the rest five, the
    // first levels of its world always with pink.
    if (level < kPinkLevel + 5 || difficulty > 0.75) {
        if (difficulty > 0.75 || level == kPinkLevel + 2 || level == kPinkLevel + 4) p.push_back(C::PURPLE);
        p.push_back(C::PINK);
    } else {
        p.push_back(level % 2 ? C::PURPLE : C::PINK);
    }
    return p;
}

// The outlines a level can take: the world's own often, the others now
// and then, the ones that are not mirror images least.
Motif PickMotif(const LevelPlan& plan, Rng& rng) {
    const WorldLook& look = WorldLook::Of(plan.world);
    if (plan.introduces) {
        // A lesson wants a way to the kid the player can see at once.
        static const std::vector<Motif> lessons{Motif::Channels, Motif::Baskets, Motif::Frame, Motif::Arch};
        const bool fits = std::find(lessons.begin(), lessons.end(), look.motif) != lessons.end();
        return fits ? look.motif : rng.Pick(lessons);
    }
    if (rng.Chance(0.45)) return look.motif;
    static const std::vector<Motif> library{
        Motif::Block,     Motif::Arch,    Motif::Vee,     Motif::Zigzag,   Motif::Pillars, Motif::Frame,
        Motif::Baskets,   Motif::Bridge,  Motif::Channels, Motif::Diamond, Motif::Hourglass, Motif::Ring,
        Motif::Heart,     Motif::Arch,    Motif::Channels, Motif::Baskets, Motif::Spiral,   Motif::Stairs,
        Motif::Ragged};
    return rng.Pick(library);
}

Scheme PickScheme(const LevelPlan& plan, Rng& rng) {
    if (plan.world == 1 && plan.index <= 6) return rng.Chance(0.5) ? Scheme::Mirrored : Scheme::Bands;
    const double r = rng.Unit();
    if (r < 0.40) return WorldLook::Of(plan.world).scheme;
    if (r < 0.82) {
        static const std::vector<Scheme> structured{Scheme::Bands,    Scheme::Blocks,  Scheme::Rings,
                                                    Scheme::Stripes,  Scheme::Chevrons, Scheme::Mirrored,
                                                    Scheme::Mirrored};
        return rng.Pick(structured);
    }
    return Scheme::Clusters;
}

// How many of a mechanic a board of this size and difficulty gets.
int Amount(const MechanicInfo& m, int rows, double d) {
    if (m.mechanic == Mechanic::Cloud || m.mechanic == Mechanic::LockChain || m.mechanic == Mechanic::Cannon)
        return rows >= 13 && d > 0.5 ? 2 : 1;
    const double cells = rows * 11.5 * 0.75;
    return std::max(1, static_cast<int>(std::lround(m.baseCount * cells / 100.0 * (0.6 + 0.8 * d))));
}

void PickFeatures(LevelPlan& plan, Rng& rng) {
    const int level = plan.level;
    if (plan.introduces) {
        // The level that teaches a mechanic shows it on its own.
        plan.features.push_back({*plan.introduces, Info(*plan.introduces).introCount});
        return;
    }
    std::vector<Mechanic> pool;
    std::vector<Mechanic> ofThisWorld;
    for (const auto& m : AllMechanics()) {
        if (m.firstLevel > level) continue;
        if (WorldOf(m.firstLevel) == plan.world) ofThisWorld.push_back(m.mechanic);
        else for (int w = 0; w < m.weight; ++w) pool.push_back(m.mechanic);
    }
    // The mechanics this world brought come back in most of its levels.
    for (Mechanic m : ofThisWorld)
        if (rng.Chance(0.85)) plan.features.push_back({m, Amount(Info(m), plan.rows, plan.difficulty)});
    int extra = static_cast<int>(plan.difficulty * 2.5) + (plan.world >= 11 ? 1 : 0);
    if (plan.world <= 2) extra = std::min(extra, 1);
    for (int tries = 0; extra > 0 && !pool.empty() && tries < 40; ++tries) {
        const Mechanic m = rng.Pick(pool);
        if (plan.CountOf(m) > 0) continue;
        plan.features.push_back({m, Amount(Info(m), plan.rows, plan.difficulty)});
        --extra;
    }
}

}  // namespace

int LevelPlan::CountOf(Mechanic m) const {
    for (const auto& [mech, count] : features)
        if (mech == m) return count;
    return 0;
}

int LanternFirstLevel(int lantern) {
    constexpr int first[4] = {LanternSchedule::kRed, LanternSchedule::kBlue, LanternSchedule::kGreen,
                              LanternSchedule::kYellow};
    return first[lantern];
}

double Difficulty(int level) {
    const double trend = (WorldOf(level) - 1) / 29.0;
    double d = 0.10 + 0.50 * trend + 0.40 * kSawtooth[IndexInWorld(level) - 1];
    // A new mechanic is taught on an easier board.
    if (IntroducedOn(level) || level == kPurpleLevel || level == kPinkLevel) d -= 0.15;
    return std::clamp(d, 0.0, 1.0);
}

LevelPlan MakePlan(int level, Rng& rng) {
    LevelPlan plan;
    plan.level = level;
    plan.world = WorldOf(level);
    plan.index = IndexInWorld(level);
    plan.introduces = IntroducedOn(level);
    const double d = Difficulty(level);
    plan.difficulty = d;

    const double trend = (plan.world - 1) / 29.0;
    const double saw = kSawtooth[plan.index - 1];
    plan.rows = std::min(21, 7 + 2 * static_cast<int>(5.0 * trend + 2.0 * saw + 0.3));
    plan.palette = Palette(level, d);
    // From the first generated level on there are two kids at least: one
    // alone is too often freed by the first shot.
    plan.kids = std::clamp(1 + static_cast<int>(d * 3.2) + (plan.rows >= 15 ? 1 : 0), level >= 5 ? 2 : 1, 5);
    plan.kidHeight = 0.05 + 0.55 * d;
    plan.clusterMin = d < 0.5 ? 3 : 2;
    plan.clusterMax = 5 - static_cast<int>(std::lround(2.0 * d));
    plan.showcase = plan.index == 10;
    plan.motif = PickMotif(plan, rng);
    plan.scheme = PickScheme(plan, rng);
    const WorldLook& look = WorldLook::Of(plan.world);
    for (int c : plan.palette) plan.weights.push_back(c == look.leanA || c == look.leanB ? 3 : 2);
    plan.gate = plan.introduces ? plan.introduces : look.gate;
    if (plan.gate && Info(*plan.gate).firstLevel > level) plan.gate.reset();
    if (level == kPurpleLevel) plan.kidColour = BubbleCatalogue::PURPLE;
    if (level == kPinkLevel) plan.kidColour = BubbleCatalogue::PINK;

    for (int lantern = 0; lantern < 4; ++lantern) {
        if (level < LanternFirstLevel(lantern)) continue;
        int fill = static_cast<int>(std::lround(20.0 - 12.0 * d)) + rng.Range(-2, 3);
        if (IsLanternLesson(level)) fill = 20;
        plan.fills[static_cast<std::size_t>(lantern)] = std::clamp(fill, 6, 20);
    }
    PickFeatures(plan, rng);
    return plan;
}

}  // namespace levelgen
