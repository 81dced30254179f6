#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/DecodedImage.h"

namespace engine {

// Pictures the game makes while it runs (downloaded promotion art), drawn
// by name like the sprites of the art folder: an Image or SpriteRenderer
// whose sprite names one shows it. A name set again shows its new picture;
// each setting has a generation of its own, so a renderer can tell a
// replaced picture from the one it already holds. Game thread only.
class RuntimeSprites {
public:
    static void Set(const std::string& name, DecodedImage image);
    static void Remove(std::string_view name);
    static bool Has(std::string_view name);
    // The picture, or null; `generation` receives its setting's number.
    static const DecodedImage* Find(std::string_view name, std::uint64_t* generation = nullptr);
    static void Clear();
    // Counts every Set, Remove and Clear: what was looked up by name holds
    // while it stays the same.
    static std::uint64_t changes();
};

}  // namespace engine
