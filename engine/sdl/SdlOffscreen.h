#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/sdl/RenderStyle.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

class World;

// Draws a World into memory with SDL's software renderer: no window, no
// display, no GPU. Used for screenshots, render benchmarks and tests.
class SdlOffscreen {
public:
    // An RGBA picture of width x height pixels.
    SdlOffscreen(int width, int height, std::filesystem::path artDir, RenderStyle style);
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    void Draw(const World& world);
    // Turns the last drawn picture grey, keeping each pixel's luminance: how
    // the screen reads to someone who tells no colours apart.
    void Greyscale();
    // Draws only what changed since the last picture (see SdlRenderer) and
    // answers the rectangles drawn again.
    std::vector<OutputRect> Update(const World& world);
    // Writes the last drawn picture; false (and a log line) when it cannot.
    bool SavePng(const std::filesystem::path& path) const;
    // 0xRRGGBBAA of a pixel, origin top-left.
    std::uint32_t Pixel(int x, int y) const;
    int width() const;
    int height() const;
    SdlRenderer& renderer();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A PNG file read back as 0xRRGGBBAA pixels, rows from the top.
struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};
// Empty (width 0) when the file is missing or not an image.
PngPicture ReadPng(const std::filesystem::path& path);

}  // namespace engine
