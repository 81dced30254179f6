#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/sdl/RenderStyle.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class GameObject;
class World;

struct RenderStats {
    int sprites = 0;
    int images = 0;
    int texts = 0;
    int particles = 0;
    int calls = 0;  // drawing calls in the frame
};

// A rectangle of output pixels, origin top-left.
struct OutputRect {
    int x = 0, y = 0, w = 0, h = 0;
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
//
// A frame is first worked out as a list of drawing calls (Build) and then
// drawn (Update), so that a frame that draws what the output already shows
// costs no drawing at all, and on a software renderer only the rectangles
// that changed are drawn again. There every picture is copied at the size it
// is drawn (a scaled copy is kept while it is used), so a rectangle drawn
// again has exactly the pixels a whole frame would have there.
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

    // Works out the frame without drawing anything.
    void Build(const World& world, const GameObject* pressed = nullptr);
    // Draws what the last built frame changes against the frame drawn
    // before it. Damage draws only the changed rectangles, for an output
    // that keeps its pixels between frames (a software window surface);
    // Whole draws the whole frame if anything changed, for one that does not
    // (a GPU's back buffer). Answers the rectangles drawn: none when the
    // frame is the one already shown.
    enum class Redraw : std::uint8_t { Damage, Whole };
    std::vector<OutputRect> Update(Redraw how);
    // Whether all that the last Update found changed was drawn for ambient
    // looks (RenderStyle's DrawLook::ambient): the scene is otherwise at rest.
    bool lastChangeAmbient() const;
    // The output no longer shows the last frame (a new window surface, an
    // exposed window): the next Update draws all of it.
    void Invalidate();
    // The surface a software renderer made with SDL_CreateSoftwareRenderer
    // draws on (a window's renderer finds its window's).
    void SetTargetSurface(SDL_Surface* surface);

    const RenderStats& stats() const;
    int rasterizations() const;
    // Textures kept between frames: texts and scaled and turned copies.
    std::size_t keptTextures() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
