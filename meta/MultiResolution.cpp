/*
 * Corrects the object's width once, at the start, by comparing the screen's shape with the
 * layout's.
 */
#include "meta/MultiResolution.h"

#include "engine/GameObject.h"
#include "engine/World.h"

void MultiResolution::Start() {
    const engine::Vector2 screen = world().screenSize();
    if (screen.y <= 0) return;
    engine::Transform& t = transform();
    const engine::Vector3 s = t.localScale();
    // A 600 x 800 screen gives 600 / (0.6 * 800) = 1.25 times the width.
    t.setLocalScale({s.x * screen.x / ((BASE_WIDTH / BASE_HEIGHT) * screen.y), s.y, s.z});
}
