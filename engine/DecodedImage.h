#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A picture as pixels: rows from the top, four bytes a pixel (red, green,
// blue, alpha), no padding.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace engine
