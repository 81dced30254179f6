/*
 * Turns PNG or JPEG bytes held in memory into RGBA rows with no padding, and registers that
 * function with ImageDecoder. The bytes go through a read-only stream, a surface in the picture's
 * own format and a second surface converted to RGBA32, from which the rows are copied. Each stage
 * is released as soon as the next one exists, and a failure leaves its reason in error and gives
 * nullopt.
 */
#include "engine/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>

#include "engine/ImageDecoder.h"

namespace engine {
namespace {

std::optional<DecodedImage> Decode(std::string_view bytes, std::string& error) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "too many bytes";
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // Only the two formats the header check knows; never SVG or the others
    // SDL_image would also try on outside bytes.
    const bool known = IMG_isPNG(rw) || IMG_isJPG(rw);
    SDL_Surface* surface = known ? IMG_Load_RW(rw, 0) : nullptr;
    // IMG_Load_RW was given 0, so closing the stream falls to this function, whether or not a
    // surface came back.
    SDL_RWclose(rw);
    if (!surface) {
        error = known ? IMG_GetError() : "not a PNG or JPEG picture";
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);  // bytes R, G, B, A
    SDL_FreeSurface(surface);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    DecodedImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    // Copied row by row because a surface may pad its rows: pitch can be larger than width * 4.
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

void SdlImageDecoder::Install() { ImageDecoder::Install(Decode); }

}  // namespace engine
