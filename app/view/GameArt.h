#pragma once
#include <string>

#include "engine/sdl/RenderStyle.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
class World;
}  // namespace engine
class FloatingLabel;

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

    // What an object's look is made from: its parts that Look reads, found
    // once while the scene's structure stays the same.
    struct LookParts {
        const engine::Animation* animation = nullptr;
        const engine::SkeletonAnimation* character = nullptr;
        const engine::Animator* animator = nullptr;
        const FloatingLabel* label = nullptr;
        const engine::SpriteRenderer* sprite = nullptr;        // with the bubble it sits on
        const engine::SpriteRenderer* parentSprite = nullptr;
        bool arrow = false;   // a hint's arrow
        bool shaken = false;  // a top object of the world, moved by the screen shake
        bool any() const;
    };
    static LookParts PartsOf(const engine::GameObject& object);
    static void Look(const engine::GameObject& object, const LookParts& parts, engine::DrawLook& look);
};
