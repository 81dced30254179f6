#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

// Draws a named sprite at its transform. Sprites sort by layer, then by
// sortingOrder (higher on top). A disabled renderer draws nothing.
class SpriteRenderer : public CopyableComponent<SpriteRenderer> {
public:
    std::string sprite;  // asset name; empty draws nothing
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    std::string sortingLayer = "Default";
};

}  // namespace engine
