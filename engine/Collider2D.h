#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

class Rigidbody2D;

// A collider's shape in world space, after the transform's position,
// rotation and scale: either a circle or a rotated box.
struct ColliderShape {
    enum class Kind : std::uint8_t { Circle, Box } kind = Kind::Circle;
    Vector2 center;
    float radius = 0;       // circle
    Vector2 halfExtents;    // box
    float angle = 0;        // box, degrees counter-clockwise

    bool ContainsPoint(Vector2 p) const;
    bool OverlapsCircle(Vector2 c, float r) const;
};

// Base of the 2D colliders. A collider joins the physics world while its
// object is active and the collider enabled; it hangs on the rigid body of
// its object or nearest parent, or stands alone as a static shape. The
// overlap queries (Physics2D) read the shape straight from the transform, so
// they see a collider the moment it is added, before any physics step.
class Collider2D : public Component {
public:
    Vector2 offset;  // local, before scale and rotation
    bool isTrigger = false;

    Collider2D();
    Collider2D(const Collider2D& other);
    ~Collider2D() override = default;

    virtual ColliderShape WorldShape() const = 0;
    bool OverlapPoint(Vector2 point) const { return WorldShape().ContainsPoint(point); }
    bool OverlapCircle(Vector2 center, float radius) const { return WorldShape().OverlapsCircle(center, radius); }

    // The enabled rigid body on this object or the nearest parent, or null.
    Rigidbody2D* attachedRigidbody() const;
    // Grows with every collider made (copies included); the later one wins a
    // tie of depth in the queries.
    std::uint64_t creationOrder() const { return creationOrder_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::uint64_t creationOrder_;
    // The rigid body found up the hierarchy, good while the scene's
    // structure stays the same (physics asks every step).
    mutable Rigidbody2D* bodyFound_ = nullptr;
    mutable std::uint64_t bodyFoundVersion_ = 0;
};

}  // namespace engine
