/*
 * Blends pictures into a surface's pixels through pixman, between a Begin and an End. Begin wraps
 * the surface's memory without copying it, so the surface must outlive that span; Copy then asks
 * Handles whether pixman can serve the call, clips it and composites. The solid colour image
 * outlasts End and is remade only when the colour changes.
 */
#include "engine/sdl/SoftCompositor.h"

#include <pixman.h>

namespace engine {
namespace {

bool White(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255; }

}  // namespace

bool SoftCompositor::Serves(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SoftCompositor::~SoftCompositor() {
    End();
    if (solid_) pixman_image_unref(solid_);
}

bool SoftCompositor::Begin(SDL_Surface* target, const SDL_Rect& clip) {
    End();
    // A surface that must be locked has no pixel pointer that stays good between calls, so it is
    // refused.
    if (!target || !target->pixels || SDL_MUSTLOCK(target)) return false;
    pixman_format_code_t format;
    switch (target->format->format) {
        case SDL_PIXELFORMAT_XRGB8888: format = PIXMAN_x8r8g8b8; break;
        case SDL_PIXELFORMAT_ARGB8888: format = PIXMAN_a8r8g8b8; break;
        default: return false;
    }
    target_ = pixman_image_create_bits(format, target->w, target->h, static_cast<std::uint32_t*>(target->pixels), target->pitch);
    if (!target_) return false;
    const SDL_Rect whole{0, 0, target->w, target->h};
    // With no overlap the clip is left empty, and each Copy then succeeds without drawing.
    if (!SDL_IntersectRect(&clip, &whole, &clip_)) clip_ = {0, 0, 0, 0};
    return true;
}

void SoftCompositor::End() {
    if (target_) pixman_image_unref(target_);
    target_ = nullptr;
}

bool SoftCompositor::Handles(const SoftPicture& picture, SDL_Color mod, SDL_BlendMode blend) {
    return Handles(picture.kind(), picture.opaque(), mod, blend);
}

bool SoftCompositor::Handles(SoftPicture::Kind kind, bool opaque, SDL_Color mod, SDL_BlendMode blend) {
    if (kind == SoftPicture::Kind::Coverage) return blend == SDL_BLENDMODE_BLEND;
    if (!White(mod)) return false;
    // SDL copies the colour as it is, not times its alpha: the same only for opaque pixels.
    if (blend == SDL_BLENDMODE_NONE) return opaque;
    return blend == SDL_BLENDMODE_BLEND;
}

pixman_image* SoftCompositor::Solid(SDL_Color c) {
    const std::uint32_t key = static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(c.r) << 16 |
                              static_cast<std::uint32_t>(c.g) << 8 | c.b;
    // The key starts at 0, which is also the key of clear black, so the pointer has to be tested
    // too.
    if (solid_ && key == solidColour_) return solid_;
    if (solid_) pixman_image_unref(solid_);
    // pixman's colours are 16 bits a channel, colour times alpha.
    const auto premultiplied = [&c](Uint8 v) { return static_cast<std::uint16_t>(v * c.a * 0x101 / 255); };
    const pixman_color_t colour{premultiplied(c.r), premultiplied(c.g), premultiplied(c.b), static_cast<std::uint16_t>(c.a * 0x101)};
    solid_ = pixman_image_create_solid_fill(&colour);
    solidColour_ = key;
    return solid_;
}

bool SoftCompositor::Copy(const SoftPicture& picture, const SDL_Rect& src, int x, int y, SDL_Color mod, SDL_BlendMode blend) {
    if (!target_ || !Handles(picture, mod, blend)) return false;
    // What of the call falls in the clip and in the picture.
    SDL_Rect dst{x, y, src.w, src.h};
    // Where the whole picture would lie on the target: with src.x = 10 and x = 100 its left edge
    // is at 90. If the clip starts at 103, dst.x is 103 and sx is 13.
    const SDL_Rect inPicture{x - src.x, y - src.y, picture.width(), picture.height()};
    SDL_Rect part{};
    if (!SDL_IntersectRect(&dst, &clip_, &part) || !SDL_IntersectRect(&part, &inPicture, &dst)) return true;
    const int sx = src.x + dst.x - x, sy = src.y + dst.y - y;
    if (picture.kind() == SoftPicture::Kind::Coverage) {
        // The colour is the source and the picture its mask, so the mod's alpha fades the text
        // too.
        pixman_image_composite32(PIXMAN_OP_OVER, Solid(mod), picture.image(), target_, 0, 0, sx, sy, dst.x, dst.y, dst.w, dst.h);
        return true;
    }
    if (blend == SDL_BLENDMODE_NONE) {
        pixman_image_composite32(PIXMAN_OP_SRC, picture.image(), nullptr, target_, sx, sy, 0, 0, dst.x, dst.y, dst.w, dst.h);
        return true;
    }
    // Only the mask's alpha counts, so black will do; it scales the picture's colour and alpha
    // alike.
    pixman_image* mask = mod.a == 255 ? nullptr : Solid({0, 0, 0, mod.a});
    pixman_image_composite32(PIXMAN_OP_OVER, picture.image(), mask, target_, sx, sy, 0, 0, dst.x, dst.y, dst.w, dst.h);
    return true;
}

}  // namespace engine
