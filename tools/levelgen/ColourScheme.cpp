#include "ColourScheme.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "BoardMeasure.h"
#include "BoardShaper.h"
#include "Motifs.h"
#include "Rng.h"

namespace levelgen {

namespace {

std::size_t Idx(Pos p) { return static_cast<std::size_t>(p.y * Grid::kColumns + p.x); }

// A palette index drawn by weight, other than `avoid` where that leaves a choice.
std::size_t Draw(const std::vector<int>& weights, const std::vector<char>& banned, Rng& rng) {
    int total = 0;
    for (std::size_t k = 0; k < weights.size(); ++k)
        if (!banned[k]) total += weights[k];
    if (total <= 0) return static_cast<std::size_t>(rng.Range(0, static_cast<int>(weights.size())));
    int r = rng.Range(0, total);
    for (std::size_t k = 0; k < weights.size(); ++k) {
        if (banned[k]) continue;
        if (r < weights[k]) return k;
        r -= weights[k];
    }
    return 0;
}

// Colours for classes met in order: each differs from the one before.
void PaintClasses(Grid& g, const std::vector<int>& palette, const std::vector<int>& weights,
                  const std::map<Pos, int>& classOf, Rng& rng) {
    std::map<int, int> colourOf;
    std::size_t previous = palette.size();
    for (const auto& [p, cls] : classOf) (void)p, colourOf[cls] = -1;
    for (auto& [cls, colour] : colourOf) {
        std::vector<char> banned(palette.size(), 0);
        if (previous < palette.size()) banned[previous] = 1;
        previous = Draw(weights, banned, rng);
        colour = palette[previous];
    }
    for (const auto& [p, cls] : classOf) g.At(p).id = colourOf[cls];
}

// Distance of every outline cell from the outside.
std::map<Pos, int> Layers(const Grid& g) {
    std::map<Pos, int> layer;
    std::vector<Pos> queue;
    for (const Pos& p : g.OccupiedCells()) {
        const auto around = g.Neighbours(p);
        if (around.size() == 6 && std::none_of(around.begin(), around.end(), [&](Pos q) { return g.At(q).Empty(); }))
            continue;
        layer[p] = 0;
        queue.push_back(p);
    }
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (const Pos& q : g.Neighbours(queue[i]))
            if (!g.At(q).Empty() && !layer.count(q)) {
                layer[q] = layer[queue[i]] + 1;
                queue.push_back(q);
            }
    return layer;
}

// Clusters grown over the cells `mine`, then coloured so that touching
// clusters differ; `copy` gives each cell a twin that takes its colour.
void PaintClusters(Grid& g, const std::vector<Pos>& mine, const std::map<Pos, Pos>& twin, const std::vector<int>& palette,
                   const std::vector<int>& weights, int minSize, int maxSize, Rng& rng) {
    std::vector<int> cluster(static_cast<std::size_t>(g.Rows() * Grid::kColumns), -1);
    std::vector<char> isMine(cluster.size(), 0);
    for (const Pos& p : mine) isMine[Idx(p)] = 1;
    std::vector<Pos> order = mine;
    rng.Shuffle(order);
    std::vector<std::vector<Pos>> clusters;
    for (const Pos& seed : order) {
        if (cluster[Idx(seed)] >= 0) continue;
        const int id = static_cast<int>(clusters.size());
        const int size = rng.Range(minSize, maxSize + 1);
        std::vector<Pos> members{seed};
        std::vector<Pos> frontier{seed};
        cluster[Idx(seed)] = id;
        while (static_cast<int>(members.size()) < size && !frontier.empty()) {
            const std::size_t fi = static_cast<std::size_t>(rng.Range(0, static_cast<int>(frontier.size())));
            std::vector<Pos> free;
            for (const Pos& n : g.Neighbours(frontier[fi]))
                if (isMine[Idx(n)] && cluster[Idx(n)] < 0) free.push_back(n);
            if (free.empty()) {
                frontier.erase(frontier.begin() + static_cast<std::ptrdiff_t>(fi));
                continue;
            }
            const Pos next = rng.Pick(free);
            cluster[Idx(next)] = id;
            members.push_back(next);
            frontier.push_back(next);
        }
        clusters.push_back(std::move(members));
    }
    // A lone cell joins a neighbouring cluster: singles make no matches.
    for (auto& c : clusters) {
        if (c.size() != 1) continue;
        for (const Pos& n : g.Neighbours(c[0])) {
            const int other = cluster[Idx(n)];
            if (other < 0 || clusters[static_cast<std::size_t>(other)].size() < 2) continue;
            clusters[static_cast<std::size_t>(other)].push_back(c[0]);
            cluster[Idx(c[0])] = other;
            c.clear();
            break;
        }
    }
    for (const auto& c : clusters) {
        if (c.empty()) continue;
        std::vector<Pos> cells = c;
        for (const Pos& p : c)
            if (const auto t = twin.find(p); t != twin.end()) cells.push_back(t->second);
        std::vector<char> banned(palette.size(), 0);
        for (const Pos& p : cells)
            for (const Pos& n : g.Neighbours(p))
                for (std::size_t k = 0; k < palette.size(); ++k)
                    if (g.At(n).id == palette[k]) banned[k] = 1;
        if (std::all_of(banned.begin(), banned.end(), [](char b) { return b != 0; })) banned.assign(palette.size(), 0);
        const int colour = palette[Draw(weights, banned, rng)];
        for (const Pos& p : cells) g.At(p).id = colour;
    }
}

}  // namespace

std::string_view SchemeName(Scheme s) {
    static constexpr std::string_view names[] = {"bands", "blocks", "rings", "stripes", "chevrons", "mirrored", "clusters"};
    return names[static_cast<std::size_t>(s)];
}

void ColourScheme::Paint(Grid& g, Scheme s, const std::vector<int>& palette, const std::vector<int>& weights, int minSize,
                         int maxSize, Rng& rng) {
    std::vector<Pos> cells;
    for (const Pos& p : g.AllCells())
        if (g.At(p).id == BoardShaper::kUncoloured) cells.push_back(p);
    if (cells.empty() || palette.empty()) return;
    std::map<Pos, int> classOf;
    switch (s) {
        case Scheme::Bands: {
            const int depth = rng.Range(1, 3);
            for (const Pos& p : cells) classOf[p] = Motifs::Down(g, p) / depth;
            break;
        }
        case Scheme::Blocks: {
            const int depth = rng.Range(1, 3);
            const double width = 1.5 + rng.Range(0, 3);
            for (const Pos& p : cells)
                classOf[p] = (Motifs::Down(g, p) / depth) * 16 + static_cast<int>(Motifs::Across(p) / width);
            break;
        }
        case Scheme::Rings: {
            const std::map<Pos, int> layer = Layers(g);
            for (const Pos& p : cells) classOf[p] = layer.count(p) ? layer.at(p) : 0;
            break;
        }
        case Scheme::Stripes: {
            const double width = 1.0 + 0.5 * rng.Range(0, 3);
            for (const Pos& p : cells) classOf[p] = static_cast<int>(Motifs::Across(p) / width);
            break;
        }
        case Scheme::Chevrons: {
            const double width = 1.5 + 0.5 * rng.Range(0, 2);
            const double slope = rng.Chance(0.5) ? 0.6 : -0.6;
            for (const Pos& p : cells)
                classOf[p] = static_cast<int>(std::floor((Motifs::Across(p) + slope * Motifs::Down(g, p) + 20.0) / width));
            break;
        }
        case Scheme::Mirrored:
        case Scheme::Clusters:
        case Scheme::Count: {
            std::vector<Pos> mine;
            std::map<Pos, Pos> twin;
            for (const Pos& p : cells) {
                const Pos q = BoardMeasure::Mirror(p);
                const bool twinned = s == Scheme::Mirrored && g.InGrid(q) && g.At(q).id == BoardShaper::kUncoloured;
                if (twinned && Motifs::Signed(p) > 0) continue;
                mine.push_back(p);
                if (twinned && !(q == p)) twin[p] = q;
            }
            PaintClusters(g, mine, twin, palette, weights, minSize, maxSize, rng);
            return;
        }
    }
    PaintClasses(g, palette, weights, classOf, rng);
}

}  // namespace levelgen
