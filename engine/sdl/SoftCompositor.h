#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/sdl/SoftPicture.h"

union pixman_image;

namespace engine {

// Draws pictures straight onto a surface's pixels with pixman, for the
// calls SDL's software renderer would otherwise blend a pixel at a time: a
// plain or faded copy, and a one-colour picture (a text) in any colour. The
// result is SDL's to within rounding.
class SoftCompositor {
public:
    SoftCompositor() = default;
    ~SoftCompositor();
    SoftCompositor(const SoftCompositor&) = delete;
    SoftCompositor& operator=(const SoftCompositor&) = delete;

    // Whether a renderer is SDL's software one, whose pictures are kept for
    // the compositor.
    static bool Serves(SDL_Renderer* renderer);

    // Starts drawing on `target` within `clip`; false when its pixels are
    // not a 32-bit layout it draws on (then SDL draws everything).
    bool Begin(SDL_Surface* target, const SDL_Rect& clip);
    void End();
    bool active() const { return target_ != nullptr; }

    // Whether Copy draws such a call.
    static bool Handles(const SoftPicture& picture, SDL_Color mod, SDL_BlendMode blend);
    static bool Handles(SoftPicture::Kind kind, bool opaque, SDL_Color mod, SDL_BlendMode blend);
    // Draws `src` of the picture with its top-left at (x, y), with SDL's
    // meaning of the colour mod and the blend mode. False when it cannot.
    bool Copy(const SoftPicture& picture, const SDL_Rect& src, int x, int y, SDL_Color mod, SDL_BlendMode blend);

private:
    pixman_image* Solid(SDL_Color c);
    pixman_image* target_ = nullptr;
    SDL_Rect clip_{};
    // The last solid colour used, kept: a frame asks for few.
    pixman_image* solid_ = nullptr;
    std::uint32_t solidColour_ = 0;
};

}  // namespace engine
