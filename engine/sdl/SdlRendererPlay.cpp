// Drawing a built frame on the SDL renderer.
#include <algorithm>
#include <utility>

#include "engine/sdl/SdlRendererImpl.h"

namespace engine {
namespace {

// Scaled copies not drawn for this many frames are let go.
constexpr std::uint64_t kKeepScaledFrames = 120;

bool Meets(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void Mods(SDL_Texture* t, SDL_Color c, SDL_BlendMode blend) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_SetTextureBlendMode(t, blend);
}

}  // namespace

void SdlRenderer::Impl::Swap() {
    std::swap(list, shown);
    shownValid = true;
    built = false;
    if (++plays % 60 == 0) ForgetUnusedCopies();
}

void SdlRenderer::Impl::Play(const DrawList& frame, const SDL_Rect* region) {
    const DrawList::Header& h = frame.header();
    SDL_RenderSetClipRect(renderer, region);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    if (region) SDL_RenderFillRect(renderer, region);
    else SDL_RenderClear(renderer);
    SDL_Rect clip = h.box;
    if (region && !SDL_IntersectRect(region, &h.box, &clip)) return;
    SDL_RenderSetClipRect(renderer, &clip);
    if (h.world) {
        SDL_SetRenderDrawColor(renderer, h.background.r, h.background.g, h.background.b, h.background.a);
        SDL_RenderFillRect(renderer, &clip);
    }
    for (const DrawCommand& c : frame.commands())
        if (!region || Meets(c.bounds, clip)) Execute(frame, c);
}

void SdlRenderer::Impl::Execute(const DrawList& frame, const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            if (software) SDL_RenderFillRect(renderer, &c.pixels);
            else SDL_RenderFillRectF(renderer, &c.dst);
            return;
        case DrawCommand::Kind::Geometry:
            if (c.texture) Mods(c.texture, {255, 255, 255, 255}, c.blend);
            SDL_RenderGeometry(renderer, c.texture, frame.vertices().data() + c.firstVertex, static_cast<int>(c.vertexCount),
                               frame.indices().data() + c.firstIndex, static_cast<int>(c.indexCount));
            return;
        case DrawCommand::Kind::CopyEx:
            Mods(c.texture, c.color, c.blend);
            SDL_RenderCopyExF(renderer, c.texture, c.wholeTexture ? nullptr : &c.src, &c.dst, c.angle, nullptr,
                              static_cast<SDL_RendererFlip>(c.flip));
            return;
        case DrawCommand::Kind::Copy: break;
    }
    if (!software) {
        Mods(c.texture, c.color, c.blend);
        SDL_RenderCopyF(renderer, c.texture, c.wholeTexture ? nullptr : &c.src, &c.dst);
        return;
    }
    SDL_Rect src = c.src;
    if (c.wholeTexture) {
        src = {0, 0, 0, 0};
        SDL_QueryTexture(c.texture, nullptr, nullptr, &src.w, &src.h);
    }
    SDL_Texture* texture = c.texture;
    // Scaled once to the size it is drawn, the copy is then cut by any clip
    // without changing a pixel.
    if (src.w != c.pixels.w || src.h != c.pixels.h) {
        texture = ScaledCopy(c, src);
        if (!texture) return;
        src = {0, 0, c.pixels.w, c.pixels.h};
    }
    Mods(texture, c.color, c.blend);
    SDL_RenderCopy(renderer, texture, &src, &c.pixels);
}

SDL_Texture* SdlRenderer::Impl::ScaledCopy(const DrawCommand& c, const SDL_Rect& src) {
    const ScaledKey key{c.picture, src.x, src.y, src.w, src.h, c.pixels.w, c.pixels.h};
    auto [it, fresh] = scaled.try_emplace(key);
    it->second.lastUsed = plays;
    if (!fresh) return it->second.texture;
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, c.pixels.w, c.pixels.h);
    if (!copy) {
        scaled.erase(it);
        return nullptr;
    }
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    // The same filter a scaled copy straight onto the output would use.
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, copy);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    Mods(c.texture, {255, 255, 255, 255}, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, c.texture, &src, nullptr);
    SDL_SetRenderTarget(renderer, before);
    it->second.texture = copy;
    return copy;
}

void SdlRenderer::Impl::ForgetUnusedCopies() {
    for (auto it = scaled.begin(); it != scaled.end();) {
        if (plays - it->second.lastUsed > kKeepScaledFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
