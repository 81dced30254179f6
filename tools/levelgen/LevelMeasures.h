#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "BoardMeasure.h"

namespace levelgen {

// The shape and colour measures (BoardMeasure) over a folder of level
// files, as the game would load them.
class LevelMeasures {
public:
    struct Row {
        int level = 0;
        BoardMeasure measure;
        std::string layout;
    };
    struct Totals {
        int levels = 0;
        int symmetric = 0;
        int scheme = 0;
        int distinctLayouts = 0;
        // Levels sharing a layout with an earlier one.
        std::vector<std::pair<int, int>> repeats;
    };

    // Levels first..last of the folder; throws std::runtime_error on a
    // missing or unreadable file.
    static std::vector<Row> Read(const std::filesystem::path& dir, int first, int last);
    static Totals Sum(const std::vector<Row>& rows);
    // One line a level, then the totals; 0 when every layout is its own.
    static int Report(const std::filesystem::path& dir, int first, int last, std::ostream& out);
};

}  // namespace levelgen
