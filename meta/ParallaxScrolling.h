#pragma once
#include "engine/Component.h"
#include "engine/Vector.h"

// Drifts its rectangle at Velocity (canvas units a second at 60 frames a
// second) and wraps it between two limits, on y with VerticalParallax,
// else on x: a layer of clouds or lanterns that never runs out.
class ParallaxScrolling : public engine::Component {
public:
    engine::Vector2 Velocity{};
    bool VerticalParallax = false;
    engine::Vector2 VerticalLimit{};    // (low, high)
    engine::Vector2 HorizontalLimit{};  // (low, high)

    void Update() override;
};
