/*
 * Turns the local radius and offset into the world-space circle that Collider2D's overlap tests
 * use.
 */
#include "engine/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace engine {

ColliderShape CircleCollider2D::WorldShape() const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = t.TransformPoint(offset);
    // Radius 0.5 at scale (2, -3) gives 1.5; a negative radius counts as 0.
    s.radius = std::max(0.f, radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return s;
}

}  // namespace engine
