/*
 * Turns straight-alpha pixels into pixman images and back. FromSurface locks the surface and
 * leaves the work to FromArgb, which premultiplies the colours or keeps the alpha alone; Scaled
 * resamples such an image into a new picture, and ToSurface divides the alpha out again. Each
 * picture owns its pixels, so it depends neither on the surface nor on the picture it was made
 * from.
 */
#include "engine/sdl/SoftPicture.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>

namespace engine {

std::unique_ptr<SoftPicture> SoftPicture::FromSurface(SDL_Surface* surface, Kind kind) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    if (SDL_LockSurface(surface) != 0) return nullptr;
    auto made = FromArgb(static_cast<const std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch, kind);
    SDL_UnlockSurface(surface);
    return made;
}

std::unique_ptr<SoftPicture> SoftPicture::FromArgb(const std::uint32_t* pixels, int width, int height, int pitch, Kind kind) {
    if (!pixels || width <= 0 || height <= 0) return nullptr;
    const bool coverage = kind == Kind::Coverage;
    // Given no memory, pixman allocates the pixels and picks the stride. An a8 row is padded to
    // whole 32-bit words, 5 pixels taking 8 bytes, so rows must be stepped by the stride and not
    // the width.
    pixman_image_t* image = pixman_image_create_bits(coverage ? PIXMAN_a8 : PIXMAN_a8r8g8b8, width, height, nullptr, 0);
    if (!image) return nullptr;
    auto* out = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(image));
    const int stride = pixman_image_get_stride(image);
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) + y * pitch);
        std::uint8_t* to = out + y * stride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            opaque = opaque && a == 255;
            if (coverage) {
                to[x] = static_cast<std::uint8_t>(a);
                continue;
            }
            // Rounded as a blend would round it: c * a / 255.
            const auto times = [a](std::uint32_t c) {
                // Divides by 255 to the nearest without a division: c = 100, a = 130 gives t =
                // 13128, then (13128 + 51) >> 8 = 51, where 13000 / 255 cut short would give 50.
                const std::uint32_t t = c * a + 128;
                return (t + (t >> 8)) >> 8;
            };
            reinterpret_cast<std::uint32_t*>(to)[x] =
                a == 255 ? p : a << 24 | times((p >> 16) & 255) << 16 | times((p >> 8) & 255) << 8 | times(p & 255);
        }
    }
    return std::unique_ptr<SoftPicture>(new SoftPicture(image, kind, width, height, opaque));
}

std::unique_ptr<SoftPicture> SoftPicture::Scaled(int x, int y, int w, int h, int width, int height) const {
    // The view made below reads the picture's memory directly, so the part must lie wholly inside
    // it.
    if (w <= 0 || h <= 0 || width <= 0 || height <= 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_) return nullptr;
    const bool coverage = kind_ == Kind::Coverage;
    const pixman_format_code_t format = coverage ? PIXMAN_a8 : PIXMAN_a8r8g8b8;
    // A view of the part alone, so the filter holds its own edge.
    const int stride = pixman_image_get_stride(image_);
    auto* bits = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(image_)) + y * stride + x * (coverage ? 1 : 4);
    // The view borrows the pixels: releasing it frees only the wrapper.
    pixman_image_t* part = pixman_image_create_bits(format, w, h, reinterpret_cast<std::uint32_t*>(bits), stride);
    pixman_image_t* out = pixman_image_create_bits(format, width, height, nullptr, 0);
    if (!part || !out) {
        if (part) pixman_image_unref(part);
        if (out) pixman_image_unref(out);
        return nullptr;
    }
    pixman_transform_t scale;
    // pixman's transform leads from the output back to the source, hence w / width: shrinking 100
    // pixels to 50 steps by 2.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(static_cast<double>(w) / width),
                                pixman_double_to_fixed(static_cast<double>(h) / height));
    pixman_image_set_transform(part, &scale);
    pixman_image_set_filter(part, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Without this, samples past the edge would be clear, fading the rim and making the opaque
    // flag passed on below untrue.
    pixman_image_set_repeat(part, PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_SRC, part, nullptr, out, 0, 0, 0, 0, 0, 0, width, height);
    pixman_image_unref(part);
    return std::unique_ptr<SoftPicture>(new SoftPicture(out, kind_, width, height, opaque_));
}

SDL_Surface* SoftPicture::ToSurface() const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    const auto* in = reinterpret_cast<const std::uint8_t*>(pixman_image_get_data(image_));
    const int stride = pixman_image_get_stride(image_);
    const auto at = [&](int x, int y) -> std::uint32_t& {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch)[x];
    };
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = in + y * stride;
        for (int x = 0; x < width_; ++x) {
            if (kind_ == Kind::Coverage) {
                at(x, y) = static_cast<std::uint32_t>(row[x]) << 24 | 0xffffffu;
                continue;
            }
            const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
            const std::uint32_t a = p >> 24;
            // Undoes the premultiplying, to the nearest. What low alpha rounded away stays lost:
            // 200 at alpha 128 was stored as 100 and comes back as 199. The cap keeps a colour
            // above its alpha from spilling into the next channel.
            const auto divided = [a](std::uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
            at(x, y) = a == 255 ? p : a << 24 | divided((p >> 16) & 255) << 16 | divided((p >> 8) & 255) << 8 | divided(p & 255);
        }
    }
    // Coverage pixels are white even where clear, so their rims need no mending.
    if (kind_ == Kind::Coverage) return surface;
    // A clear pixel takes the colour of the art beside it, as the art was
    // rasterised: SDL filters colour and alpha apart, and a black one would
    // darken the rim of a scaled or turned picture.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Filled pixels keep alpha 0, so take passes over them: the colour spreads just one
            // pixel outwards, and working in place gives the same result in any order.
            if (at(x, y) >> 24) continue;
            std::uint32_t r = 0, g = 0, b = 0, n = 0;
            const auto take = [&](int nx, int ny) {
                if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) return;
                const std::uint32_t q = at(nx, ny);
                if (!(q >> 24)) return;
                r += (q >> 16) & 255;
                g += (q >> 8) & 255;
                b += q & 255;
                ++n;
            };
            take(x - 1, y);
            take(x + 1, y);
            take(x, y - 1);
            take(x, y + 1);
            // The plain average of the neighbours that show: reds of 255 and 0 give 127. With
            // none, the pixel stays clear black.
            if (n) at(x, y) = (r / n) << 16 | (g / n) << 8 | (b / n);
        }
    return surface;
}

SoftPicture::~SoftPicture() { pixman_image_unref(image_); }

}  // namespace engine
