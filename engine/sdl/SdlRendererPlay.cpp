// Drawing a built frame on the SDL renderer.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/sdl/SdlRendererImpl.h"

namespace engine {
namespace {

// Scaled and turned copies not drawn for this many frames are let go, and
// those drawn in one frame only sooner.
constexpr std::uint64_t kKeepScaledFrames = 120;
constexpr std::uint64_t kKeepOnceFrames = 10;

bool Meets(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Covers(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w && outer.y + outer.h >= inner.y + inner.h;
}

void Mods(SDL_Texture* t, SDL_Color c, SDL_BlendMode blend) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_SetTextureBlendMode(t, blend);
}

}  // namespace

void SdlRenderer::Impl::Age() {
    // Every display frame counts, worked out or not (a quiet window's): a
    // quiet window keeps no more copies and texts than a busy one.
    if (++plays % kKeepOnceFrames == 0) ForgetUnusedCopies();
    texts.EndFrame();
}

void SdlRenderer::Impl::Swap() {
    std::swap(list, shown);
    shownValid = true;
    built = false;
    Age();
}

void SdlRenderer::Impl::Play(const DrawList& frame, const SDL_Rect* region) {
    const DrawList::Header& h = frame.header();
    const SDL_Rect out = region ? *region : SDL_Rect{0, 0, h.outputWidth, h.outputHeight};
    SDL_Rect clip = h.box;
    const bool meetsBox = SDL_IntersectRect(&out, &h.box, &clip);
    // On a software renderer a region inside the picture's box needs no
    // black for the bars, and none of the world's colour either when an
    // opaque picture (the backdrop) covers it, as it all but always does.
    bool covered = false;
    if (software && meetsBox)
        for (const DrawCommand& c : frame.commands()) {
            if (!Meets(c.bounds, clip)) continue;
            covered = c.kind == DrawCommand::Kind::Copy && c.blend == SDL_BLENDMODE_NONE && Covers(c.pixels, clip);
            break;
        }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    if (!software || !meetsBox || !SDL_RectEquals(&clip, &out)) {
        SDL_RenderSetClipRect(renderer, region);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        if (region) SDL_RenderFillRect(renderer, region);
        else SDL_RenderClear(renderer);
    }
    if (!meetsBox) return;
    SDL_RenderSetClipRect(renderer, &clip);
    if (h.world && !covered) {
        SDL_SetRenderDrawColor(renderer, h.background.r, h.background.g, h.background.b, h.background.a);
        SDL_RenderFillRect(renderer, &clip);
    }
    sdlDrew = true;
    if (software) compositor.Begin(OutputSurface(), clip);
    for (const DrawCommand& c : frame.commands())
        if (!region || Meets(c.bounds, clip)) Execute(frame, c);
    compositor.End();
}

SDL_Surface* SdlRenderer::Impl::OutputSurface() const {
    if (target) return target;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

bool SdlRenderer::Impl::Composite(const SoftPicture* picture, const SDL_Rect& src, int x, int y, const DrawCommand& c) {
    if (!picture || !compositor.active() || !SoftCompositor::Handles(*picture, c.color, c.blend)) return false;
    // SDL's calls so far reach the pixels first.
    if (sdlDrew) SDL_RenderFlush(renderer);
    sdlDrew = false;
    return compositor.Copy(*picture, src, x, y, c.color, c.blend);
}

std::unique_ptr<SoftPicture> SdlRenderer::Impl::ReadTarget(int w, int h, SoftPicture::Kind kind) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) return nullptr;
    return SoftPicture::FromArgb(pixels.data(), w, h, w * 4, kind);
}

void SdlRenderer::Impl::Execute(const DrawList& frame, const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::Fill:
            sdlDrew = true;
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            if (software) SDL_RenderFillRect(renderer, &c.pixels);
            else SDL_RenderFillRectF(renderer, &c.dst);
            return;
        case DrawCommand::Kind::Geometry:
            sdlDrew = true;
            {
                SDL_Texture* texture = TextureOf(c);
                if (texture) Mods(texture, {255, 255, 255, 255}, c.blend);
                SDL_RenderGeometry(renderer, texture, frame.vertices().data() + c.firstVertex, static_cast<int>(c.vertexCount),
                                   frame.indices().data() + c.firstIndex, static_cast<int>(c.indexCount));
            }
            return;
        case DrawCommand::Kind::CopyEx:
            if (software) {
                // Turning is the dearest thing a software renderer does: a
                // picture that keeps its turn (a chain on a bubble, the
                // aim's dots) is turned once and then copied.
                if (const Turned* t = TurnedCopy(c)) {
                    const SDL_Rect at{static_cast<int>(c.dst.x) + t->dx, static_cast<int>(c.dst.y) + t->dy, t->w, t->h};
                    if (Composite(t->soft.get(), {0, 0, t->w, t->h}, at.x, at.y, c) || !t->texture) return;
                    sdlDrew = true;
                    Mods(t->texture, c.color, c.blend);
                    SDL_RenderCopy(renderer, t->texture, nullptr, &at);
                }
                return;
            }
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
    SDL_Rect src = c.wholeTexture ? WholeOf(c) : c.src;
    SDL_Texture* texture = nullptr;
    const SoftPicture* soft = c.soft;
    SDL_Rect solid = c.solid;
    // Scaled once to the size it is drawn, the copy is then cut by any clip
    // without changing a pixel.
    if (src.w != c.pixels.w || src.h != c.pixels.h) {
        const Scaled* copy = ScaledCopy(c, src);
        if (!copy) return;
        texture = copy->texture;
        soft = copy->soft.get();
        solid = copy->solid;
        src = {0, 0, c.pixels.w, c.pixels.h};
        if (Composite(soft, src, c.pixels.x, c.pixels.y, c) || !texture) return;
    } else {
        if (Composite(soft, src, c.pixels.x, c.pixels.y, c)) return;
        texture = TextureOf(c);
        if (!texture) return;
    }
    sdlDrew = true;
    CopyParts(texture, src, c.pixels, solid, c);
}

