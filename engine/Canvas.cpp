/*
 * Works out how many screen pixels one canvas unit covers and, from that, the canvas size in its
 * own units.
 */
#include "engine/Canvas.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

float Canvas::ScaleFactor(Vector2 screen, Vector2 reference, float match) {
    // The negated test catches NaN too, and answering 1 leaves size() a usable divisor.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
    // Blend in log space, so halfway between x2 and x0.5 is x1, not x1.25.
    const float lw = std::log2(screen.x / reference.x);
    const float lh = std::log2(screen.y / reference.y);
    // A 960x800 screen against 480x800 at match 0.5 gives exp2(0.5), about 1.41.
    return std::exp2(math::Lerp(lw, lh, match));
}

float Canvas::scaleFactor() const { return ScaleFactor(world().screenSize(), referenceResolution, matchWidthOrHeight); }

Vector2 Canvas::size() const { return world().screenSize() / scaleFactor(); }

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace engine
