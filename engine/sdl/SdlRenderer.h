#pragma once
#include <filesystem>
#include <memory>

#include "engine/sdl/RenderStyle.h"

struct SDL_Renderer;

namespace engine {

class GameObject;
class World;

struct RenderStats {
    int sprites = 0;
    int images = 0;
    int texts = 0;
    int particles = 0;
};

// Draws a World on an SDL renderer (a window's or a software one on a
// surface), fitted into the output with bars where the aspect differs.
//
// World sprites first, seen through the main camera: sorted by sorting
// layer, then sortingOrder, then z (farther first), then age; each with its
// colour, flips, rotation and scale. Then the screen-space UI, canvas by
// canvas (UiTree's order): Images with their fills, Texts, and sprites and
// particles that live under a canvas. Inactive objects and disabled
// renderers, images and texts draw nothing.
//
// A ParticleEffect draws its particles while it plays, with the sprite of
// the SpriteRenderer on its object, which then does not draw by itself.
class SdlRenderer {
public:
    // `oversample`: texture pixels per output pixel of an SVG's largest use.
    SdlRenderer(SDL_Renderer* renderer, std::filesystem::path artDir, RenderStyle style, float oversample = 2);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the whole output and draws one frame. `pressed` is drawn as
    // held down (the UI control under a finger).
    void Draw(const World& world, const GameObject* pressed = nullptr);
    const RenderStats& stats() const;
    int rasterizations() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
