#pragma once
#include <string>

#include "Grid.h"
#include "Level.h"

namespace levelgen {

// A level file read back: what a level kept as its data file holds, and
// the committed levels the measures look at.
class LevelReader {
public:
    // Throws std::runtime_error on a text that is not a level file.
    static Level Parse(int number, const std::string& text);
    static Grid GridOf(const Level& level);
};

}  // namespace levelgen
