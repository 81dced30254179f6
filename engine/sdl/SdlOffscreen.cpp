/*
 * Draws a World into a surface in memory through SDL's software renderer and lets the pixels be
 * saved, read one by one or turned grey. The surface, the SDL_Renderer on it and the SdlRenderer
 * above both are built in that order and taken down in reverse. Draw paints the full frame, Update
 * only the changed rectangles, and the other methods work on whatever the surface holds at that
 * moment. ReadPng loads a file into the same 0xRRGGBBAA form that Pixel answers.
 */
#include "engine/sdl/SdlOffscreen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {
namespace {
// The software renderer's fast blending works on ARGB8888.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// As 0xRRGGBBAA.
std::uint32_t ReadPixel(const SDL_Surface* s, int x, int y) {
    // pitch counts bytes, so the row is found through a byte pointer before the pixels are read as
    // 32-bit values.
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    const Uint32 argb = reinterpret_cast<const Uint32*>(row)[x];
    // Alpha moves from the top byte to the bottom one: 0xFF112233 becomes 0x112233FF.
    return argb << 8 | argb >> 24;
}
}  // namespace

struct SdlOffscreen::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

SdlOffscreen::SdlOffscreen(int width, int height, std::filesystem::path artDir, RenderStyle style) : impl_(std::make_unique<Impl>()) {
    // SDL_ttf counts its initialisations, so each object pairs this with one TTF_Quit.
    TTF_Init();
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    if (impl_->surface) impl_->sdlRenderer = SDL_CreateSoftwareRenderer(impl_->surface);
    if (!impl_->sdlRenderer) {
        // Copied before the cleanup, whose SDL calls could replace the message. The destructor
        // does not run when a constructor throws, so the surface and SDL_ttf are given back by
        // hand here.
        const std::string why = SDL_GetError();
        if (impl_->surface) SDL_FreeSurface(impl_->surface);
        TTF_Quit();
        throw std::runtime_error("cannot draw offscreen: " + why);
    }
    // Drawn at the size it is seen at: the software renderer scales with a
    // plain filter, so a texture made for the size beats one made larger.
    impl_->renderer = std::make_unique<SdlRenderer>(impl_->sdlRenderer, std::move(artDir), std::move(style), 1.0f);
    impl_->renderer->SetTargetSurface(impl_->surface);
}

SdlOffscreen::~SdlOffscreen() {
    // SdlRenderer destroys textures that belong to sdlRenderer, so it has to go first; the surface
    // goes after the renderer that draws into it.
    impl_->renderer.reset();
    SDL_DestroyRenderer(impl_->sdlRenderer);
    SDL_FreeSurface(impl_->surface);
    TTF_Quit();
}

void SdlOffscreen::Draw(const World& world) {
    impl_->renderer->Draw(world);
    SDL_RenderPresent(impl_->sdlRenderer);
}

std::vector<OutputRect> SdlOffscreen::Update(const World& world) {
    impl_->renderer->Build(world);
    std::vector<OutputRect> drawn = impl_->renderer->Update(SdlRenderer::Redraw::Damage);
    // SDL queues draw calls; without the flush, Pixel or SavePng could read the surface before
    // they are carried out.
    SDL_RenderFlush(impl_->sdlRenderer);
    return drawn;
}

bool SdlOffscreen::SavePng(const std::filesystem::path& path) const {
    if (IMG_SavePNG(impl_->surface, path.c_str()) != 0) {
        Log::Write("Cannot write " + path.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

void SdlOffscreen::Greyscale() {
    SDL_Surface* s = impl_->surface;
    SDL_LockSurface(s);
    // Undoes the sRGB curve, since luminance weights hold only for linear light. The sum is then
    // encoded again: pure red gives 0.2126 linear, about 0.498 encoded, so 0xFFFF0000 turns into
    // 0xFF7F7F7F.
    const auto linear = [](Uint32 c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 argb = row[x];
            const double l =
                0.2126 * linear(argb >> 16 & 0xFF) + 0.7152 * linear(argb >> 8 & 0xFF) + 0.0722 * linear(argb & 0xFF);
            const double v = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
            const auto g = static_cast<Uint32>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
            row[x] = (argb & 0xFF000000u) | g << 16 | g << 8 | g;
        }
    }
    SDL_UnlockSurface(s);
}

std::uint32_t SdlOffscreen::Pixel(int x, int y) const { return ReadPixel(impl_->surface, x, y); }
int SdlOffscreen::width() const { return impl_->surface->w; }
int SdlOffscreen::height() const { return impl_->surface->h; }
SdlRenderer& SdlOffscreen::renderer() { return *impl_->renderer; }

PngPicture ReadPng(const std::filesystem::path& path) {
    PngPicture out;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, kFormat, 0);
    SDL_FreeSurface(loaded);
    if (!s) return out;
    SDL_LockSurface(s);
    out.width = s->w;
    out.height = s->h;
    out.pixels.reserve(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) out.pixels.push_back(ReadPixel(s, x, y));
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace engine
