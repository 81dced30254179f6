/*
 * Turns the box's local size and offset into the world-space shape that Collider2D's overlap tests
 * use.
 */
#include "engine/BoxCollider2D.h"

#include <cmath>

#include "engine/Transform.h"

namespace engine {

ColliderShape BoxCollider2D::WorldShape() const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = t.TransformPoint(offset);
    // fabs keeps mirrored scales positive: size 2 at scale -3 gives 3.
    s.halfExtents = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
    s.angle = t.eulerAngles().z;
    return s;
}

}  // namespace engine
