#include "KidRoutes.h"

#include <algorithm>
#include <cmath>

#include "BoardMeasure.h"
#include "Rng.h"
#include "board/BubbleCatalogue.h"

namespace levelgen {

namespace {

using C = BubbleCatalogue;

bool Has(const std::vector<Pos>& list, Pos p) { return std::find(list.begin(), list.end(), p) != list.end(); }

bool NextToDeath(const Grid& g, Pos p) {
    for (const Pos& n : g.Neighbours(p))
        if (g.At(n).id == C::ID_DEATH) return true;
    return false;
}

class Placer {
public:
    Placer(Grid& g, const LevelPlan& plan, bool mirrored)
        : g_(g), plan_(plan), mirrored_(mirrored), open_(board::OpenRegion(g)) {}

    // A kid sits behind something: not where a shot reaches it at once.
    bool Hidden(Pos p) const { return !board::Exposed(g_, open_, p); }

    bool CanHold(Pos p) const {
        if (!g_.InGrid(p) || p.y == g_.TopRow()) return false;
        const Cell& c = g_.At(p);
        if (!board::IsPlainColour(c.id) || c.sub != 0 || Has(out.reserved, p)) return false;
        if (NextToDeath(g_, p) || !board::Diggable(g_, p) || !Hidden(p)) return false;
        for (const Pos& k : out.kids)
            if (std::abs(k.x - p.x) + std::abs(k.y - p.y) < 3) return false;
        return true;
    }

    // A kid at p (and its mirror image where it has one), with partners.
    int Put(Pos p, int room) {
        if (!CanHold(p)) return 0;
        const Pos twin = BoardMeasure::Mirror(p);
        const bool pair = mirrored_ && !(twin == p) && room >= 2 && CanHold(twin) &&
                          std::abs(twin.x - p.x) + std::abs(twin.y - p.y) >= 3;
        // A mirrored board keeps an odd kid on its middle line.
        if (mirrored_ && !(twin == p) && !pair && room % 2 == 0) return 0;
        const std::optional<Pos> partner = Partner(p);
        if (!partner) return 0;
        std::optional<Pos> twinPartner;
        if (pair) {
            twinPartner = BoardMeasure::Mirror(*partner);
            if (!g_.InGrid(*twinPartner) || !board::IsPlainColour(g_.At(*twinPartner).id) ||
                g_.At(*twinPartner).sub != 0 || !Hidden(*twinPartner))
                return 0;
        }
        std::vector<Pos> group{p, *partner};
        if (pair) group.insert(group.end(), {twin, *twinPartner});
        const int colour = ColourFor(group);
        Seat(p, *partner, colour);
        if (pair) {
            Seat(twin, *twinPartner, colour);
            return 2;
        }
        return 1;
    }

    KidPlacement out;

private:
    // A neighbour to stand with the kid, hidden too: beside it or below it
    // (the way a shot comes) by preference.
    std::optional<Pos> Partner(Pos p) const {
        std::optional<Pos> best;
        int bestRank = -1;
        for (const Pos& n : g_.Neighbours(p)) {
            const Cell& c = g_.At(n);
            if (!board::IsPlainColour(c.id) || c.sub != 0 || Has(out.reserved, n) || !Hidden(n)) continue;
            const int rank = (c.id == g_.At(p).id ? 4 : 0) + (n.y < p.y ? 2 : n.y == p.y ? 1 : 0);
            if (rank > bestRank) {
                bestRank = rank;
                best = n;
            }
        }
        return best;
    }

    // The kid's pair stands out in a colour none of its neighbours has, so
    // it bursts only when a shot gets to it; the level's new colour when it
    // brings one.
    int ColourFor(const std::vector<Pos>& group) const {
        if (plan_.kidColour >= 0) return plan_.kidColour;
        std::vector<int> around;
        for (const Pos& p : group)
            for (const Pos& n : g_.Neighbours(p))
                if (!Has(group, n)) around.push_back(g_.At(n).id);
        const int own = g_.At(group.front()).id;
        if (!Has(around, own)) return own;
        for (int c : plan_.palette)
            if (!Has(around, c)) return c;
        return own;
    }

    static bool Has(const std::vector<int>& v, int c) { return std::find(v.begin(), v.end(), c) != v.end(); }
    static bool Has(const std::vector<Pos>& v, Pos p) { return std::find(v.begin(), v.end(), p) != v.end(); }

    void Seat(Pos kid, Pos partner, int colour) {
        g_.At(kid).id = colour;
        g_.At(kid).sub = C::SUBTYPE_KID;
        g_.At(partner).id = colour;
        out.kids.push_back(kid);
        out.reserved.push_back(kid);
        out.reserved.push_back(partner);
    }

    Grid& g_;
    const LevelPlan& plan_;
    bool mirrored_;
    std::vector<char> open_;
};

}  // namespace

KidPlacement KidRoutes::Place(Grid& g, const Outline& outline, const std::vector<Island>& islands, const LevelPlan& plan,
                              Rng& rng) {
    const bool mirrored = IsMirrored(plan.motif);
    Placer placer(g, plan, mirrored);
    std::vector<Pos> order;
    // On a cloud level the kids ride the islands: popping the cloud frees them.
    for (const Island& isl : islands)
        for (int y = isl.bottom; y < isl.top; ++y)
            for (int x = isl.left; x <= isl.right; ++x) order.push_back({x, y});
    for (const Pos& p : outline.nests) order.push_back(p);
    // Then the cells whose dig costs about what the level asks, nearest the
    // asked height first.
    const double burial = 0.5 + 5.0 * plan.difficulty;
    const int wanted = static_cast<int>((0.05 + 0.55 * plan.difficulty) * g.TopRow() + 0.5);
    std::vector<std::pair<double, Pos>> ranked;
    for (const Pos& p : g.OccupiedCells()) {
        if (!board::IsPlainColour(g.At(p).id) || p.y == g.TopRow()) continue;
        const double score = std::abs(board::DigCost(g, {p}) - burial) * 10.0 + std::abs(p.y - wanted) + rng.Range(0, 8);
        ranked.push_back({score, p});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [score, p] : ranked) order.push_back(p);

    int left = plan.kids;
    for (const Pos& p : order) {
        if (left <= 0) break;
        left -= placer.Put(p, left);
    }

    placer.out.gates = Gates(g, placer.out.kids, placer.out.reserved, outline.route, plan.difficulty);
    return placer.out;
}

std::vector<Pos> KidRoutes::Gates(const Grid& g, const std::vector<Pos>& kids, const std::vector<Pos>& reserved,
                                  const std::vector<Pos>& route, double difficulty) {
    std::vector<Pos> gates;
    const auto open = [&](Pos p) {
        return g.Occupied(p) && board::IsPlainColour(g.At(p).id) && g.At(p).sub == 0 && !Has(reserved, p) &&
               !Has(gates, p);
    };
    const int depth = difficulty > 0.55 ? 2 : 1;
    for (const Pos& kid : kids) {
        const std::vector<Pos> path = board::DigPath(g, kid);
        int taken = 0;
        for (std::size_t i = path.size(); i-- > 0 && taken < depth;) {
            if (path[i] == kid || !open(path[i])) continue;
            gates.push_back(path[i]);
            ++taken;
        }
    }
    // A string that holds a basket is a way in too.
    for (const Pos& p : route)
        if (p.y % 2 == 1 && open(p) && gates.size() < kids.size() * 3) gates.push_back(p);
    return gates;
}

}  // namespace levelgen
