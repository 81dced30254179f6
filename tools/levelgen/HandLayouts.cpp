#include "HandLayouts.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "LevelWriter.h"
#include "board/BubbleCatalogue.h"

namespace levelgen {

namespace {

using C = BubbleCatalogue;

// The first levels teach one thing each, so they are drawn rather than
// generated: throwing and matching, rescuing every kid before the shots run
// out and swapping (levels 1 to 3, kept as the data files they were made
// as), and bouncing off the walls.
const std::vector<HandLayout>& Layouts() {
    static const std::vector<HandLayout> layouts{
        // 1-4: the middle hangs low; the kids sit in the side pockets,
        // easiest reached off the walls.
        {4,
         {"RRRGGGBBBRRR",
          "RRGGGBBBRrR",
          "GGBBBRRRGGGB",
          "gGBBRRRGGGB",
          "G.BBRRRGGB.B",
          "...BBGGRR..",
          "....BGGR...."},
         C::GREEN, C::BLUE},
    };
    return layouts;
}

int ColourOf(char c) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'B': return C::BLUE;
        case 'R': return C::RED;
        case 'Y': return C::YELLOW;
        case 'G': return C::GREEN;
        case 'P': return C::PURPLE;
        case 'K': return C::PINK;
        default: return -1;
    }
}

}  // namespace

std::optional<HandLayout> HandLayouts::For(int level) {
    for (const HandLayout& l : Layouts())
        if (l.level == level) return l;
    return std::nullopt;
}

Grid HandLayouts::ToGrid(const HandLayout& layout) {
    return ToGrid(layout.level, std::vector<std::string>(layout.rows.begin(), layout.rows.end()));
}

Grid HandLayouts::ToGrid(int level, const std::vector<std::string>& rowsTopFirst) {
    const int rows = static_cast<int>(rowsTopFirst.size());
    Grid g(rows);
    for (int i = 0; i < rows; ++i) {
        const int y = rows - 1 - i;
        const std::string& row = rowsTopFirst[static_cast<std::size_t>(i)];
        if (static_cast<int>(row.size()) != Grid::Width(y))
            throw std::logic_error("hand layout of level " + std::to_string(level) + ": row " + std::to_string(y) +
                                   " has " + std::to_string(row.size()) + " cells");
        for (int x = 0; x < Grid::Width(y); ++x) {
            const char ch = row[static_cast<std::size_t>(x)];
            if (ch == '.') continue;
            const int colour = ColourOf(ch);
            if (colour < 0)
                throw std::logic_error("hand layout of level " + std::to_string(level) + ": unknown '" +
                                       std::string(1, ch) + "'");
            const bool kid = std::islower(static_cast<unsigned char>(ch)) != 0;
            g.At({x, y}) = Cell{colour, kid ? C::SUBTYPE_KID : 0, -1};
        }
    }
    return g;
}

std::optional<std::string> HandLayouts::DataFile(int level, const std::filesystem::path& boards) {
    std::ifstream in(boards / LevelWriter::FileName(level), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace levelgen
