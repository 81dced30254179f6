#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Grid.h"

namespace levelgen {

// A world's tenth level: a picture drawn by hand in bubbles, read from the
// boards folder (showcase.txt; its head says how a picture is written).
struct Picture {
    int world = 0;
    std::string name;
    // Rows top first, one character a cell, as HandLayouts writes them.
    std::vector<std::string> rows;
};

class Showcase {
public:
    // Every picture of the file; throws std::runtime_error naming the line
    // of a malformed one.
    static std::vector<Picture> Load(const std::filesystem::path& file);
    static std::optional<Picture> For(int world, const std::vector<Picture>& pictures);

    // While a single shot would free every kid (by the wider rules of
    // board::Resolve: questions, locks and their chains), the group that shot would
    // burst gets a bubble of another colour (and its mirror image the same,
    // on a mirrored picture): the picture keeps its lines, dashed where it
    // has to be, and needs more than one shot. Kids keep their colour.
    static void Harden(Grid& g, const std::vector<int>& palette, bool mirrored);
};

}  // namespace levelgen
