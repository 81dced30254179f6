/*
 * Reads hand-drawn pictures from a text file and recolours a finished board until one shot no
 * longer wins it. Load turns the file into Picture values and For picks the one for a world;
 * neither touches a Grid. Harden works separately, changing the grid in place: each round asks
 * board::OneShotWin for a winning shot, ranks the bubbles that shot would burst and repaints one
 * of them, with its mirror image where the picture is mirrored.
 */
#include "Showcase.h"

#include <algorithm>

#include "BoardMeasure.h"
#include "board/BubbleCatalogue.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace levelgen {

// cur holds the picture being read: a "picture" line opens it, "end" moves it to the result, and
// any other line in between is a row. A second "picture" before "end", or a row outside, is an
// error.
std::vector<Picture> Showcase::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the pictures");
    std::vector<Picture> out;
    std::optional<Picture> cur;
    std::string line;
    const auto fail = [&](int n, const std::string& why) {
        throw std::runtime_error(file.string() + ":" + std::to_string(n) + ": " + why);
    };
    for (int n = 1; std::getline(in, line); ++n) {
        // Blank lines and lines with # in the first column are skipped, even between rows, but
        // still counted in n so that errors name the right line.
        if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "picture") {
            if (cur) fail(n, "a picture without its end");
            Picture p;
            if (!(words >> p.world) || p.world < 1) fail(n, "a picture needs its world");
            // The rest of the line is the name, so it may contain spaces.
            std::getline(words >> std::ws, p.name);
            cur = p;
        } else if (first == "end") {
            if (!cur || cur->rows.empty()) fail(n, "an end without a picture");
            out.push_back(*cur);
            cur.reset();
        } else {
            if (!cur) fail(n, "a row outside a picture");
            std::string row = first;
            // Words are joined without their gaps: "R R G" becomes "RRG", so spaces in a row are
            // only for looks.
            for (std::string w; words >> w;) row += w;
            cur->rows.push_back(row);
        }
    }
    if (cur) throw std::runtime_error(file.string() + ": the last picture has no end");
    return out;
}

// The first picture wins when two name the same world.
std::optional<Picture> Showcase::For(int world, const std::vector<Picture>& pictures) {
    for (const Picture& p : pictures)
        if (p.world == world) return p;
    return std::nullopt;
}

void Showcase::Harden(Grid& g, const std::vector<int>& palette, bool mirrored) {
    constexpr int kRounds = 80;
    for (int round = 0; round < kRounds; ++round) {
        const auto win = board::OneShotWin(g, palette, true);
        if (!win) return;
        // The group the winning shot joins, on the board as it stands.
        std::vector<Pos> group;
        // Several neighbours of the landing cell can belong to one group, so each cell is added
        // once.
        for (const Pos& n : g.Neighbours(win->landing))
            if (g.At(n).id == win->colour)
                for (const Pos& q : board::ColourGroup(g, n))
                    if (std::find(group.begin(), group.end(), q) == group.end()) group.push_back(q);
        // Below the board's lowest row the landing's neighbours are row 0.
        if (group.empty())
            for (const Pos& p : g.OccupiedCells())
                if (p.y == 0 && g.At(p).id == win->colour)
                    for (const Pos& q : board::ColourGroup(g, p))
                        if (std::find(group.begin(), group.end(), q) == group.end()) group.push_back(q);
        // The bubbles of the group with the most neighbours of its colour,
        // highest first: where a dash splits it best.
        const auto keepsKid = [&](Pos p) {
            // True for a kid and for a bubble touching a kid of its own colour. Harden leaves both
            // alone, and on a mirrored picture also a bubble whose twin is one, since paint would
            // recolour the twin too.
            for (const Pos& n : g.Neighbours(p))
                if (g.At(n).sub == BubbleCatalogue::SUBTYPE_KID && g.At(n).id == g.At(p).id) return true;
            return g.At(p).sub == BubbleCatalogue::SUBTYPE_KID;
        };
        std::vector<std::pair<int, Pos>> ranked;
        for (const Pos& p : group) {
            if (!board::IsPlainColour(g.At(p).id) || keepsKid(p) || (mirrored && keepsKid(BoardMeasure::Mirror(p))))
                continue;
            int same = 0;
            for (const Pos& n : g.Neighbours(p)) same += g.At(n).id == win->colour;
            // Negated so that the ascending sort puts the best first: 4 like neighbours in row 7
            // give -407, ahead of 4 in row 3 (-403) and 3 in row 9 (-309).
            ranked.push_back({-(same * 100 + p.y), p});
        }
        // Every bubble of the group is barred from repainting, so the board stays as it is.
        if (ranked.empty()) return;
        std::sort(ranked.begin(), ranked.end());
        const auto paint = [&](Pos at, int colour) {
            g.At(at).id = colour;
            // The two middle bubbles of a full row mirror onto each other:
            // as a pair they would still burst together.
            const Pos twin = BoardMeasure::Mirror(at);
            const auto around = g.Neighbours(at);
            const bool touching = std::find(around.begin(), around.end(), twin) != around.end();
            if (mirrored && !touching && g.Occupied(twin) && g.At(twin).sub != BubbleCatalogue::SUBTYPE_KID)
                g.At(twin).id = colour;
        };
        // A dash that leaves no single winning shot at all, if one does;
        // else the first, in a colour none of its neighbours has.
        bool done = false;
        // The first six candidates are tried in each other palette colour, and each trial solves
        // the board again. The whole grid is copied back after a failed one because paint may have
        // changed two cells.
        for (std::size_t i = 0; i < ranked.size() && i < 6 && !done; ++i)
            for (int c : palette) {
                if (c == win->colour) continue;
                const Grid before = g;
                paint(ranked[i].second, c);
                if (!board::OneShotWin(g, palette, true)) {
                    done = true;
                    break;
                }
                g = before;
            }
        if (done) return;
        // The winning shot is still there after this repaint; the next round looks for it again on
        // the changed board.
        const Pos at = ranked.front().second;
        std::vector<int> around;
        for (const Pos& n : g.Neighbours(at)) around.push_back(g.At(n).id);
        int colour = -1;
        // Without a break the last fitting colour is kept: palette 1 2 3 4, winning colour 1 and a
        // neighbour of colour 2 give 4.
        for (int c : palette)
            if (c != win->colour && std::find(around.begin(), around.end(), c) == around.end()) colour = c;
        // All other palette colours are already around the cell, so take one end of the palette
        // that differs from the winning colour.
        if (colour < 0) colour = palette.front() == win->colour ? palette.back() : palette.front();
        paint(at, colour);
    }
}

}  // namespace levelgen
