#pragma once
#include "engine/Collider2D.h"

namespace engine {

// A circle around the transform's position plus the offset. The radius
// grows with the larger of the x and y scales.
class CircleCollider2D : public CopyableComponent<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;

    ColliderShape WorldShape() const override;
};

}  // namespace engine
