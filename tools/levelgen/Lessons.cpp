/*
 * Decides whether a board teaches what its plan introduces. Problem first wants the new colour on
 * at least one kid, then follows each kid's dig path and accepts the board at the first kid whose
 * path runs through or beside a piece of the new mechanic. IsPiece is the single test for such a
 * piece, and reads a cell's id, subtype or data depending on the mechanic.
 */
#include "Lessons.h"

#include <algorithm>

#include "board/BubbleCatalogue.h"

namespace levelgen {

using C = BubbleCatalogue;

bool Lessons::IsPiece(Mechanic m, const Cell& c) {
    const int id = c.id;
    switch (m) {
        case Mechanic::FireBubble: return id == C::ID_FIRE;
        case Mechanic::WaterBubble: return id == C::ID_WATER;
        case Mechanic::VineBubble: return id == C::ID_VINE;
        case Mechanic::SunBubble: return id == C::ID_SUN;
        case Mechanic::Metal: return id == C::ID_METAL;
        case Mechanic::Frozen: return id == C::ID_FROZEN;
        case Mechanic::Spike: return id == C::ID_SPIKE;
        case Mechanic::Bumper: return C::IsABounce(id);
        case Mechanic::Question: return id == C::ID_QUESTION;
        case Mechanic::LockChain: return C::IsLockOrChain(id);
        case Mechanic::Bandit: return c.sub == C::SUBTYPE_BANDIT;
        case Mechanic::Plus: return c.sub == C::SUBTYPE_PLUS;
        case Mechanic::Death: return id == C::ID_DEATH;
        case Mechanic::Cloud: return id == C::ID_CLOUD;
        case Mechanic::Smoke: return C::IsSmoke(id);
        case Mechanic::LanternDrain: return id == C::ID_LANTERN_DRAIN;
        case Mechanic::Gift: return id >= 65 && id <= 68;
        case Mechanic::Cannon: return C::IsCannon(id);
        case Mechanic::Random: return C::isRandomID(id) || C::isRandomID(c.data);
        case Mechanic::LanternFill: return c.sub == C::SUBTYPE_LANTERN_FILL;
        case Mechanic::Count: return false;
    }
    return false;
}

std::string Lessons::Problem(const Grid& g, const LevelPlan& plan, const std::vector<Pos>& kids) {
    // A negative kidColour means the level brings no new colour. With no kids at all none_of is
    // true, so a new colour is then reported as missing.
    if (plan.kidColour >= 0 &&
        std::none_of(kids.begin(), kids.end(), [&](Pos k) { return g.At(k).id == plan.kidColour; }))
        return "the new colour is on no kid";
    if (!plan.introduces) return "";
    const Mechanic m = *plan.introduces;
    const auto piece = [&](Pos p) { return g.InGrid(p) && IsPiece(m, g.At(p)); };
    // A path that just brushes past a piece counts as well as one that digs through it.
    const auto near = [&](Pos p) {
        if (piece(p)) return true;
        for (const Pos& n : g.Neighbours(p))
            if (piece(n)) return true;
        return false;
    };
    for (const Pos& kid : kids) {
        const std::vector<Pos> path = board::DigPath(g, kid);
        if (std::any_of(path.begin(), path.end(), near)) return "";
        if (m == Mechanic::Cloud) {
            // A kid that only the clouds hold: popping one frees it.
            Grid bare = g;
            // Every cloud is cleared at once, so a kid held up by several clouds together passes
            // too. The work is done on a copy because g is still needed for the next kid.
            for (const Pos& p : g.OccupiedCells())
                if (piece(p)) bare.Clear(p);
            const auto loose = board::Unsupported(bare);
            if (std::find(loose.begin(), loose.end(), kid) != loose.end()) return "";
        }
    }
    return "the new piece is off the way to every kid";
}

}  // namespace levelgen
