#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector.h"

namespace engine {

// Anchored layout of a UI object, in canvas units, on top of its Transform.
//
// The parent's rectangle (a parent RectTransform's, else the canvas) and the
// anchors give a reference point; anchoredPosition is where the pivot sits
// from it. The pivot's place is the transform's local position, so moving
// the transform (a physics body on a falling star, a tween) moves the
// anchored position with it, and setting one sets the other. Changing the
// anchors or the pivot keeps the anchored position. A parent that changes
// size later does not move children that were already placed.
class RectTransform : public CopyableComponent<RectTransform> {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 v);

    // The rectangle in this object's own space (the pivot is the origin).
    Rect rect() const;
    // The rectangle this one is laid out in, in the parent's own space.
    Rect parentRect() const;
    // On the canvas, in canvas units from its bottom-left corner.
    Rect CanvasRect() const;
    // On the world's screen, in pixels from its bottom-left corner.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 screen) const { return ScreenRect().Contains(screen); }

    // Where a child laid out this way lands, in the parent rectangle's space.
    static Rect Layout(Rect parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                       Vector2 sizeDelta);

private:
    Vector2 AnchorReference() const;
    // The root canvas this object is laid out on (null outside one) and
    // whether it is that canvas itself, found again when the scene changes.
    const class Canvas* RootCanvas(bool* isRoot = nullptr) const;
    mutable const class Canvas* root_ = nullptr;
    mutable bool isRoot_ = false;
    mutable std::uint64_t rootVersion_ = 0;
    // The last ScreenRect and rect with what they were worked out from: the
    // changes to the object's transform and those above it (a size change
    // counts as one), the world's structure, the screen and the root
    // canvas's scaling.
    struct ScreenKept {
        std::uint64_t transforms = ~std::uint64_t{0}, scene = 0;
        std::uint64_t camera = 0;  // a world-space canvas's camera's chain
        Vector2 screen, reference;
        float match = 0;
        Rect rect;
        bool Holds(const ScreenKept& now) const {
            return transforms == now.transforms && scene == now.scene && camera == now.camera && screen == now.screen &&
                   reference == now.reference && match == now.match;
        }
    };
    // What the kept rectangles are worked out from now (its rect unset).
    ScreenKept Now() const;
    mutable ScreenKept screenRect_, rect_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
