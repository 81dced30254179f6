#include "engine/sdl/DrawList.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// A changed stretch of the list is looked for this far ahead: a call that
// came or went shifts the rest, and the two lists line up again after it.
constexpr std::size_t kLookAhead = 48;
// Past this share of the output, drawing everything is no dearer.
constexpr double kWholeShare = 0.6;

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

long long Area(const SDL_Rect& r) { return Empty(r) ? 0 : static_cast<long long>(r.w) * r.h; }

// Whole pixels that a float rectangle reaches into.
SDL_Rect Covering(float x0, float y0, float x1, float y1, int margin) {
    const int ix0 = static_cast<int>(std::floor(x0)) - margin, iy0 = static_cast<int>(std::floor(y0)) - margin;
    const int ix1 = static_cast<int>(std::ceil(x1)) + margin, iy1 = static_cast<int>(std::ceil(y1)) + margin;
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

// What SDL's software renderer makes of a float rectangle: each number cut
// to a whole one, and at least a pixel across.
SDL_Rect Truncated(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1), std::max(static_cast<int>(r.h), 1)};
}

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && SameColor(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

// Two rectangles are drawn as one when that costs at most this many pixels
// more than drawing both: a few dozen small ones along a diagonal stay apart
// instead of becoming the box around them all. Where two overlap, drawing
// both draws the overlap twice (and sends it twice), so overlapping rows of
// a scrolling board become one.
constexpr long long kJoinSlack = 32 * 32;

long long JoinCost(const SDL_Rect& a, const SDL_Rect& b) { return Area(Union(a, b)) - Area(a) - Area(b); }

// Adds a rectangle to the set, joined with every one that is cheap to join.
void Add(std::vector<SDL_Rect>& set, SDL_Rect r) {
    for (std::size_t k = 0; k < set.size();) {
        if (JoinCost(set[k], r) <= kJoinSlack) {
            r = Union(r, set[k]);
            set[k] = set.back();
            set.pop_back();
            k = 0;  // the grown one may now be cheap to join with one already passed
        } else {
            ++k;
        }
    }
    set.push_back(r);
}

// The rectangles joined where that is cheap, then the cheapest pairs joined
// until there are few enough. They may still overlap a little: drawing a
// rectangle again draws the same pixels.
std::vector<SDL_Rect> Merge(const std::vector<SDL_Rect>& rects, std::size_t most) {
    std::vector<SDL_Rect> set;
    for (const SDL_Rect& r : rects) Add(set, r);
    while (set.size() > most) {
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < set.size(); ++i)
            for (std::size_t j = i + 1; j < set.size(); ++j) {
                const long long cost = JoinCost(set[i], set[j]);
                if (best < 0 || cost < best) best = cost, bi = i, bj = j;
            }
        const SDL_Rect joined = Union(set[bi], set[bj]);
        set.erase(set.begin() + static_cast<std::ptrdiff_t>(bj));
        set.erase(set.begin() + static_cast<std::ptrdiff_t>(bi));
        Add(set, joined);
    }
    return set;
}

}  // namespace

bool DrawList::Header::operator==(const Header& o) const {
    return outputWidth == o.outputWidth && outputHeight == o.outputHeight && SameRect(box, o.box) && world == o.world &&
           SameColor(background, o.background);
}

std::uint64_t DrawList::NewPictureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void DrawList::Begin(const Header& header) {
    header_ = header;
    ambient_ = false;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::Push(DrawCommand c) {
    c.bounds = Intersect(c.bounds, header_.box);
    c.ambient = ambient_;
    commands_.push_back(c);
}

// A copy of (part of) a texture to a float rectangle.
static DrawCommand PictureCall(DrawCommand::Kind kind, SDL_Texture* texture, std::uint64_t picture, const SDL_Rect* src,
                        const SDL_FRect& dst, SDL_Color color, SDL_BlendMode blend) {
    DrawCommand c;
    c.kind = kind;
    c.texture = texture;
    c.picture = picture;
    c.wholeTexture = src == nullptr;
    if (src) c.src = *src;
    c.dst = dst;
    c.pixels = Truncated(dst);
    c.color = color;
    c.blend = blend;
    return c;
}

void DrawList::Copy(SDL_Texture* texture, std::uint64_t picture, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color color,
                    SDL_BlendMode blend, const SDL_Rect* solid, const SoftPicture* soft) {
    DrawCommand c = PictureCall(DrawCommand::Kind::Copy, texture, picture, src, dst, color, blend);
    if (solid) c.solid = *solid;
    c.soft = soft;
    c.bounds = Union(c.pixels, Covering(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, 0));
    Push(c);
}

void DrawList::CopyEx(SDL_Texture* texture, std::uint64_t picture, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color color,
                      SDL_BlendMode blend, float angle, int flip, const SoftPicture* soft) {
    DrawCommand c = PictureCall(DrawCommand::Kind::CopyEx, texture, picture, src, dst, color, blend);
    c.soft = soft;
    c.angle = angle;
    c.flip = static_cast<std::uint8_t>(flip);
    // Turned about its centre: the box of the turned rectangle, and a pixel
    // or two for the rotation's own rounding.
    const double a = static_cast<double>(angle) * 3.14159265358979 / 180;
    const float cs = static_cast<float>(std::fabs(std::cos(a))), sn = static_cast<float>(std::fabs(std::sin(a)));
    const float hx = (dst.w * cs + dst.h * sn) * 0.5f, hy = (dst.w * sn + dst.h * cs) * 0.5f;
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    c.bounds = Covering(cx - hx, cy - hy, cx + hx, cy + hy, 2);
    Push(c);
}

void DrawList::Fill(const SDL_FRect& dst, SDL_Color color, SDL_BlendMode blend) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.dst = dst;
    c.pixels = Truncated(dst);
    c.color = color;
    c.blend = blend;
    c.bounds = Union(c.pixels, Covering(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, 0));
    Push(c);
}

