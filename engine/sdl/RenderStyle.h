#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Vector.h"
#include "engine/sdl/ObjectLook.h"

namespace engine {

class GameObject;

// What an object's art makes of its state this frame, on top of what its
// components say: an animation clip that pops a panel in, a fade, a mood
// that swaps the character's picture. Scale and offset act about the
// object's own pivot and carry down to everything under it, as do alpha and
// tint.
struct DrawLook {
    float alpha = 1;
    float scale = 1;
    Vector2 offset;  // reference-screen pixels, y up
    Color tint = Color::White();
    // Drawn instead of the object's own sprite when set; a UI object with no
    // Image of its own shows it in its rectangle.
    std::string sprite;
    // When 0 or more: the object's own colour alpha is replaced by this (a
    // fade panel that is clear until its clip plays). Not carried down.
    float ownAlpha = -1;
    bool hidden = false;  // the object and everything under it
    // The look moves on its own, slowly (an idle breath, a glow), and
    // carries down: a window at rest may show it at a lower rate.
    bool ambient = false;
};

// How a game's art is drawn. The drawing model says which sprite sits where;
// the style says how big an art pixel is and what the art does with the
// animation states, which the model leaves to art.
struct RenderStyle {
    // World units that one pixel of a sprite's art covers at scale 1; unset
    // means 0.01.
    std::function<float(const std::string& sprite)> unitsPerPixel;
    // Asked for every drawn object; leaves the look alone by default.
    std::function<void(const GameObject& object, DrawLook& look)> look;
    // The look of one object, asked every frame it is drawn.
    using ObjectLook = engine::ObjectLook;
    // When set, used instead of `look`: asked once per object while the
    // scene's structure stays the same (World::sceneVersion: objects,
    // components, parents, sibling order, names, tags, activity), so what it
    // finds of that structure may be kept in the answer. An empty answer: the
    // object carries its parent's look and is not asked about every frame.
    std::function<ObjectLook(const GameObject& object)> lookFor;
    // Particles of an effect whose object has no SpriteRenderer to lend them
    // its sprite; empty draws none.
    std::string particleSprite;
    // Sorting layers from the back; a layer not listed sorts with the first.
    std::vector<std::string> sortingLayers{"Default"};
    // A dark rim round texts, as a share of the font size (0 for none).
    float textOutline = 0;
    Color textOutlineColor{0, 0, 0, 0.6f};
    std::filesystem::path regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // The face of a Text whose font is empty.
    bool boldByDefault = true;
};

}  // namespace engine
