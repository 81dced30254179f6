#include "FeaturePlacer.h"

#include <algorithm>

#include "BoardMeasure.h"
#include "Rng.h"
#include "board/BubbleCatalogue.h"

namespace levelgen {

using C = BubbleCatalogue;

bool FeaturePlacer::Free(Pos p) const {
    if (!g_.InGrid(p)) return false;
    const Cell& c = g_.At(p);
    return board::IsPlainColour(c.id) && c.sub == 0 &&
           std::find(reserved_.begin(), reserved_.end(), p) == reserved_.end();
}

std::vector<Pos> FeaturePlacer::PlainCells(int low, int high) {
    std::vector<Pos> out;
    for (const Pos& p : g_.AllCells())
        if (p.y >= low && p.y <= high && Free(p)) out.push_back(p);
    rng_.Shuffle(out);
    return out;
}

int FeaturePlacer::PutSingle(Pos p, int id) {
    if (!Free(p)) return 0;
    g_.At(p) = Cell{id, 0, -1};
    const Pos twin = BoardMeasure::Mirror(p);
    if (!mirrored_ || twin == p || !Free(twin)) return 1;
    g_.At(twin) = Cell{id, 0, -1};
    return 2;
}

int FeaturePlacer::SingleKind(Mechanic m) {
    static const std::vector<int> bumpers{22, 29, 30, 23, 33, 34, 41, 42, 43};
    static const std::vector<int> smoke{72, 73, 76, 77};
    switch (m) {
        case Mechanic::FireBubble: return C::ID_FIRE;
        case Mechanic::WaterBubble: return C::ID_WATER;
        case Mechanic::VineBubble: return C::ID_VINE;
        case Mechanic::SunBubble: return C::ID_SUN;
        case Mechanic::Metal: return C::ID_METAL;
        case Mechanic::Frozen: return C::ID_FROZEN;
        case Mechanic::Spike: return C::ID_SPIKE;
        case Mechanic::Bumper: return rng_.Pick(bumpers);
        case Mechanic::Question: return C::ID_QUESTION;
        case Mechanic::Death: return C::ID_DEATH;
        case Mechanic::Smoke: return rng_.Pick(smoke);
        case Mechanic::LanternDrain: return C::ID_LANTERN_DRAIN;
        default: return -1;
    }
}

int FeaturePlacer::PlaceGates(Mechanic m, const std::vector<Pos>& gates) {
    int placed = 0;
    // Pieces that wall a kid in, or end the level when touched, stand
    // beside the way in rather than on it.
    const bool beside = m == Mechanic::Spike || m == Mechanic::Death || m == Mechanic::Bumper ||
                        m == Mechanic::LanternDrain || m == Mechanic::Cannon || m == Mechanic::Metal;
    const auto nearKid = [&](Pos p) {
        for (const Pos& n : g_.Neighbours(p))
            if (g_.At(n).sub == C::SUBTYPE_KID) return true;
        return false;
    };
    for (const Pos& gate : gates) {
        std::vector<Pos> spots{gate};
        if (beside) {
            spots.clear();
            for (const Pos& n : g_.Neighbours(gate))
                if (n.y == gate.y && std::find(gates.begin(), gates.end(), n) == gates.end()) spots.push_back(n);
        }
        for (const Pos& p : spots) {
            if (!Free(p) || p.y == g_.TopRow()) continue;
            if (m == Mechanic::Death && (nearKid(p) || p.y < g_.TopRow() / 3)) continue;
            if (FeaturePlacer::IsAccessory(m)) {
                if (m == Mechanic::LanternFill) {
                    const int id = g_.At(p).id;
                    const int lantern = id == C::RED ? 0 : id == C::BLUE ? 1 : id == C::GREEN ? 2 : id == C::YELLOW ? 3 : -1;
                    if (lantern < 0 || plan_.fills[static_cast<std::size_t>(lantern)] == 0) continue;
                }
                g_.At(p).sub = m == Mechanic::Bandit ? C::SUBTYPE_BANDIT : m == Mechanic::Plus ? C::SUBTYPE_PLUS
                                                                                                 : C::SUBTYPE_LANTERN_FILL;
                ++placed;
            } else if (m == Mechanic::LockChain) {
                if (TryChainAt(p)) ++placed;
            } else if (m == Mechanic::Gift) {
                PlaceGifts(0);
                int kind = -1;
                for (int k = 0; k < 4 && kind < 0; ++k)
                    if (!settings_.gifts[static_cast<std::size_t>(k)].empty()) kind = 65 + k;
                if (kind > 0) placed += PutSingle(p, kind);
            } else if (m == Mechanic::Random) {
                PlaceRandom(0);
                for (std::size_t s = 0; s < settings_.randomPools.size(); ++s)
                    if (!settings_.randomPools[s].empty()) {
                        placed += PutSingle(p, C::RandomRange[s]);
                        break;
                    }
            } else if (m == Mechanic::Cannon) {
                placed += PlaceCannonAt(p) ? 1 : 0;
            } else if (const int id = SingleKind(m); id >= 0) {
                placed += PutSingle(p, id);
            }
            if (beside) break;
        }
    }
    return placed;
}

bool FeaturePlacer::NextTo(Pos p, int id) const {
    for (const Pos& n : g_.Neighbours(p))
        if (g_.At(n).id == id) return true;
    return false;
}

std::vector<int> FeaturePlacer::SomeColours(int count) {
    std::vector<int> all = plan_.palette;
    rng_.Shuffle(all);
    all.resize(static_cast<std::size_t>(std::min<int>(count, static_cast<int>(all.size()))));
    // Kept in palette order, so the flags read the same way in every file.
    std::vector<int> out;
    for (int c : plan_.palette)
        if (std::find(all.begin(), all.end(), c) != all.end()) out.push_back(c);
    return out;
}

void FeaturePlacer::PlaceSingles(int id, int count, int low, int high, bool apart) {
    for (const Pos& p : PlainCells(low, high)) {
        if (count <= 0) return;
        if (apart && NextTo(p, id)) continue;
        count -= PutSingle(p, id);
    }
}

void FeaturePlacer::Place(Mechanic m, int count) {
    const int top = g_.TopRow();
    switch (m) {
        case Mechanic::FireBubble: PlaceSingles(C::ID_FIRE, count, 1, top - 1, true); break;
        case Mechanic::WaterBubble: PlaceSingles(C::ID_WATER, count, 1, top - 1, true); break;
        case Mechanic::VineBubble: PlaceSingles(C::ID_VINE, count, 0, top / 2, true); break;
        case Mechanic::SunBubble: PlaceSingles(C::ID_SUN, count, 1, top - 1, true); break;
        case Mechanic::Metal: PlaceMetal(count); break;
        case Mechanic::Frozen: PlaceFrozen(count); break;
        case Mechanic::Spike: PlaceSingles(C::ID_SPIKE, count, 1, top - 1, true); break;
        case Mechanic::Bumper: PlaceBumpers(count); break;
        case Mechanic::Question: PlaceSingles(C::ID_QUESTION, count, 0, top - 1, true); break;
        case Mechanic::LockChain: PlaceChains(count); break;
        // Death bubbles sit high up, out of the way of a careless first shot.
        case Mechanic::Death: PlaceSingles(C::ID_DEATH, count, top / 2, top - 1, true); break;
        case Mechanic::Cloud: break;  // clouds come with the outline
        case Mechanic::Smoke: PlaceSmoke(count); break;
        case Mechanic::LanternDrain: PlaceSingles(C::ID_LANTERN_DRAIN, count, 0, top / 2, true); break;
        case Mechanic::Gift: PlaceGifts(count); break;
        case Mechanic::Cannon: PlaceCannons(count); break;
        case Mechanic::Random: PlaceRandom(count); break;
        case Mechanic::Bandit:
        case Mechanic::Plus:
        case Mechanic::LanternFill:
        case Mechanic::Count: break;
    }
}

void FeaturePlacer::PlaceAccessory(Mechanic m, int count) {
    const int sub = m == Mechanic::Bandit ? C::SUBTYPE_BANDIT : m == Mechanic::Plus ? C::SUBTYPE_PLUS
                                                                                   : C::SUBTYPE_LANTERN_FILL;
    for (const Pos& p : PlainCells(0, g_.TopRow())) {
        if (count <= 0) return;
        Cell& c = g_.At(p);
        // A lantern fill only on a colour whose lantern the level shows.
        if (m == Mechanic::LanternFill) {
            const int lantern = c.id == C::RED ? 0 : c.id == C::BLUE ? 1 : c.id == C::GREEN ? 2
                              : c.id == C::YELLOW ? 3 : -1;
            if (lantern < 0 || plan_.fills[static_cast<std::size_t>(lantern)] == 0) continue;
        }
        c.sub = sub;
        --count;
    }
}

void FeaturePlacer::PlaceMetal(int count) {
    for (const Pos& p : PlainCells(1, g_.TopRow() - 1)) {
        if (count <= 0) return;
        if (g_.At(p).id == C::ID_METAL) continue;
        count -= PutSingle(p, C::ID_METAL);
        // Metal comes in short bars.
        for (const Pos& n : g_.Neighbours(p)) {
            if (count <= 0 || n.y == g_.TopRow() || n.y == 0 || !rng_.Chance(0.25)) continue;
            if (!Free(n)) continue;
            count -= PutSingle(n, C::ID_METAL);
        }
    }
}

void FeaturePlacer::PlaceFrozen(int count) {
    for (const Pos& p : PlainCells(0, g_.TopRow() - 1)) {
        if (count <= 0) return;
        if (!Free(p)) continue;
        count -= PutSingle(p, C::ID_FROZEN);
        for (const Pos& n : g_.Neighbours(p)) {
            if (count <= 0 || !rng_.Chance(0.35) || n.y == g_.TopRow()) continue;
            if (!Free(n)) continue;
            count -= PutSingle(n, C::ID_FROZEN);
        }
    }
}

void FeaturePlacer::PlaceBumpers(int count) {
    static const std::vector<int> kinds{22, 29, 30, 23, 33, 34, 41, 42, 43};
    for (const Pos& p : PlainCells(1, g_.TopRow() / 2 + 1)) {
        if (count <= 0) return;
        bool crowded = false;
        for (const Pos& n : g_.Neighbours(p)) crowded = crowded || C::IsABounce(g_.At(n).id);
        if (crowded) continue;
        count -= PutSingle(p, rng_.Pick(kinds));
    }
}

void FeaturePlacer::PlaceRandom(int count) {
    // The pools are drawn once a level.
    std::vector<int> slots;
    for (std::size_t i = 0; i < settings_.randomPools.size(); ++i)
        if (!settings_.randomPools[i].empty()) slots.push_back(static_cast<int>(i));
    if (slots.empty()) {
        const int ids = std::min(3, 1 + std::max(count, 4) / 4);
        slots.resize(C::RandomRange.size());
        for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = static_cast<int>(i);
        rng_.Shuffle(slots);
        slots.resize(static_cast<std::size_t>(ids));
        std::sort(slots.begin(), slots.end());
        for (int s : slots) settings_.randomPools[static_cast<std::size_t>(s)] = SomeColours(rng_.Range(2, 4));
    }
    const int ids = static_cast<int>(slots.size());
    int n = 0;
    for (const Pos& p : PlainCells(0, g_.TopRow())) {
        if (n >= count) return;
        const int slot = slots[static_cast<std::size_t>(n % ids)];
        n += PutSingle(p, C::RandomRange[static_cast<std::size_t>(slot)]);
    }
}

void FeaturePlacer::PlaceSmoke(int count) {
    static const std::vector<int> kinds{72, 73, 76, 77};
    for (const Pos& p : PlainCells(0, g_.TopRow() - 1)) {
        if (count <= 0) return;
        count -= PutSingle(p, rng_.Pick(kinds));
    }
}

void FeaturePlacer::PlaceGifts(int count) {
    // 65 colours, 66 powers, 67 bonuses, 68 a bit of everything; the tables
    // are drawn once a level.
    std::vector<int> ids;
    for (int id = 65; id <= 68; ++id)
        if (!settings_.gifts[static_cast<std::size_t>(id - 65)].empty()) ids.push_back(id);
    if (ids.empty()) {
        const int kinds = rng_.Range(1, 3);
        ids = {65, 66, 67, 68};
        rng_.Shuffle(ids);
        ids.resize(static_cast<std::size_t>(kinds));
        std::sort(ids.begin(), ids.end());
    }
    const int kinds = static_cast<int>(ids.size());
    const bool plus = plan_.level >= Info(Mechanic::Plus).firstLevel;
    const bool fill = plan_.level >= Info(Mechanic::LanternFill).firstLevel;
    for (int id : ids) {
        auto& table = settings_.gifts[static_cast<std::size_t>(id - 65)];
        if (!table.empty()) continue;
        if (id == 65 || id == 68)
            for (int c : plan_.palette) table.push_back({0, c});
        if (id == 66 || id == 68)
            for (int power = C::ID_FIRE; power <= C::ID_SUN; ++power) table.push_back({power, -1});
        if (id == 67 || id == 68) {
            if (plus) table.push_back({C::SUBTYPE_PLUS, C::RED});
            if (fill) table.push_back({C::SUBTYPE_LANTERN_FILL, C::BLUE});
            if (table.empty() || id == 67) table.push_back({C::ID_FIRE, -1});
        }
    }
    int n = 0;
    for (const Pos& p : PlainCells(0, g_.TopRow() - 1)) {
        if (n >= count) return;
        if (NextTo(p, 65) || NextTo(p, 66) || NextTo(p, 67) || NextTo(p, 68)) continue;
        n += PutSingle(p, ids[static_cast<std::size_t>(n % kinds)]);
    }
}

void FeaturePlacer::PlaceCannons(int count) {
    for (const Pos& p : PlainCells(1, g_.TopRow() - 2)) {
        if (count <= 0) return;
        if (!PlaceCannonAt(p)) return;
        --count;
    }
}

bool FeaturePlacer::PlaceCannonAt(Pos p) {
    if (!Free(p)) return false;
    std::vector<int> free;
    for (int k = 0; k < 6; ++k)
        if (!settings_.cannons[static_cast<std::size_t>(k)].used) free.push_back(k);
    if (free.empty()) return false;
    const int k = rng_.Pick(free);
    auto& cannon = settings_.cannons[static_cast<std::size_t>(k)];
    cannon.used = true;
    cannon.range = rng_.Range(3, 6);
    cannon.freq = std::clamp(4 - static_cast<int>(2.0 * plan_.difficulty + 0.5), 2, 4);
    cannon.colours = SomeColours(rng_.Range(2, 4));
    g_.At(p) = Cell{C::ID_FIRST_CANNON + k, 0, -1};
    return true;
}

void FeaturePlacer::PlaceChains(int count) {
    for (int n = 0; n < count; ++n)
        for (int tries = 0; tries < 60; ++tries)
            if (TryChain()) break;
}

// A lock in the middle, link pieces both ways along its axis and an end
// piece at each end: what a bursting lock's two walkers collect.
bool FeaturePlacer::TryChain() {
    const std::vector<Pos> starts = PlainCells(2, g_.TopRow() - 2);
    return !starts.empty() && TryChainAt(starts.front());
}

bool FeaturePlacer::TryChainAt(Pos at) {
    if (!Free(at) || at.y < 1 || at.y >= g_.TopRow()) return false;
    const int lock = rng_.Range(1, 4);  // 1 flat, 2 rising (+60°), 3 falling (-60°)
    const int style = rng_.Range(0, 3);

    struct Side {
        Pos (*step)(Pos);
        int endPiece;
    };
    Side a{};
    Side b{};
    if (lock == 1) {
        a = {[](Pos p) { return Pos{p.x - 1, p.y}; }, 35};
        b = {[](Pos p) { return Pos{p.x + 1, p.y}; }, 38};
    } else if (lock == 2) {
        a = {&Grid::LowerLeft, 37};
        b = {&Grid::UpperRight, 40};
    } else {
        a = {&Grid::UpperLeft, 36};
        b = {&Grid::LowerRight, 39};
    }
    const int link = lock == 1 ? 16 : lock == 3 ? 17 : 18;

    std::vector<std::pair<Pos, int>> pieces;
    for (const Side& side : {a, b}) {
        const int length = rng_.Range(1, 4);
        Pos p = at;
        for (int i = 0; i < length; ++i) {
            p = side.step(p);
            if (!Free(p)) return false;
            pieces.push_back({p, i + 1 == length ? side.endPiece : link});
        }
        // Past the end piece the walker must find nothing it would take.
        const Pos beyond = side.step(p);
        if (g_.InGrid(beyond) && C::IsChain(g_.At(beyond).id)) return false;
    }
    // The lock bursts with a group of its colour: give it neighbours of it.
    const int colour = rng_.Pick(plan_.palette);
    std::vector<Pos> partners;
    for (const Pos& n : g_.Neighbours(at)) {
        const bool inChain = std::any_of(pieces.begin(), pieces.end(), [&](const auto& pc) { return pc.first == n; });
        if (!inChain && Free(n)) partners.push_back(n);
    }
    if (partners.empty()) return false;

    constexpr int lockBase[3] = {19, 44, 47};
    const int lockID = lockBase[style] + (lock == 1 ? 0 : lock == 3 ? 1 : 2);
    g_.At(at) = Cell{lockID, 0, colour};
    for (const auto& [p, id] : pieces) g_.At(p) = Cell{id, 0, rng_.Pick(plan_.palette)};
    for (std::size_t i = 0; i < partners.size() && i < 2; ++i) g_.At(partners[i]).id = colour;
    return true;
}

}  // namespace levelgen
