/*
 * Moves a UI element by a sixtieth of Velocity each update and wraps it round on one axis.
 */
#include "meta/ParallaxScrolling.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

void ParallaxScrolling::Update() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Vector2 p = rect->anchoredPosition() + Velocity / 60.0f;
    if (VerticalParallax) {
        // Passing one limit jumps to the other: with limits -100 and 100, -101 becomes 100.
        if (p.y < VerticalLimit.x) p.y = VerticalLimit.y;
        else if (p.y > VerticalLimit.y) p.y = VerticalLimit.x;
    } else {
        if (p.x < HorizontalLimit.x) p.x = HorizontalLimit.y;
        else if (p.x > HorizontalLimit.y) p.x = HorizontalLimit.x;
    }
    rect->setAnchoredPosition(p);
}
