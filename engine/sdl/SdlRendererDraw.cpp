/*
 * Turns sprite renderers, world texts and particle effects into calls on the frame's draw list;
 * nothing reaches the output here. A position goes from world units to reference-screen points
 * with y up, then through the look's affine, and last through the letterbox box to output pixels
 * with y down. Sprites and particles both end in DrawSprite, which culls, picks a picture and
 * chooses the kind of copy. The camera position, pixelsPerUnit, screen and box are read from
 * shared state, so they must be set for the frame first.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/GameObject.h"
#include "engine/ParticleEffect.h"
#include "engine/RuntimeSprites.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/sdl/SdlRendererImpl.h"

namespace engine {
namespace {

constexpr float kDefaultUnitsPerPixel = 0.01f;
constexpr int kMaxParticles = 64;
constexpr float kBurstRadius = 0.9f;   // world units a burst spreads to at scale 1
constexpr float kFlightTrail = 0.6f;   // share of the flight the trail spans
constexpr float kFlightWobble = 0.22f;  // world units of sideways sway

// The same scatter every run: a hash, not the game's random numbers.
float Scatter(std::size_t seed, int i, int k) {
    // The fraction kept lies between 0 and 1. Different k give one particle unrelated values for
    // angle, size and so on, and the modulo keeps a large hash from swamping i and k in the sum.
    const double v = std::sin(static_cast<double>(i) * 12.9898 + k * 78.233 + static_cast<double>(seed % 9973) * 0.137) * 43758.5453;
    return static_cast<float>(v - std::floor(v));
}

// Clamped before rounding, so a tint above 1 cannot wrap around; 0.5 gives 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255)); }

}  // namespace

SDL_BlendMode SdlRenderer::Impl::Blending(const SpriteCache::Sprite& s, Color c, bool upright) {
    // Overwriting is right only when every covered pixel is fully opaque. Alpha is tested after
    // rounding, so 0.999 still counts as 255.
    return s.opaque && upright && Byte(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

Vector2 SdlRenderer::Impl::WorldToScreen(Vector3 p) const {
    // The camera's position lands in the middle of the screen: with a 480 by 800 screen and 100
    // pixels per unit, a point one unit to its right is at (340, 400).
    return {(p.x - cameraPosition.x) * pixelsPerUnit + screen.x * 0.5f, (p.y - cameraPosition.y) * pixelsPerUnit + screen.y * 0.5f};
}

SDL_FRect SdlRenderer::Impl::ToOutput(const Rect& r) const {
    // A Rect's y is its bottom edge, so its top is y plus height, which becomes the smaller y in
    // the output.
    const Vector2 topLeft = box.ToOutput({r.x, r.y + r.height});
    return {topLeft.x, topLeft.y, r.width * box.scale, r.height * box.scale};
}

float SdlRenderer::Impl::UnitsPerPixel(const std::string& sprite) const {
    if (!style.unitsPerPixel) return kDefaultUnitsPerPixel;
    const float u = style.unitsPerPixel(sprite);
    // A style answering zero or less gets the default, so the divisor in DrawParticles stays above
    // zero.
    return u > 0 ? u : kDefaultUnitsPerPixel;
}

CarriedLook SdlRenderer::Impl::LookOf(const RenderStyle::ObjectLook& look, Vector2 pivot, const CarriedLook& parent) const {
    CarriedLook out;
    Carry(parent, out);
    // Under a hidden parent the object's own look is not even called.
    if (parent.hidden || !look) return out;
    DrawLook l;
    look(l);
    if (l.hidden) {
        out.hidden = true;
        return out;
    }
    // Scaling leaves the pivot in place before the offset: scale 2 about (100, 50) adds (-100,
    // -50), so (100, 50) maps to itself. The parent's affine is applied after this one, so it
    // scales the offset too.
    out.affine = parent.affine.Then({l.scale, pivot * (1 - l.scale) + l.offset});
    out.alpha *= l.alpha;
    out.tint = Multiply(parent.tint, l.tint);
    out.sprite = std::move(l.sprite);
    out.ownAlpha = l.ownAlpha;
    out.ambient = parent.ambient || l.ambient;
    return out;
}

// Writes every field, so out may be a reused slot that still holds an older look.
void SdlRenderer::Impl::Carry(const CarriedLook& parent, CarriedLook& out) {
    out.affine = parent.affine;
    out.alpha = parent.alpha;
    out.tint = parent.tint;
    out.sprite.clear();
    out.ownAlpha = -1;
    out.hidden = parent.hidden;
    out.ambient = parent.ambient;
}

SpriteCache::Entry& SdlRenderer::Impl::Resolve(SpriteMemo& memo, const std::string& name) {
    const std::uint64_t changes = RuntimeSprites::changes();
    // The change count is compared as well as the name, because a runtime sprite can change while
    // its name stays the same.
    if (!memo.entry || memo.runtimeChanges != changes || *memo.entry->name != name) {
        memo.entry = sprites.Find(name);
        memo.unitsPerPixel = UnitsPerPixel(name);
        memo.runtimeChanges = changes;
    }
    return *memo.entry;
}

void SdlRenderer::Impl::DrawSprite(SpriteCache::Entry& art, Vector2 center, Vector2 size, float degrees, bool flipX, bool flipY,
                                   Color c) {
    if (c.a <= 0.002f) return;
    const float w = std::fabs(size.x) * box.scale, h = std::fabs(size.y) * box.scale;
    if (w < 0.5f && h < 0.5f) return;
    const Vector2 at = box.ToOutput(center);
    // The corners lie at most about 0.71 of the longer side from the centre: for 40 by 30 that is
    // 25, well inside a reach of 40.
    const float reach = std::max(w, h);  // covers any turn
    if (at.x + reach < box.x || at.x - reach > box.x + box.width || at.y + reach < box.y || at.y - reach > box.y + box.height)
        return;
    const SpriteCache::Sprite* s = sprites.Get(art, reach);
    if (!s) return;
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const float turn = std::fmod(degrees, 360.f);
    // Whole turns such as 720 degrees reduce to 0 and count as upright.
    const bool upright = std::fabs(turn) < 0.01f && flip == 0;
    const SDL_Color mod{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    const SDL_BlendMode blend = Blending(*s, c, upright);
    // A picture drawn at its own size within a pixel is copied, not scaled.
    const float dw = std::fabs(w - static_cast<float>(s->width)) < 1 ? static_cast<float>(s->width) : w;
    // Each axis snaps by itself: with a 64 by 64 picture, 63.4 by 70 becomes 64 by 70.
    const float dh = std::fabs(h - static_cast<float>(s->height)) < 1 ? static_cast<float>(s->height) : h;
    const SDL_FRect dst{at.x - dw * 0.5f, at.y - dh * 0.5f, dw, dh};
    // The screen's y runs down, so a counter-clockwise turn is a negative angle.
    const SDL_Rect solid{s->solidX, s->solidY, s->solidW, s->solidH};
    if (upright) list.Copy(s->texture, s->id, nullptr, dst, mod, blend, &solid, s->soft.get());
    else list.CopyEx(s->texture, s->id, nullptr, dst, mod, blend, -turn, flip, s->soft.get());
}

void SdlRenderer::Impl::DrawSpriteRenderer(const SpriteRenderer& sprite, SpriteMemo& memo, const CarriedLook& look,
                                           const OnCanvas* canvas) {
    list.SetAmbient(look.ambient);
    const SpriteRenderer* r = &sprite;
    const GameObject& o = sprite.gameObject();
    SpriteCache::Entry& entry = Resolve(memo, look.sprite.empty() ? r->sprite : look.sprite);
    const Vector2 art = sprites.ArtSize(entry);
    if (art.x <= 0) return;
    const Transform& t = o.transform();
    const Vector3 scale = t.lossyScale();
    // On a canvas the division cancels the size of scale.x, leaving its sign and the ratio to
    // scale.y. Art of 50 by 50 at 2 pixels per art pixel and scale (3, 6) comes out 100 by 200.
    const float unit = (canvas ? canvas->pixelsPerArtPixel / std::max(std::fabs(scale.x), 1e-6f)
                               : memo.unitsPerPixel * pixelsPerUnit) *
                       look.affine.k;
    const Vector2 size{art.x * unit * scale.x, art.y * unit * scale.y};
    Color c = Multiply(r->color, look.tint);
    // Replaces the renderer's and the tint's alpha, but the carried alpha still multiplies: 0.5
    // under 0.8 gives 0.4.
    if (look.ownAlpha >= 0) c.a = look.ownAlpha;
    c.a *= look.alpha;
    const Vector2 at = canvas ? canvas->pivot : WorldToScreen(t.position());
    // DrawSprite takes absolute sizes, so a negative scale is passed on as a flip, and cancels one
    // already set.
    DrawSprite(entry, look.affine(at), size, t.eulerAngles().z, r->flipX != (size.x < 0), r->flipY != (size.y < 0), c);
    ++stats.sprites;
}

void SdlRenderer::Impl::DrawWorldText(const Text& t, TextMemo& memo, const CarriedLook& look) {
    // Outside a canvas a font size counts reference pixels at scale 1.
    const Vector3 scale = t.transform().lossyScale();
    const Vector2 at = look.affine(WorldToScreen(t.transform().position()));
    const float perUnit = std::fabs(scale.y) * look.affine.k;
    CarriedLook flat = look;
    // The point and perUnit already contain the affine; passing it on would count it twice.
    flat.affine = {};
    DrawText(t, memo, Rect{at.x, at.y, 0, 0}, perUnit, flat);
}

void SdlRenderer::Impl::DrawParticles(const ParticleEffect& p, const CarriedLook& look, const OnCanvas* canvas) {
    list.SetAmbient(look.ambient);
    const auto* r = p.GetComponent<SpriteRenderer>();
    // A disabled renderer gives up its sprite to the style's, yet its colour still tints the
    // particles below.
    const std::string& name = r && r->enabled() && !r->sprite.empty() ? r->sprite : style.particleSprite;
    if (name.empty()) return;
    SpriteCache::Entry& entry = *sprites.Find(name);
    const Vector2 art = sprites.ArtSize(entry);
    if (art.x <= 0) return;
    const Transform& t = p.transform();
    // How far particles fly is counted in world units; on a canvas, in the
    // canvas's own (a world unit being what the camera makes of one).
    const float s = canvas ? canvas->pixelsPerArtPixel / (UnitsPerPixel(name) * pixelsPerUnit) : std::fabs(t.lossyScale().x);
    // On a canvas this reduces to pixelsPerArtPixel times the look's scale, as s divides by the
    // same two factors.
    const float unit = UnitsPerPixel(name) * pixelsPerUnit * s * look.affine.k;
    Color base = r ? r->color : Color::White();
    base = Multiply(base, look.tint);
    base.a *= look.alpha;
    const int n = std::clamp(p.emissionCount, 0, kMaxParticles);
    // Without a duration the effect counts as finished, and a burst then has alpha 0.
    const float u = p.duration > 0 ? math::Clamp01(p.time() / p.duration) : 1.f;
    // Seeded by name, so effects on objects of the same name scatter alike.
    const std::size_t seed = std::hash<std::string>{}(p.gameObject().name());

    if (const Transform* target = p.target()) {
        // The flight starts where the effect stood; from its progress and its
        // present place that start can be found again at any frame.
        const Vector3 to = target->position(), now = p.FlightPosition();
        auto [it, fresh] = flights.try_emplace(&p);
        // Solves now = start * (1 - u) + to * u for start: now 6, to 10 and u 0.5 give 2. Near the
        // end the small divisor would magnify errors, so from 0.9 on the stored start is kept, or
        // the present place if there is none.
        if (u < 0.9f) it->second.start = (now - to * u) / (1 - u);
        else if (fresh) it->second.start = now;
        it->second.seen = frame;
        const Vector3 from = it->second.start;
        const Vector2 a = WorldToScreen(from), b = WorldToScreen(to);
        const Vector2 across = Vector2{-(b.y - a.y), b.x - a.x}.normalized();
        for (int i = 0; i < n; ++i) {
            const float back = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
            // The first particle leads at u and the last trails at 0.4 of it: at u 0.5 the trail
            // runs from 0.5 back to 0.2.
            const float ui = u - back * kFlightTrail * u;
            // The sine is zero at both ends, so the particles leave from the start and meet at the
            // target however far they sway between.
            const float sway = (Scatter(seed, i, 1) - 0.5f) * 2 * kFlightWobble * pixelsPerUnit * std::sin(3.14159265f * ui);
            const Vector2 at = look.affine(Vector2::Lerp(a, b, ui) + across * sway);
            Color c = base;
            c.a *= 1 - 0.75f * back;
            const float size = (1 - 0.55f * back) * (0.75f + 0.25f * Scatter(seed, i, 2));
            DrawSprite(entry, at, art * unit * size, Scatter(seed, i, 3) * 360 + u * 300, false, false, c);
            ++stats.particles;
        }
        return;
    }
    const Vector2 center = canvas ? canvas->pivot : WorldToScreen(t.position());
    // Fast at first, then slowing: halfway through the time, 0.75 of the distance is covered.
    const float ease = 1 - (1 - u) * (1 - u);
    const float reach = kBurstRadius * pixelsPerUnit * s;
    for (int i = 0; i < n; ++i) {
        // Even steps around the circle, each shifted by up to 0.04 of a turn.
        const float angle = (static_cast<float>(i) / static_cast<float>(std::max(n, 1)) + (Scatter(seed, i, 1) - 0.5f) * 0.08f) *
                            2 * 3.14159265f;
        const float dist = reach * (0.55f + 0.45f * Scatter(seed, i, 2)) * ease;
        // The last term pulls the burst down, y being up here, by 0.35 of reach at the end.
        const Vector2 at = look.affine(center + Vector2{std::cos(angle), std::sin(angle)} * dist - Vector2{0, 0.35f * reach * u * u});
        Color c = base;
        c.a *= std::pow(1 - u, 1.4f);
        const float size = (1 - 0.45f * u) * (0.6f + 0.4f * Scatter(seed, i, 3));
        DrawSprite(entry, at, art * unit * size, Scatter(seed, i, 4) * 360 + u * 240, false, false, c);
        ++stats.particles;
    }
}

}  // namespace engine
