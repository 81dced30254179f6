#pragma once
#include <cstdint>
#include <memory>

struct SDL_Surface;
union pixman_image;

namespace engine {

// A picture's pixels as the software compositor reads them, kept beside its
// SDL texture on a software renderer: colour times alpha (premultiplied
// ARGB), or for a picture drawn in one colour (a text) only its coverage.
class SoftPicture {
public:
    enum class Kind : std::uint8_t { Colour, Coverage };

    // From an ARGB8888 surface (straight alpha); null when it cannot be made.
    static std::unique_ptr<SoftPicture> FromSurface(SDL_Surface* surface, Kind kind);
    // From straight-alpha ARGB8888 pixels, rows `pitch` bytes apart.
    static std::unique_ptr<SoftPicture> FromArgb(const std::uint32_t* pixels, int width, int height, int pitch, Kind kind);

    ~SoftPicture();
    SoftPicture(const SoftPicture&) = delete;
    SoftPicture& operator=(const SoftPicture&) = delete;

    // The part `x, y, w, h` of it scaled to width x height with a bilinear
    // filter that holds the part's edge pixels beyond it (opaque when the
    // whole picture is); null when it cannot be made.
    std::unique_ptr<SoftPicture> Scaled(int x, int y, int w, int h, int width, int height) const;

    // Straight-alpha ARGB8888 pixels again (a coverage white), for SDL to
    // make a texture of; the caller frees it. Null when it cannot be made.
    SDL_Surface* ToSurface() const;

    pixman_image* image() const { return image_; }
    Kind kind() const { return kind_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Every pixel fully opaque: copying it is the same as blending it.
    bool opaque() const { return opaque_; }

private:
    SoftPicture(pixman_image* image, Kind kind, int width, int height, bool opaque)
        : image_(image), kind_(kind), width_(width), height_(height), opaque_(opaque) {}
    pixman_image* image_;
    Kind kind_;
    int width_, height_;
    bool opaque_;
};

}  // namespace engine