void DrawList::Geometry(SDL_Texture* texture, std::uint64_t picture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                        int indexCount, SDL_BlendMode blend, const SoftPicture* soft) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Geometry;
    c.texture = texture;
    c.soft = soft;
    c.picture = picture;
    c.blend = blend;
    c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    c.vertexCount = static_cast<std::uint32_t>(vertexCount);
    c.firstIndex = static_cast<std::uint32_t>(indices_.size());
    c.indexCount = static_cast<std::uint32_t>(indexCount);
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < vertexCount; ++i) {
        x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
    }
    c.bounds = Covering(x0, y0, x1, y1, 1);
    Push(c);
}

bool DrawList::Same(const DrawCommand& a, const DrawList& other, const DrawCommand& b, Compare how) const {
    if (a.kind != b.kind || a.blend != b.blend || !SameColor(a.color, b.color) || a.picture != b.picture) return false;
    if (a.wholeTexture != b.wholeTexture || (!a.wholeTexture && !SameRect(a.src, b.src))) return false;
    switch (a.kind) {
        case DrawCommand::Kind::Copy:
        case DrawCommand::Kind::Fill:
            return how == Compare::Pixels ? SameRect(a.pixels, b.pixels) : SameRect(a.dst, b.dst);
        case DrawCommand::Kind::CopyEx: return a.angle == b.angle && a.flip == b.flip && SameRect(a.dst, b.dst);
        case DrawCommand::Kind::Geometry:
            if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
            for (std::uint32_t i = 0; i < a.vertexCount; ++i)
                if (!SameVertex(vertices_[a.firstVertex + i], other.vertices_[b.firstVertex + i])) return false;
            return std::memcmp(&indices_[a.firstIndex], &other.indices_[b.firstIndex], a.indexCount * sizeof(int)) == 0;
    }
    return false;
}

std::vector<SDL_Rect> DrawList::Damage(const DrawList& before, const DrawList& after, Compare how, int maxRects,
                                       bool* onlyAmbient) {
    const Header& h = after.header_;
    const SDL_Rect whole{0, 0, h.outputWidth, h.outputHeight};
    bool ambient = true;
    if (onlyAmbient) *onlyAmbient = false;
    if (!(before.header_ == h)) return {whole};
    const auto& a = before.commands_;
    const auto& b = after.commands_;
    std::vector<SDL_Rect> changed;
    const auto note = [&changed, &ambient](const DrawCommand& c) {
        ambient = ambient && c.ambient;
        if (!Empty(c.bounds)) changed.push_back(c.bounds);
    };
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (before.Same(a[i], after, b[j], how)) {
            ++i, ++j;
            continue;
        }
        // Calls that went (a[i..i+d)) or came (b[j..j+d)) before the lists meet again.
        std::size_t gone = 0, came = 0;
        for (std::size_t d = 1; d <= kLookAhead && !gone && !came; ++d) {
            if (i + d < a.size() && before.Same(a[i + d], after, b[j], how)) gone = d;
            else if (j + d < b.size() && before.Same(a[i], after, b[j + d], how)) came = d;
        }
        if (gone) {
            for (; gone > 0; --gone) note(a[i++]);
        } else if (came) {
            for (; came > 0; --came) note(b[j++]);
        } else {
            note(a[i++]);
            note(b[j++]);
        }
    }
    for (; i < a.size(); ++i) note(a[i]);
    for (; j < b.size(); ++j) note(b[j]);
    if (onlyAmbient) *onlyAmbient = ambient;
    if (changed.empty()) return {};
    std::vector<SDL_Rect> rects = Merge(changed, static_cast<std::size_t>(std::max(1, maxRects)));
    long long area = 0;
    for (SDL_Rect& r : rects) {
        r = Intersect(r, whole);
        area += Area(r);
    }
    std::erase_if(rects, Empty);
    if (static_cast<double>(area) > kWholeShare * static_cast<double>(Area(whole))) return {whole};
    return rects;
}

}  // namespace engine
