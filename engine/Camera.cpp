/*
 * Converts points between screen, viewport and world space, leaving the camera's rotation out.
 * Viewport space is the middle step: screen and world points reach each other through it, using
 * halfExtents and the current screen size. In screen and viewport points, z is the distance from
 * the camera along the world's z axis.
 */
#include "engine/Camera.h"

#include "engine/World.h"

namespace engine {

Camera* Camera::main() {
    World* w = World::CurrentOrNull();
    return w ? w->MainCamera() : nullptr;
}

float Camera::aspect() const {
    const Vector2 s = world().screenSize();
    // A screen without height counts as square.
    return s.y > 0 ? s.x / s.y : 1.f;
}

Vector2 Camera::halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Vector3 c = transform().position();
    const Vector2 h = halfExtents();
    // With c.x 10 and h.x 2, viewport x 0, 0.5 and 1 give 8, 10 and 12.
    return {c.x + (v.x * 2 - 1) * h.x, c.y + (v.y * 2 - 1) * h.y, c.z + v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    const Vector3 c = transform().position();
    const Vector2 h = halfExtents();
    return {((p.x - c.x) / h.x + 1) * 0.5f, ((p.y - c.y) / h.y + 1) * 0.5f, p.z - c.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Vector2 size = world().screenSize();
    return {s.x / size.x, s.y / size.y, s.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    const Vector3 v = WorldToViewportPoint(p);
    const Vector2 size = world().screenSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

}  // namespace engine
