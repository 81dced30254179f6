/*
 * Measures a range of finished level files and prints a table with totals. Read parses each file
 * back into a grid and keeps its measures and layout key, Sum counts symmetric boards, schemes and
 * repeated layouts, and Report prints both and tells by its result whether any layout repeats.
 */
#include "LevelMeasures.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <stdexcept>

#include "LevelReader.h"
#include "LevelWriter.h"

namespace levelgen {

namespace {

// A whole of zero prints as 0.0%, which keeps an empty range from dividing by zero.
std::string Percent(int part, int whole) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", whole > 0 ? 100.0 * part / whole : 0.0);
    return buffer;
}

std::string Two(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

}  // namespace

// Both ends of the range are included, and the first file that cannot be opened ends the run with
// an exception. A last below first gives no rows.
std::vector<LevelMeasures::Row> LevelMeasures::Read(const std::filesystem::path& dir, int first, int last) {
    std::vector<Row> rows;
    for (int n = first; n <= last; ++n) {
        const std::filesystem::path file = dir / LevelWriter::FileName(n);
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + file.string());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const Grid g = LevelReader::GridOf(LevelReader::Parse(n, text));
        rows.push_back({n, BoardMeasure::Of(g), BoardMeasure::LayoutKey(g)});
    }
    return rows;
}

LevelMeasures::Totals LevelMeasures::Sum(const std::vector<Row>& rows) {
    Totals t;
    std::map<std::string, int> seen;
    for (const Row& r : rows) {
        ++t.levels;
        t.symmetric += r.measure.Symmetric() ? 1 : 0;
        t.scheme += r.measure.FollowsScheme() ? 1 : 0;
        // emplace leaves an existing entry alone, so each repeat is paired with the first level
        // that had the layout: if levels 5, 9 and 12 share one, the pairs are (5,9) and (5,12).
        const auto [it, fresh] = seen.emplace(r.layout, r.level);
        if (fresh) ++t.distinctLayouts;
        else t.repeats.push_back({it->second, r.level});
    }
    return t;
}

int LevelMeasures::Report(const std::filesystem::path& dir, int first, int last, std::ostream& out) {
    const std::vector<Row> rows = Read(dir, first, last);
    out << "level\tshape\tmirrored\tbands\trings\tcolumns\tdiagonals\tscheme\n";
    std::map<std::string, int> schemes;
    for (const Row& r : rows) {
        const BoardMeasure& m = r.measure;
        out << r.level << "\t" << Two(m.shapeSymmetry) << "\t" << Two(m.mirroredColours) << "\t" << Two(m.bands) << "\t"
            << Two(m.rings) << "\t" << Two(m.columns) << "\t" << Two(m.diagonals) << "\t"
            << (m.FollowsScheme() ? m.SchemeName() : "-") << "\n";
        // Boards that follow no scheme are left out, so these counts add up to the scheme total
        // printed before them.
        if (m.FollowsScheme()) ++schemes[m.SchemeName()];
    }
    const Totals t = Sum(rows);
    out << "levels " << t.levels << "\n"
        << "mirror-symmetric in shape (90% or more): " << t.symmetric << " (" << Percent(t.symmetric, t.levels) << ")\n"
        << "following a colour scheme (90% or more): " << t.scheme << " (" << Percent(t.scheme, t.levels) << ")";
    for (const auto& [name, n] : schemes) out << ", " << name << " " << n;
    out << "\n"
        << "distinct layouts: " << t.distinctLayouts << " of " << t.levels << "\n";
    for (const auto& [a, b] : t.repeats) out << "level " << b << " repeats the layout of level " << a << "\n";
    // Returns 1 when at least one layout repeats; low symmetry or scheme figures do not affect the
    // result.
    return t.repeats.empty() ? 0 : 1;
}

}  // namespace levelgen
