#pragma once
#include <string>

#include "engine/sdl/RenderStyle.h"

namespace engine {
class World;
}  // namespace engine

// How Bubble Lanterns' art is drawn: how big an art pixel is (bubbles and
// what sits on them are sized by the board's bubble scale, everything else
// is drawn one art pixel to one pixel of the 480x800 reference screen), and
// what the art does with the scene's animation clips and the character's
// moods (panels that pop in, the fade, banners that come and go, the
// lamplighter's faces).
class GameArt {
public:
    // A bubble's picture across at scale 1, in world units: the board's
    // BUBBLE_SCALE is the cell pitch over this.
    static constexpr float kBubbleWorldSize = 0.6f;
    // The reference screen is 800 pixels for the camera's 8.6 world units.
    static constexpr float kScreenUnitsPerPixel = 8.6f / 800.0f;

    static engine::RenderStyle Style();
    // Starts noting the world's animation clips step by step, so a frame
    // drawn at any moment shows what they left behind. Call once the scene
    // is built; drawing starts it too, but only from the first drawn frame.
    static void Watch(engine::World& world);
    static float UnitsPerPixel(const std::string& sprite);
    static void Look(const engine::GameObject& object, engine::DrawLook& look);
};
