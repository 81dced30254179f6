#include "BoardMeasure.h"

#include <algorithm>
#include <map>

namespace levelgen {

namespace {

// Of the cells sorted into classes, the share that carries its class's
// most common colour.
double ClassFit(const std::map<int, std::map<int, int>>& classes) {
    int total = 0;
    int fit = 0;
    for (const auto& [cls, colours] : classes) {
        int most = 0;
        for (const auto& [colour, n] : colours) {
            total += n;
            most = std::max(most, n);
        }
        fit += most;
    }
    return total > 0 ? static_cast<double>(fit) / total : 0.0;
}

// Distance in steps from the nearest cell outside the outline (an empty
// cell or the grid's edge).
std::vector<int> Layers(const Grid& g) {
    const std::size_t n = static_cast<std::size_t>(g.Rows() * Grid::kColumns);
    std::vector<int> layer(n, -1);
    std::vector<Pos> queue;
    const auto idx = [](Pos p) { return static_cast<std::size_t>(p.y * Grid::kColumns + p.x); };
    for (const Pos& p : g.OccupiedCells()) {
        const auto around = g.Neighbours(p);
        const bool edge = around.size() < 6 || std::any_of(around.begin(), around.end(), [&](Pos q) { return g.At(q).Empty(); });
        if (!edge) continue;
        layer[idx(p)] = 0;
        queue.push_back(p);
    }
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (const Pos& q : g.Neighbours(queue[i]))
            if (!g.At(q).Empty() && layer[idx(q)] < 0) {
                layer[idx(q)] = layer[idx(queue[i])] + 1;
                queue.push_back(q);
            }
    return layer;
}

}  // namespace

BoardMeasure BoardMeasure::Of(const Grid& g) {
    BoardMeasure m;
    const std::vector<Pos> cells = g.OccupiedCells();
    if (cells.empty()) return m;
    int mirrored = 0;
    int plain = 0;
    int sameColour = 0;
    std::map<int, std::map<int, int>> rows, rings, columns, rising, falling;
    const std::vector<int> layer = Layers(g);
    for (const Pos& p : cells) {
        const Pos q = Mirror(p);
        if (g.Occupied(q)) ++mirrored;
        const int id = g.At(p).id;
        if (!board::IsPlainColour(id)) continue;
        ++plain;
        if (g.Occupied(q) && g.At(q).id == id) ++sameColour;
        ++rows[p.y][id];
        ++rings[layer[static_cast<std::size_t>(p.y * Grid::kColumns + p.x)]][id];
        // Half-cell columns: a short row's cells sit between a full row's.
        ++columns[2 * p.x + (p.y % 2)][id];
        ++rising[p.x - p.y / 2][id];
        ++falling[p.x + (p.y + 1) / 2][id];
    }
    m.shapeSymmetry = static_cast<double>(mirrored) / static_cast<double>(cells.size());
    if (plain == 0) return m;
    m.mirroredColours = static_cast<double>(sameColour) / plain;
    m.bands = ClassFit(rows);
    m.rings = ClassFit(rings);
    m.columns = ClassFit(columns);
    m.diagonals = std::max(ClassFit(rising), ClassFit(falling));
    return m;
}

double BoardMeasure::SchemeFit() const { return std::max({mirroredColours, bands, rings, columns, diagonals}); }

std::string BoardMeasure::SchemeName() const {
    const double best = SchemeFit();
    if (best < kThreshold) return "";
    if (mirroredColours == best) return "mirrored";
    if (bands == best) return "bands";
    if (rings == best) return "rings";
    if (columns == best) return "columns";
    return "diagonals";
}

std::string BoardMeasure::LayoutKey(const Grid& g) {
    std::string key = std::to_string(g.Rows()) + ":";
    for (const Pos& p : g.OccupiedCells()) {
        const Cell& c = g.At(p);
        key += std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(c.id) + "," + std::to_string(c.sub) + ";";
    }
    return key;
}

}  // namespace levelgen