void SdlRenderer::Impl::CopyParts(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& solid,
                                  const DrawCommand& c) {
    // Blending a fully opaque pixel puts it there as it is: the opaque part
    // of a picture drawn plainly is copied, which is much cheaper, and only
    // its rim is blended.
    SDL_Rect inner{};
    const bool plain = c.blend == SDL_BLENDMODE_BLEND && c.color.r == 255 && c.color.g == 255 && c.color.b == 255 && c.color.a == 255;
    if (!plain || solid.w <= 0 || !SDL_IntersectRect(&solid, &src, &inner) || inner.w * inner.h < SpriteCache::kLeastSolid) {
        Mods(texture, c.color, c.blend);
        SDL_RenderCopy(renderer, texture, &src, &dst);
        return;
    }
    const auto part = [&](SDL_Rect s, SDL_BlendMode blend) {
        if (s.w <= 0 || s.h <= 0) return;
        SDL_SetTextureBlendMode(texture, blend);
        const SDL_Rect d{dst.x + s.x - src.x, dst.y + s.y - src.y, s.w, s.h};
        SDL_RenderCopy(renderer, texture, &s, &d);
    };
    Mods(texture, c.color, SDL_BLENDMODE_NONE);
    part(inner, SDL_BLENDMODE_NONE);
    part({src.x, src.y, src.w, inner.y - src.y}, SDL_BLENDMODE_BLEND);
    part({src.x, inner.y + inner.h, src.w, src.y + src.h - inner.y - inner.h}, SDL_BLENDMODE_BLEND);
    part({src.x, inner.y, inner.x - src.x, inner.h}, SDL_BLENDMODE_BLEND);
    part({inner.x + inner.w, inner.y, src.x + src.w - inner.x - inner.w, inner.h}, SDL_BLENDMODE_BLEND);
}

const SdlRenderer::Impl::Scaled* SdlRenderer::Impl::ScaledCopy(const DrawCommand& c, const SDL_Rect& src) {
    const ScaledKey key{c.picture, src.x, src.y, src.w, src.h, c.pixels.w, c.pixels.h};
    auto [it, fresh] = scaled.try_emplace(key);
    Scaled& made = it->second;
    Used(made.lastUsed, made.frames);
    // The compositor's copy, scaled by pixman, and SDL's only when SDL draws
    // the call: a picture that grows over a few frames leaves one copy at
    // each size.
    const bool soft = c.soft && compositor.active();
    const bool sdlDraws = !soft || !SoftCompositor::Handles(c.soft->kind(), c.soft->opaque(), c.color, c.blend);
    if (soft && !made.soft) made.soft = c.soft->Scaled(src.x, src.y, src.w, src.h, c.pixels.w, c.pixels.h);
    if (sdlDraws && !made.texture) made.texture = ScaledTexture(c, src);
    if (!made.texture && !made.soft) {
        scaled.erase(it);
        return nullptr;
    }
    if (!fresh && sdlDraws && made.texture && !made.solidFound && c.solid.w > 0) {
        // Its own opaque part, read from what the scaling made (on the
        // second use: many sizes are drawn once).
        made.solidFound = true;
        SDL_Texture* before = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, made.texture);
        std::vector<Uint32> pixels(static_cast<std::size_t>(c.pixels.w) * static_cast<std::size_t>(c.pixels.h));
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), c.pixels.w * 4) == 0)
            SpriteCache::FindSolid(pixels.data(), c.pixels.w, c.pixels.h, c.pixels.w * 4, SpriteCache::kLeastSolid, made.solid.x,
                                   made.solid.y, made.solid.w, made.solid.h);
        SDL_SetRenderTarget(renderer, before);
    }
    return &made;
}

