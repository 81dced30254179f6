#pragma once
#include <filesystem>
#include <string>

namespace levelgen {

// All the boards on one picture: a row of ten a world, drawn with the
// game's own bubble art on the world's background, each with its number.
class ContactSheet {
public:
    // levels: the folder of level files; art: the game's art folder.
    // Throws std::runtime_error when the picture cannot be made or written.
    // Worlds firstWorld..lastWorld.
    static void Draw(const std::filesystem::path& levels, const std::filesystem::path& art, const std::filesystem::path& out,
                     int firstWorld = 1, int lastWorld = 30);
};

}  // namespace levelgen
