#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Grid.h"

namespace levelgen {

// A board drawn by hand: one string per row, top row first; even rows have
// 12 characters, odd rows 11. B R Y G P K are blue, red, yellow, green,
// purple, pink; a lower-case letter carries a kid; '.' is an empty cell.
struct HandLayout {
    int level = 0;
    std::vector<std::string_view> rows;
    int forcedFirst = 0;
    int forcedSecond = 0;
};

class HandLayouts {
public:
    static std::optional<HandLayout> For(int level);
    // The board of a layout; throws std::logic_error on a malformed one.
    static Grid ToGrid(const HandLayout& layout);
    // Rows top first, one character a cell (the letters above).
    static Grid ToGrid(int level, const std::vector<std::string>& rows);

    // A level kept as the data file it was made as (Level_<chunk>_<index>.json
    // in the boards folder), its text as it stands; nothing when there is none.
    static std::optional<std::string> DataFile(int level, const std::filesystem::path& boards);
};

}  // namespace levelgen