SDL_Texture* SdlRenderer::Impl::ScaledTexture(const DrawCommand& c, const SDL_Rect& src) {
    SDL_Texture* from = TextureOf(c);
    if (!from) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, c.pixels.w, c.pixels.h);
    if (!copy) return nullptr;
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    // The same filter a scaled copy straight onto the output would use.
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, copy);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    Mods(from, {255, 255, 255, 255}, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, from, &src, nullptr);
    SDL_SetRenderTarget(renderer, before);
    return copy;
}

const SdlRenderer::Impl::Turned* SdlRenderer::Impl::TurnedCopy(const DrawCommand& c) {
    const SDL_Rect src = c.wholeTexture ? WholeOf(c) : c.src;
    const TurnedKey key{c.picture, src.x, src.y, src.w, src.h, c.dst.w, c.dst.h, c.angle, c.flip};
    auto [it, fresh] = turned.try_emplace(key);
    Turned& t = it->second;
    Used(t.lastUsed, t.frames);
    const bool soft = compositor.active();
    const bool sdlDraws = !soft || !SoftCompositor::Handles(SoftPicture::Kind::Colour, false, c.color, c.blend);
    if (fresh) {
        // Room for any turn of the rectangle, and a margin for the filter.
        constexpr int kMargin = 3;
        const int w = static_cast<int>(c.dst.w), h = static_cast<int>(c.dst.h);
        const int side = static_cast<int>(std::ceil(std::hypot(c.dst.w, c.dst.h))) + 2 * kMargin;
        t.w = t.h = side;
        t.dx = -(side - w) / 2;
        t.dy = -(side - h) / 2;
    }
    if (soft && !t.soft) {
        SDL_Texture* texture = TurnedTexture(c, t);
        if (texture) {
            SDL_Texture* before = SDL_GetRenderTarget(renderer);
            SDL_SetRenderTarget(renderer, texture);
            t.soft = ReadTarget(t.w, t.h, SoftPicture::Kind::Colour);
            SDL_SetRenderTarget(renderer, before);
            if (sdlDraws) t.texture = texture;
            else SDL_DestroyTexture(texture);
        }
    }
    if (sdlDraws && !t.texture) t.texture = TurnedTexture(c, t);
    return t.texture || t.soft ? &t : nullptr;
}

SDL_Texture* SdlRenderer::Impl::TurnedTexture(const DrawCommand& c, const Turned& t) {
    SDL_Texture* from = TextureOf(c);
    if (!from) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, t.w, t.h);
    if (!texture) return nullptr;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, texture);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    Mods(from, {255, 255, 255, 255}, SDL_BLENDMODE_NONE);
    // The same whole pixels and centre as on the output, moved by a whole number.
    const SDL_FRect at{c.dst.x - static_cast<float>(static_cast<int>(c.dst.x)) - static_cast<float>(t.dx),
                       c.dst.y - static_cast<float>(static_cast<int>(c.dst.y)) - static_cast<float>(t.dy), c.dst.w, c.dst.h};
    SDL_RenderCopyExF(renderer, from, c.wholeTexture ? nullptr : &c.src, &at, c.angle, nullptr, static_cast<SDL_RendererFlip>(c.flip));
    SDL_SetRenderTarget(renderer, before);
    return texture;
}

SDL_Texture* SdlRenderer::Impl::TextureOf(const DrawCommand& c) {
    if (c.texture || !c.soft) return c.texture;
    auto [it, fresh] = made.try_emplace(c.picture);
    Made& m = it->second;
    Used(m.lastUsed, m.frames);
    if (!fresh) return m.texture;
    if (SDL_Surface* surface = c.soft->ToSurface()) {
        m.texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
    }
    if (m.texture) SDL_SetTextureScaleMode(m.texture, SDL_ScaleModeLinear);
    return m.texture;
}

SDL_Rect SdlRenderer::Impl::WholeOf(const DrawCommand& c) {
    SDL_Rect whole{0, 0, 0, 0};
    if (c.texture) SDL_QueryTexture(c.texture, nullptr, nullptr, &whole.w, &whole.h);
    else if (c.soft) whole = {0, 0, c.soft->width(), c.soft->height()};
    return whole;
}

void SdlRenderer::Impl::Used(std::uint64_t& lastUsed, std::uint32_t& frames) const {
    if (frames == 0 || lastUsed != plays) ++frames;
    lastUsed = plays;
}

bool SdlRenderer::Impl::Unused(std::uint64_t lastUsed, std::uint32_t frames) const {
    // A copy drawn in one frame only (a size a growing picture passed) goes soon.
    return plays - lastUsed > (frames > 1 ? kKeepScaledFrames : kKeepOnceFrames);
}

void SdlRenderer::Impl::ForgetUnusedCopies() {
    const auto forget = [this](auto& copies) {
        std::erase_if(copies, [this](const auto& kv) {
            if (!Unused(kv.second.lastUsed, kv.second.frames)) return false;
            if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
            return true;
        });
    };
    forget(scaled);
    forget(turned);
    forget(made);
}

}  // namespace engine
