#include "engine/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

#include "engine/Log.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SoftCompositor.h"
#include "engine/RuntimeSprites.h"

namespace engine {
namespace {

constexpr int kMaxSide = 4096;
constexpr int kMinSide = 8;
constexpr float kGrowth = 1.15f;

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// width="128" height="128" on the root element; a viewBox alone also does.
Vector2 SvgSize(const std::string& svg) {
    const auto head = svg.substr(0, std::min<std::size_t>(svg.size(), 1024));
    static const std::regex w(R"(<svg[^>]*\swidth="([0-9.]+))"), h(R"(<svg[^>]*\sheight="([0-9.]+))"),
        box(R"(<svg[^>]*\sviewBox="[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+))");
    std::smatch mw, mh, mb;
    if (std::regex_search(head, mw, w) && std::regex_search(head, mh, h))
        return {std::stof(mw[1].str()), std::stof(mh[1].str())};
    if (std::regex_search(head, mb, box)) return {std::stof(mb[1].str()), std::stof(mb[2].str())};
    return {};
}

// A backdrop is opaque all over, and copying it beats blending it.
bool Opaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w && opaque; ++x) {
            Uint32 p = 0;
            std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * s->format->BytesPerPixel, s->format->BytesPerPixel);
            opaque = (p & s->format->Amask) == s->format->Amask;
        }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

}  // namespace

void SpriteCache::FindSolid(const void* pixels, int width, int height, int pitch, int least, int& x, int& y, int& w, int& h) {
    x = y = w = h = 0;
    if (width <= 0 || height <= 0) return;
    // Row by row, the run of opaque pixels above each column; the largest
    // rectangle under that skyline (a stack of rising heights) is a candidate.
    std::vector<int> run(static_cast<std::size_t>(width), 0);
    std::vector<int> stack;
    long long best = 0;
    for (int row = 0; row < height; ++row) {
        const auto* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + static_cast<std::ptrdiff_t>(row) * pitch);
        for (int col = 0; col < width; ++col) run[static_cast<std::size_t>(col)] = (line[col] >> 24) == 0xFF ? run[static_cast<std::size_t>(col)] + 1 : 0;
        stack.clear();
        for (int col = 0; col <= width; ++col) {
            const int here = col < width ? run[static_cast<std::size_t>(col)] : 0;
            while (!stack.empty() && run[static_cast<std::size_t>(stack.back())] >= here) {
                const int top = run[static_cast<std::size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long long area = static_cast<long long>(top) * (col - left);
                if (area > best) {
                    best = area;
                    x = left, y = row - top + 1, w = col - left, h = top;
                }
            }
            stack.push_back(col);
        }
    }
    if (best < least) x = y = w = h = 0;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path artDir, float oversample)
    : renderer_(renderer), dir_(std::move(artDir)), oversample_(oversample > 0 ? oversample : 1) {
    software_ = SoftCompositor::Serves(renderer);
}

SpriteCache::~SpriteCache() {
    ReleaseReplaced();
    for (auto& [name, e] : entries_)
        if (e.sprite.texture) SDL_DestroyTexture(e.sprite.texture);
}

void SpriteCache::ReleaseReplaced() {
    for (SDL_Texture* t : replaced_) SDL_DestroyTexture(t);
    replaced_.clear();
    replacedSoft_.clear();
}

SpriteCache::Entry& SpriteCache::Load(const std::string& name) {
    // A draw asks for its art's size and then its texture: the second ask is
    // free (a picture made while the game runs is looked at every time).
    const std::uint64_t changes = RuntimeSprites::changes();
    if (last_ && last_->first == name && !last_->second.runtime && lastChanges_ == changes) return last_->second;
    std::uint64_t generation = 0;
    const DecodedImage* picture = RuntimeSprites::Find(name, &generation);
    auto [it, fresh] = entries_.try_emplace(name);
    last_ = &*it;
    lastChanges_ = changes;
    Entry& e = it->second;
    e.name = &it->first;
    if (picture || e.runtime) {
        // A picture made while the game runs: follow its every change.
        if (!picture) {
            if (e.sprite.texture) replaced_.push_back(e.sprite.texture);
            if (e.sprite.soft) replacedSoft_.push_back(std::move(e.sprite.soft));
            e = Entry{};
            e.name = &it->first;
            e.runtime = e.missing = true;
        } else if (fresh || !e.runtime || e.generation != generation) {
            e.runtime = true;
            e.vector = false;
            e.generation = generation;
            e.missing = !Upload(name, e, *picture);
            e.art = e.missing ? Vector2{} : Vector2{static_cast<float>(picture->width), static_cast<float>(picture->height)};
        }
        return e;
    }
    if (!fresh) return e;
    const std::filesystem::path svg = dir_ / (name + ".svg"), png = dir_ / (name + ".png");
    if (std::filesystem::exists(svg)) {
        e.vector = true;
        e.bytes = ReadFile(svg);
        e.art = SvgSize(e.bytes);
    } else if (std::filesystem::exists(png)) {
        e.bytes = ReadFile(png);
    }
    if (e.bytes.empty()) {
        e.missing = true;
        Log::Write("No art named '" + name + "' in " + dir_.string());
        return e;
    }
    if (!e.vector) {
        // A bitmap has one size; load it now to learn it.
        if (!Rasterize(name, e, 0)) e.missing = true;
        else e.art = {static_cast<float>(e.sprite.width), static_cast<float>(e.sprite.height)};
    } else if (e.art.x <= 0 || e.art.y <= 0) {
        // No size in the file: rasterise at its own size and take that.
        if (!Rasterize(name, e, 0)) e.missing = true;
        else e.art = {static_cast<float>(e.sprite.width), static_cast<float>(e.sprite.height)};
    }
    return e;
}

