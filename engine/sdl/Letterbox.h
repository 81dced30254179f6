#pragma once
#include <algorithm>

#include "engine/Vector.h"

namespace engine {

// The game's reference screen (480x800 portrait) fitted into a window's
// drawable area at the largest scale that shows all of it, centred, with
// bars on the sides that are left over. Output pixels have their origin at
// the top-left (the window's way); screen points at the bottom-left of the
// reference screen (the game's way).
struct Letterbox {
    Vector2 reference{480, 800};
    float scale = 1;   // output pixels per reference pixel
    float x = 0, y = 0;  // top-left of the picture in output pixels
    float width = 480, height = 800;

    static Letterbox Fit(float outputWidth, float outputHeight, Vector2 reference) {
        Letterbox b;
        b.reference = reference;
        if (outputWidth <= 0 || outputHeight <= 0 || reference.x <= 0 || reference.y <= 0) return b;
        b.scale = std::min(outputWidth / reference.x, outputHeight / reference.y);
        b.width = reference.x * b.scale;
        b.height = reference.y * b.scale;
        b.x = (outputWidth - b.width) * 0.5f;
        b.y = (outputHeight - b.height) * 0.5f;
        return b;
    }
    Vector2 ToScreen(Vector2 output) const { return {(output.x - x) / scale, reference.y - (output.y - y) / scale}; }
    Vector2 ToOutput(Vector2 screen) const { return {x + screen.x * scale, y + (reference.y - screen.y) * scale}; }
    bool Contains(Vector2 output) const {
        return output.x >= x && output.x <= x + width && output.y >= y && output.y <= y + height;
    }
};

}  // namespace engine
