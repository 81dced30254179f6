#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"

namespace engine {
namespace {
std::uint64_t NextCreationOrder() {
    static std::uint64_t next = 0;
    return ++next;
}

// p in the box's own frame (centre at the origin, axes along its sides).
Vector2 ToBoxFrame(const ColliderShape& box, Vector2 p) {
    const Vector2 d = p - box.center;
    if (box.angle == 0.f) return d;
    const float r = -box.angle * math::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}
}  // namespace

bool ColliderShape::ContainsPoint(Vector2 p) const {
    if (kind == Kind::Circle) return (p - center).sqrMagnitude() <= radius * radius;
    const Vector2 d = ToBoxFrame(*this, p);
    return std::fabs(d.x) <= halfExtents.x && std::fabs(d.y) <= halfExtents.y;
}

bool ColliderShape::OverlapsCircle(Vector2 c, float r) const {
    r = std::max(0.f, r);
    if (kind == Kind::Circle) {
        const float sum = radius + r;
        return (c - center).sqrMagnitude() <= sum * sum;
    }
    // Nearest point of the box to the circle's centre, in the box's frame.
    const Vector2 d = ToBoxFrame(*this, c);
    const Vector2 nearest{std::clamp(d.x, -halfExtents.x, halfExtents.x), std::clamp(d.y, -halfExtents.y, halfExtents.y)};
    return (d - nearest).sqrMagnitude() <= r * r;
}

Collider2D::Collider2D() : creationOrder_(NextCreationOrder()) {}

// A copy is a new collider: it gets its own place in the creation order.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), offset(other.offset), isTrigger(other.isTrigger), creationOrder_(NextCreationOrder()) {}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    const std::uint64_t version = world().sceneVersion();
    if (bodyFoundVersion_ != version) {
        bodyFound_ = gameObject().GetComponentInParent<Rigidbody2D>();
        bodyFoundVersion_ = version;
    }
    Rigidbody2D* body = bodyFound_;
    return body && body->isActiveAndEnabled() ? body : nullptr;
}

void Collider2D::OnEnable() { world().System<PhysicsWorld>().Add(*this); }

void Collider2D::OnDisable() {
    if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->Remove(*this);
}

void Collider2D::OnDestroy() { OnDisable(); }

}  // namespace engine