bool SpriteCache::Rasterize(const std::string& name, Entry& e, int longSide) {
    SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
    SDL_Surface* surface = nullptr;
    if (e.vector && longSide > 0) {
        const bool wide = e.art.x >= e.art.y;
        surface = IMG_LoadSizedSVG_RW(rw, wide ? longSide : 0, wide ? 0 : longSide);
        SDL_RWclose(rw);
    } else {
        surface = IMG_Load_RW(rw, 1);
    }
    if (!surface) {
        Log::Write("Cannot load art '" + name + "': " + IMG_GetError());
        return false;
    }
    return Upload(name, e, surface);
}

bool SpriteCache::Upload(const std::string& name, Entry& e, const DecodedImage& picture) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32, picture.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Write("Cannot take the picture '" + name + "': " + SDL_GetError());
        return false;
    }
    return Upload(name, e, surface);
}

bool SpriteCache::Upload(const std::string& name, Entry& e, SDL_Surface* surface) {
    // The one layout every renderer takes and the software one blends fastest.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = argb;
        if (!surface) {
            Log::Write("Cannot convert art '" + name + "': " + SDL_GetError());
            return false;
        }
    }
    const bool opaque = Opaque(surface);
    int sx = 0, sy = 0, sw = 0, sh = 0;
    if (!opaque && SDL_LockSurface(surface) == 0) {
        FindSolid(surface->pixels, surface->w, surface->h, surface->pitch, kLeastSolid, sx, sy, sw, sh);
        SDL_UnlockSurface(surface);
    }
    // A software renderer's pictures are kept for its compositor only; an
    // SDL texture is made of one when a call needs SDL to draw it.
    SDL_Texture* texture = software_ ? nullptr : SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    std::shared_ptr<const SoftPicture> soft;
    if (software_) soft = SoftPicture::FromSurface(surface, SoftPicture::Kind::Colour);
    SDL_FreeSurface(surface);
    if (!texture && !soft) {
        Log::Write("Cannot make a texture of '" + name + "': " + SDL_GetError());
        return false;
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    if (e.sprite.texture) replaced_.push_back(e.sprite.texture);
    if (e.sprite.soft) replacedSoft_.push_back(std::move(e.sprite.soft));
    e.sprite = {texture, w, h, opaque, DrawList::NewPictureId(), sx, sy, sw, sh, std::move(soft)};
    ++rasterizations_;
    return true;
}

Vector2 SpriteCache::ArtSize(const std::string& name) { return ArtSize(Load(name)); }

const SpriteCache::Sprite* SpriteCache::Get(const std::string& name, float pixels) { return Get(Load(name), pixels); }

Vector2 SpriteCache::ArtSize(Entry& entry) {
    // A picture made while the game runs is followed through every change.
    const Entry& e = entry.runtime ? Load(*entry.name) : entry;
    return e.missing ? Vector2{} : e.art;
}

const SpriteCache::Sprite* SpriteCache::Get(Entry& entry, float pixels) {
    Entry& e = entry.runtime ? Load(*entry.name) : entry;
    const std::string& name = *e.name;
    if (e.missing) return nullptr;
    if (e.vector) {
        const int have = std::max(e.sprite.width, e.sprite.height);
        if (!e.sprite.made() || have + 0.5f < pixels) {
            // A picture that grows (a pop, a pulse) grows on for a while:
            // made a little larger than asked, it is not made again each frame.
            const float grown = e.sprite.made() ? std::max(pixels, static_cast<float>(have) * kGrowth / oversample_) : pixels;
            const float want = std::max(grown, 1.f) * oversample_;
            const int side = std::clamp(static_cast<int>(std::ceil(want)), kMinSide, kMaxSide);
            // A file that will not rasterise is given up on, not retried each frame.
            if (side > have && !Rasterize(name, e, side) && !e.sprite.made()) e.missing = true;
        }
    }
    return e.sprite.made() ? &e.sprite : nullptr;
}

}  // namespace engine
