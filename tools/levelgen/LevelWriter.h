#pragma once
#include <string>

#include "Level.h"

namespace levelgen {

// The text of a level file: every attribute present and a string, in the
// order the loader reads them, one bubble to a line so that a change to a
// board shows up as a readable diff.
class LevelWriter {
public:
    static std::string Text(const Level& level);
    // "Level_<chunk>_<index>.json", ten levels to a chunk.
    static std::string FileName(int level);
    // Hundredths as the shortest decimal text: 20 -> "0.2", 0 -> "0".
    static std::string Decimal(int hundredths);
};

}  // namespace levelgen
