#include "Motifs.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "BoardShaper.h"
#include "Rng.h"

namespace levelgen {

namespace {

// Rows are this much closer together than columns.
constexpr double kRowPitch = 0.86;

using Predicate = std::function<bool(double across, double signedAcross, int down)>;

void Fill(Grid& g, const Predicate& in) {
    for (const Pos& p : g.AllCells())
        if (in(Motifs::Across(p), Motifs::Signed(p), Motifs::Down(g, p))) g.At(p).id = BoardShaper::kUncoloured;
}

void Clear(Grid& g, const Predicate& out) {
    for (const Pos& p : g.AllCells())
        if (out(Motifs::Across(p), Motifs::Signed(p), Motifs::Down(g, p))) g.Clear(p);
}

// A string one or two cells wide at signed position c, over rows from..to.
bool OnString(double s, int down, double c, int from, int to) { return down >= from && down <= to && std::abs(s - c) <= 0.5; }

// Cells of the grid nearest the point (signed across, down), any row.
Pos Nearest(const Grid& g, double s, int down) {
    Pos best{0, g.TopRow()};
    double bestD = 1e9;
    for (const Pos& p : g.AllCells()) {
        const double d = std::abs(Motifs::Signed(p) - s) + 10.0 * std::abs(Motifs::Down(g, p) - down);
        if (d < bestD) {
            bestD = d;
            best = p;
        }
    }
    return best;
}

// A nest and its mirror image (or the one cell on the middle line).
void NestPair(const Grid& g, Outline& o, double s, int down) {
    const Pos a = Nearest(g, -std::abs(s), down);
    o.nests.push_back(a);
    const Pos b{(a.y % 2 == 0 ? 11 : 10) - a.x, a.y};
    if (!(b == a)) o.nests.push_back(b);
}

int Between(Rng& rng, int low, int high) { return rng.Range(low, high + 1); }

}  // namespace

std::string_view MotifName(Motif m) {
    static constexpr std::string_view names[] = {"block",     "arch",      "vee",   "zigzag", "pillars", "frame",
                                                 "baskets",   "bridge",    "channels", "diamond", "hourglass",
                                                 "ring",      "heart",     "spiral", "stairs", "ragged"};
    return names[static_cast<std::size_t>(m)];
}

bool IsMirrored(Motif m) { return m != Motif::Spiral && m != Motif::Stairs && m != Motif::Ragged; }

Outline Motifs::Draw(Grid& g, Motif m, Rng& rng) {
    Outline o;
    const int rows = g.Rows();
    const int bottom = rows - 1;  // the lowest row, counted down from the top
    switch (m) {
        case Motif::Block: {
            // Teeth of one row cut into the bottom edge at a steady pitch.
            const int pitch = Between(rng, 2, 4);
            const int phase = rng.Range(0, pitch);
            Fill(g, [&](double a, double, int d) {
                const bool notch = (static_cast<int>(a) + phase) % pitch == 0;
                return d < rows - (notch ? 1 : 0);
            });
            NestPair(g, o, Between(rng, 2, 4), rows - 3);
            break;
        }
        case Motif::Arch:
        case Motif::Vee: {
            const double high = 0.40 + 0.15 * rng.Unit();
            const double power = m == Motif::Arch ? 1.6 : 1.0;
            Fill(g, [&](double a, double, int d) {
                const double side = std::pow(a / 5.5, power);
                const double f = m == Motif::Arch ? high + (1.0 - high) * side : 1.0 - (1.0 - high) * side;
                return d < static_cast<int>(std::lround(rows * f));
            });
            if (m == Motif::Arch) NestPair(g, o, 4.5, rows - 3);
            else NestPair(g, o, 0, rows - 3);
            break;
        }
        case Motif::Zigzag: {
            const double period = 2.0 + rng.Range(0, 3);
            const int amp = std::max(2, rows / 3);
            Fill(g, [&](double a, double, int d) {
                const double tri = std::abs(std::fmod(a, 2 * period) - period) / period;  // 0..1
                return d < rows - static_cast<int>(std::lround(amp * tri));
            });
            NestPair(g, o, period, rows - 3);
            break;
        }
        case Motif::Pillars: {
            const int band = Between(rng, 2, 3);
            const int width = Between(rng, 1, 2);
            const bool middle = rng.Chance(0.5);
            Fill(g, [&](double a, double, int d) {
                if (d < band) return true;
                const int k = static_cast<int>(std::floor((a + (middle ? 0.5 * width : 0.0)) / width));
                if (k % 2 != 0) return false;
                // Outer pillars hang a little lower.
                return d < rows - (k == 0 ? 1 : 0);
            });
            const double foot = middle ? 0.0 : 2.0 * width;
            NestPair(g, o, foot, rows - 2);
            break;
        }
        case Motif::Frame: {
            const int band = 2;
            const double side = 1.5 + rng.Range(0, 2);
            const int sill = 2;
            Fill(g, [&](double a, double, int d) { return d < band || a >= 5.5 - side || d >= rows - sill; });
            // A lantern hangs in the window from the band.
            const int low = rows - sill - 2;
            Fill(g, [&](double, double s, int d) {
                return OnString(s, d, 0.0, band, low - 2) || (d >= low - 2 && d <= low && std::abs(s) <= 1.5);
            });
            NestPair(g, o, 0.5, low);
            o.nests.push_back(Nearest(g, 0.0, rows - 1));
            break;
        }
        case Motif::Baskets: {
            const int band = Between(rng, 1, 2);
            const int count = Between(rng, 1, 3);
            const double c0 = count == 1 ? 0.0 : count == 2 ? 2.5 + rng.Range(0, 2) : 4.0;
            std::vector<double> centres = count == 1 ? std::vector<double>{0.0}
                                          : count == 2 ? std::vector<double>{-c0, c0}
                                                       : std::vector<double>{-c0, 0.0, c0};
            const double r = count == 3 ? 1.5 : 2.0;
            const int top = std::max(band + 2, rows - 1 - static_cast<int>(std::ceil(r / kRowPitch)) - 1);
            for (double c : centres) {
                const double rr = (count == 3 && c == 0.0) ? 1.2 : r;
                Fill(g, [&](double, double s, int d) {
                    if (d < band) return true;
                    if (OnString(s, d, c, band, top)) return true;
                    const double dy = (d - top) * kRowPitch;
                    return d >= top && std::hypot(s - c, dy) <= rr + 0.3;
                });
                for (const Pos& p : g.AllCells())
                    if (OnString(Signed(p), Down(g, p), c, band, top - 1)) o.route.push_back(p);
            }
            for (double c : centres)
                if (c <= 0) NestPair(g, o, c, top + 1);
            break;
        }
        case Motif::Bridge: {
            const double tower = 2.0 + rng.Range(0, 2);
            const int deck = rows - Between(rng, 3, 4);
            Fill(g, [&](double a, double, int d) {
                return d < 2 || a >= 5.5 - tower || (d >= deck && d <= deck + 1);
            });
            NestPair(g, o, 0.5, deck);
            break;
        }
        case Motif::Channels: {
            const int count = Between(rng, 1, 2);
            const double c = 2.0 + rng.Range(0, 3);
            const int reach = Between(rng, rows / 3, rows / 2) + 1;
            Fill(g, [&](double, double, int d) { return d < rows; });
            Clear(g, [&](double a, double s, int d) {
                if (d < rows - reach) return false;
                return (count == 2 && std::abs(s) <= 0.5) || std::abs(a - c) <= 0.5;
            });
            for (const Pos& p : g.AllCells())
                if (Down(g, p) >= rows - reach && std::abs(Across(p) - c) <= 0.5) o.route.push_back(p);
            // Two rows above the corridor's end: one cell to clear between.
            NestPair(g, o, c, rows - reach - 2);
            if (count == 2) NestPair(g, o, 0.0, rows - reach - 2);
            break;
        }
        case Motif::Diamond: {
            const int band = Between(rng, 1, 2);
            const double w = 3.0 + rng.Range(0, 2);
            const double h = 0.5 * (rows - band - 1) * kRowPitch;
            const double mid = bottom - h / kRowPitch;
            Fill(g, [&](double a, double s, int d) {
                if (d < band) return true;
                if (OnString(s, d, 0.0, band, static_cast<int>(mid))) return true;
                return a / w + std::abs(d - mid) * kRowPitch / h <= 1.0;
            });
            NestPair(g, o, 0.0, static_cast<int>(std::lround(mid)) + 1);
            NestPair(g, o, 1.5, static_cast<int>(std::lround(mid)));
            break;
        }
        case Motif::Hourglass: {
            const double waist = 0.25 + 0.15 * rng.Unit();
            Fill(g, [&](double a, double, int d) {
                const double t = rows > 1 ? std::abs(2.0 * d / (rows - 1) - 1.0) : 1.0;
                return a <= 5.5 * (waist + (1.0 - waist) * std::pow(t, 1.2)) + 0.01;
            });
            NestPair(g, o, 2.0, rows - 2);
            break;
        }
        case Motif::Ring: {
            const double radius = 2.5 + 0.5 * rng.Range(0, 3);
            const double mid = rows - 1 - radius / kRowPitch - 1;
            Fill(g, [&](double, double, int d) { return d < rows; });
            Clear(g, [&](double, double s, int d) {
                const double r = std::hypot(s, (d - mid) * kRowPitch);
                // The core hangs from the top by a spoke.
                return r >= radius - 1.0 && r < radius && !(std::abs(s) <= 0.5 && d < mid);
            });
            NestPair(g, o, 0.5, static_cast<int>(std::lround(mid)));
            break;
        }
        case Motif::Heart: {
            const double size = std::min(5.0, 0.45 * rows * kRowPitch);
            const double mid = rows * 0.5;
            Fill(g, [&](double, double s, int d) {
                if (d < 1) return true;
                if (OnString(s, d, -size * 0.5, 1, static_cast<int>(mid))) return true;
                if (OnString(s, d, size * 0.5, 1, static_cast<int>(mid))) return true;
                // The heart curve, its point down.
                const double x = s / size * 1.25, y = -(d - mid) * kRowPitch / size * 1.25 + 0.25;
                const double k = x * x + y * y - 1.0;
                return k * k * k - x * x * y * y * y <= 0.0;
            });
            NestPair(g, o, 0.0, static_cast<int>(std::lround(mid + 0.6 * size / kRowPitch)));
            NestPair(g, o, 2.0, static_cast<int>(std::lround(mid)));
            break;
        }
        case Motif::Spiral: {
            Fill(g, [&](double, double, int d) { return d < rows; });
            // A square spiral corridor in half-cell columns, from the bottom
            // edge into the middle.
            const bool clockwise = rng.Chance(0.5);
            const double dir = clockwise ? 1.0 : -1.0;
            const int midRow = rows / 2;
            std::vector<std::pair<double, int>> path;
            const auto line = [&](double s0, int d0, double s1, int d1) {
                const int steps = std::max(static_cast<int>(std::abs(s1 - s0) * 2), std::abs(d1 - d0));
                for (int i = 0; i <= steps; ++i) {
                    const double f = steps ? static_cast<double>(i) / steps : 0.0;
                    path.push_back({s0 + (s1 - s0) * f, static_cast<int>(std::lround(d0 + (d1 - d0) * f))});
                }
            };
            line(-4.0 * dir, bottom, -4.0 * dir, 2);
            line(-4.0 * dir, 2, 3.5 * dir, 2);
            line(3.5 * dir, 2, 3.5 * dir, bottom - 2);
            line(3.5 * dir, bottom - 2, -1.5 * dir, bottom - 2);
            line(-1.5 * dir, bottom - 2, -1.5 * dir, midRow - 1);
            line(-1.5 * dir, midRow - 1, 1.0 * dir, midRow - 1);
            for (const auto& [s, d] : path) {
                const Pos p = Nearest(g, s, d);
                g.Clear(p);
                o.route.push_back(p);
            }
            o.nests.push_back(Nearest(g, 1.0 * dir, midRow));
            o.nests.push_back(Nearest(g, 2.5 * dir, midRow + 1));
            break;
        }
        case Motif::Stairs: {
            const bool rising = rng.Chance(0.5);
            const int steps = Between(rng, 3, 4);
            Fill(g, [&](double, double s, int d) {
                const double f = (rising ? s + 5.5 : 5.5 - s) / 11.0;
                const int step = std::min(steps - 1, static_cast<int>(f * steps));
                return d < static_cast<int>(std::lround(rows * (0.35 + 0.65 * (step + 1) / steps)));
            });
            o.nests.push_back(Nearest(g, rising ? 4.0 : -4.0, rows - 2));
            o.nests.push_back(Nearest(g, rising ? 0.0 : 0.0, rows * 2 / 3));
            break;
        }
        case Motif::Ragged:
        case Motif::Count: {
            int depth = static_cast<int>(rows * (0.55 + 0.25 * rng.Unit()));
            std::vector<int> col(Grid::kColumns);
            for (int x = 0; x < Grid::kColumns; ++x) {
                depth = std::clamp(depth + rng.Range(-1, 2), 2, rows);
                col[static_cast<std::size_t>(x)] = depth;
            }
            const int lower = rows - *std::max_element(col.begin(), col.end());
            for (const Pos& p : g.AllCells())
                if (Down(g, p) < col[static_cast<std::size_t>(p.x)] + lower) g.At(p).id = BoardShaper::kUncoloured;
            o.nests.push_back(Nearest(g, -3.0, rows - 3));
            o.nests.push_back(Nearest(g, 3.0, rows - 3));
            break;
        }
    }
    BoardShaper::DropLoose(g);
    const auto gone = [&](const Pos& p) { return !g.Occupied(p); };
    o.nests.erase(std::remove_if(o.nests.begin(), o.nests.end(), gone), o.nests.end());
    return o;
}

}  // namespace levelgen
