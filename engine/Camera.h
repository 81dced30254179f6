#pragma once
#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

// Orthographic camera. Screen points are pixels with the origin at the
// bottom-left; viewport points run 0..1.
class Camera : public CopyableComponent<Camera> {
public:
    float orthographicSize = 4.3f;
    Color backgroundColor{0.05f, 0.07f, 0.15f, 1};

    // The camera tagged "MainCamera", else the first active camera.
    static Camera* main();

    float aspect() const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // World-space half extents of what the camera sees.
    Vector2 halfExtents() const;
};

}  // namespace engine
