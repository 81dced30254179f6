#pragma once
#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

class Camera;

// The root of a screen-space UI layer. Its children lay themselves out with
// RectTransforms in canvas units: the reference resolution (the 480x800
// portrait screen) scaled to the real screen by matching its width (0), its
// height (1) or a blend of the two. Canvases draw in sortingOrder, higher on top.
//
// A world-space canvas (worldCamera set) lays out the same way, but its
// objects sit in the world where their transforms put them and are seen
// through that camera: they scroll when the camera moves (a level map).
class Canvas : public CopyableComponent<Canvas> {
public:
    static constexpr Vector2 kReferenceResolution{480, 800};

    int sortingOrder = 0;
    Camera* worldCamera = nullptr;
    Vector2 referenceResolution = kReferenceResolution;
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit on the world's screen.
    float scaleFactor() const;
    // The canvas in canvas units.
    Vector2 size() const;
    // No Canvas above this one.
    bool isRootCanvas() const;

    static float ScaleFactor(Vector2 screen, Vector2 reference, float match);
};

}  // namespace engine
