/*
 * Turns UI pictures and text into commands on `list`, which Play draws once Swap has made the list
 * the shown one; nothing reaches the renderer from here. DrawImage settles the colour first, then
 * the output box and the sprite, and records one command: a fan for a partial radial fill, a plain
 * fill without a sprite, or an upright or turned copy. DrawText settles face, pixel size and
 * colour and hands over to DrawTextAt, which places cached text pictures, rim first. Both scale by
 * the carried look and multiply its tint and alpha into the colour.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/sdl/SdlRendererImpl.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;
// How a control looks held down and switched off.
constexpr float kPressedShade = 0.78f;
constexpr float kDisabledShade = 0.78f;
constexpr float kDisabledAlpha = 0.5f;

// Clamped before scaling, so a value of 1.2 gives 255 instead of wrapping; 0.5 gives 127.5,
// rounded to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Only the corner goes through the whole transform; width and height just grow by k, so the result
// stays an upright box.
Rect Apply(const LookAffine& a, const Rect& r) {
    const Vector2 min = a({r.x, r.y});
    return {min.x, min.y, r.width * a.k, r.height * a.k};
}

// Where a ray from the centre at `degrees` (y up) leaves a box of half size h.
Vector2 Edge(float degrees, Vector2 h) {
    const float a = degrees * kPi / 180;
    const float c = std::cos(a), s = std::sin(a);
    // The nearer of the two sides ends the ray; 1e9 stands in for a side the ray runs parallel to.
    // With h = (50, 20) at 45 degrees the distances are 70.7 and 28.3, giving the point (20, 20).
    const float t = std::min(std::fabs(c) > 1e-6f ? h.x / std::fabs(c) : 1e9f, std::fabs(s) > 1e-6f ? h.y / std::fabs(s) : 1e9f);
    return {c * t, s * t};
}

}  // namespace

void SdlRenderer::Impl::DrawImage(const Image& image, SpriteMemo& memo, const GameObject& o, bool interactable, const Rect& rect, float degrees,
                                  const CarriedLook& look) {
    list.SetAmbient(look.ambient);
    const float f = image.fillAmount();
    if (f <= 0) return;
    Color c = Multiply(image.color, look.tint);
    // A negative ownAlpha means none is set; zero or more replaces the picture's tinted alpha, and
    // the carried alpha still fades it.
    if (look.ownAlpha >= 0) c.a = look.ownAlpha;
    c.a *= look.alpha;
    if (pressed == &o) c = {c.r * kPressedShade, c.g * kPressedShade, c.b * kPressedShade, c.a};
    if (!interactable) c = {c.r * kDisabledShade, c.g * kDisabledShade, c.b * kDisabledShade, c.a * kDisabledAlpha};
    // 0.002 is about half a step of an 8-bit alpha, so nothing visible is skipped.
    if (c.a <= 0.002f) return;
    SDL_FRect dst = ToOutput(Apply(look.affine, rect));
    if (dst.w <= 0 || dst.h <= 0) return;

    SDL_Texture* texture = nullptr;
    const SpriteCache::Sprite* art = nullptr;
    int tw = 1, th = 1;
    const std::string& sprite = look.sprite.empty() ? image.sprite : look.sprite;
    if (!sprite.empty()) {
        // Asked for by the longer side in output pixels, hence after ToOutput. A named sprite that
        // can't be had draws nothing, while an empty name leaves `art` null and ends in a plain
        // fill.
        const SpriteCache::Sprite* s = sprites.Get(Resolve(memo, sprite), std::max(dst.w, dst.h));
        if (!s) return;
        art = s;
        texture = s->texture;
        tw = s->width;
        th = s->height;
    }
    ++stats.images;

    // A full radial fill passes by here and is drawn as an ordinary whole copy.
    if (image.fillMethod == FillMethod::Radial360 && f < 1) {
        // A fan from the centre, cut at the box's edges: the corners lying
        // inside the sweep are vertices of their own, so edges stay straight.
        static constexpr float kStart[] = {-90, 0, 90, 180};
        // Degrees with y up: origin 0 starts at the bottom, then right, top and left. The clamp
        // keeps the index inside the table.
        const float start = kStart[std::clamp(image.fillOrigin, 0, 3)];
        const float dir = image.fillClockwise ? -1.f : 1.f;
        const float sweep = f * 360;
        const Vector2 half{dst.w * 0.5f, dst.h * 0.5f};
        const float corner = std::atan2(half.y, half.x) * 180 / kPi;
        std::vector<float> angles{0};
        // Angles are kept as distances along the sweep, and the extra turns find each corner
        // whatever the start and direction. Half a square clockwise from the bottom gives 0, 45,
        // 135, 180: the corner at 225, one turn back, is -135, and (-135 + 90) * -1 = 45.
        for (int turn = -1; turn <= 2; ++turn)
            for (float a : {corner, 180 - corner, 180 + corner, 360 - corner}) {
                const float along = (a + 360.f * static_cast<float>(turn) - start) * dir;
                if (along > 0 && along < sweep) angles.push_back(along);
            }
        angles.push_back(sweep);
        // Corners were added turn by turn, not in sweep order, and the fan needs neighbours side
        // by side.
        std::sort(angles.begin(), angles.end());
        const SDL_Color col = ToSdl(c);
        const SDL_FPoint mid{dst.x + half.x, dst.y + half.y};
        std::vector<SDL_Vertex> v{{mid, col, {0.5f, 0.5f}}};
        for (float along : angles) {
            const Vector2 e = Edge(start + dir * along, half);
            const SDL_FPoint p{mid.x + e.x, mid.y - e.y};
            // Texture coordinates follow the position in the box, so the sweep uncovers the
            // picture without bending it.
            v.push_back({p, col, {(p.x - dst.x) / dst.w, (p.y - dst.y) / dst.h}});
        }
        std::vector<int> idx;
        for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
        // The vertices carry the colour.
        list.Geometry(texture, art ? art->id : 0, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()),
                      SDL_BLENDMODE_BLEND, art ? art->soft.get() : nullptr);
        return;
    }

    // Linear fills keep the part on the origin's side, in whole texture pixels.
    SDL_Rect src{0, 0, tw, th};
    if (f < 1 && image.fillMethod != FillMethod::Radial360) {
        const bool horizontal = image.fillMethod == FillMethod::Horizontal;
        const int full = horizontal ? tw : th;
        // The share is taken back from the rounded pixel count so the picture isn't stretched:
        // 0.33 of 10 pixels keeps 3, and a box 200 wide becomes 60, not 66.
        const int keep = art ? std::clamp(static_cast<int>(std::lround(full * f)), 0, full) : full;
        const float share = art ? static_cast<float>(keep) / static_cast<float>(full) : f;
        if (share <= 0) return;
        // Origin 0 is left / bottom, 1 right / top; the screen's y runs down.
        const bool farSide = horizontal ? image.fillOrigin == 1 : image.fillOrigin == 0;
        if (horizontal) {
            // The box must move before it shrinks, as the shift uses its full width: keeping 3 of
            // 10 on the right reads from pixel 7 and moves a 200 wide box by 140.
            if (farSide) {
                src.x = tw - keep;
                dst.x += dst.w * (1 - share);
            }
            src.w = keep;
            dst.w *= share;
        } else {
            if (farSide) {
                src.y = th - keep;
                dst.y += dst.h * (1 - share);
            }
            src.h = keep;
            dst.h *= share;
        }
    }
    if (!art) {
        list.Fill(dst, ToSdl(c), SDL_BLENDMODE_BLEND);
        return;
    }
    // Whole turns count as upright too. The angle is negated for CopyEx because SDL turns
    // clockwise.
    const bool upright = std::fabs(std::fmod(degrees, 360.f)) < 0.01f;
    const SDL_BlendMode blend = Blending(*art, c, upright);
    const SDL_Rect solid{art->solidX, art->solidY, art->solidW, art->solidH};
    if (upright) list.Copy(texture, art->id, &src, dst, ToSdl(c), blend, &solid, art->soft.get());
    else list.CopyEx(texture, art->id, &src, dst, ToSdl(c), blend, -degrees, SDL_FLIP_NONE, art->soft.get());
}

void SdlRenderer::Impl::DrawText(const Text& text, TextMemo& memo, const Rect& rect, float perUnit, const CarriedLook& look) {
    list.SetAmbient(look.ambient);
    const float px = static_cast<float>(text.fontSize) * perUnit * look.affine.k * box.scale;
    if (px < 3) return;
    TextCache::Face face = style.boldByDefault ? TextCache::Face::Bold : TextCache::Face::Regular;
    // A font named by the text overrides the style's default: without "Bold" or "bold" in its name
    // it is Regular, even where the style is bold.
    if (!text.font.empty())
        face = text.font.find("Bold") != std::string::npos || text.font.find("bold") != std::string::npos ? TextCache::Face::Bold
                                                                                                            : TextCache::Face::Regular;
    Color c = Multiply(text.color, look.tint);
    c.a *= look.alpha;
    DrawTextAt(text.text, memo, face, static_cast<int>(std::lround(px)), c, Apply(look.affine, rect), static_cast<int>(text.alignment));
    ++stats.texts;
}

void SdlRenderer::Impl::DrawTextAt(const std::string& s, TextMemo& memo, TextCache::Face face, int px, Color color, const Rect& rect,
                                   int anchor) {
    if (color.a <= 0.002f) return;
    const SDL_FRect out = ToOutput(rect);
    const int wrap = rect.width > 0 ? static_cast<int>(out.w) : 0;
    // Anchors run row by row from the top left, so 5 is middle right (column 2, row 1).
    const int column = anchor % 3, row = anchor / 3;
    const auto align = column == 0 ? TextCache::Align::Left : column == 1 ? TextCache::Align::Center : TextCache::Align::Right;
    const TextCache::Texture* t = texts.Get(memo.text, s, face, px, 0, wrap, align);
    if (!t) return;
    const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    const float x = column == 0 ? out.x : column == 1 ? out.x + (out.w - w) * 0.5f : out.x + out.w - w;
    const float y = row == 0 ? out.y : row == 1 ? out.y + (out.h - h) * 0.5f : out.y + out.h - h;
    // A styled rim is at least one pixel: at 10 px a share of 0.04 rounds to 0 and is raised to 1.
    const int outline = style.textOutline > 0 ? std::max(1, static_cast<int>(std::lround(px * style.textOutline))) : 0;
    if (outline > 0) {
        // Recorded before the text so the letters lie on top; without a rim picture the text is
        // still drawn. The wrap width grows by the rim on both sides (200 with a rim of 2 asks for
        // 204), but 0 stays 0.
        if (const TextCache::Texture* o = texts.Get(memo.outline, s, face, px, outline, wrap > 0 ? wrap + 2 * outline : 0, align)) {
            const Color oc = style.textOutlineColor;
            // The rim's picture is wider by the rim on each side; centred on the text.
            const SDL_FRect d{x + (w - static_cast<float>(o->width)) * 0.5f, y + (h - static_cast<float>(o->height)) * 0.5f,
                              static_cast<float>(o->width), static_cast<float>(o->height)};
            list.Copy(o->texture, o->id, nullptr, d, {Byte(oc.r), Byte(oc.g), Byte(oc.b), Byte(oc.a * color.a)}, SDL_BLENDMODE_BLEND,
                      nullptr, o->soft.get());
        }
    }
    const SDL_FRect d{x, y, w, h};
    list.Copy(t->texture, t->id, nullptr, d, {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}, SDL_BLENDMODE_BLEND, nullptr,
              t->soft.get());
}

}  // namespace engine
