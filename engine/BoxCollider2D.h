#pragma once
#include "engine/Collider2D.h"

namespace engine {

// A box of the given size around the transform's position plus the offset,
// scaled and turned with the transform.
class BoxCollider2D : public CopyableComponent<BoxCollider2D, Collider2D> {
public:
    Vector2 size{1, 1};

    ColliderShape WorldShape() const override;
};

}  // namespace engine
