/*
 * Turns anchors, pivot and size into rectangles in local, canvas and pixel space. Sizes flow down
 * the hierarchy: rect() asks parentRect(), which asks the parent's rect(), until a canvas or the
 * screen gives a size. CanvasRect() places the local rectangle on the canvas and ScreenRect()
 * converts it to pixels. rect() and ScreenRect() keep their last answer and compare its inputs
 * with a fresh Now(), so whatever affects a rectangle has to show up there.
 */
#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {
namespace {

// The root canvas this transform belongs to (itself included), or null.
const Canvas* RootCanvasOf(const Transform& t) {
    const Canvas* found = nullptr;
    // The walk goes on to the top and overwrites earlier finds, so the outermost of nested
    // canvases wins.
    for (const Transform* p = &t; p; p = p->parent())
        if (const Canvas* c = p->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

// UI outside any canvas lays out on the reference canvas fitted to the screen.
Vector2 CanvasSize(const Canvas* root, const World& world, float* scale = nullptr) {
    if (root) {
        if (scale) *scale = root->scaleFactor();
        return root->size();
    }
    const Vector2 screen = world.screenSize();
    const float f = Canvas::ScaleFactor(screen, Canvas::kReferenceResolution, 0);
    if (scale) *scale = f;
    return screen / f;
}

Rect Centered(Vector2 size) { return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}; }

// An axis scaled to zero gives 0 here, which collapses the rectangle instead of spreading
// infinities or NaN.
float SafeDiv(float a, float b) { return b != 0.f ? a / b : 0.f; }

}  // namespace

// The anchors span a share of the parent and sizeDelta is added to it. Parent {-400, -300, 800,
// 600} with anchors (0,0) to (1,1), a centred pivot, no offset and sizeDelta (-20,-20) gives
// {-390, -290, 780, 580}.
Rect RectTransform::Layout(Rect parent, Vector2 aMin, Vector2 aMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta) {
    const float w = parent.width * (aMax.x - aMin.x) + sizeDelta.x;
    const float h = parent.height * (aMax.y - aMin.y) + sizeDelta.y;
    const float px = parent.x + parent.width * (aMin.x + (aMax.x - aMin.x) * pivot.x) + anchoredPosition.x;
    const float py = parent.y + parent.height * (aMin.y + (aMax.y - aMin.y) * pivot.y) + anchoredPosition.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

const Canvas* RectTransform::RootCanvas(bool* isRoot) const {
    const std::uint64_t version = world().sceneVersion();
    // A null result is kept too, so objects outside a canvas do not walk their parents on each
    // call.
    if (rootVersion_ != version) {
        root_ = RootCanvasOf(transform());
        isRoot_ = root_ && &root_->gameObject() == &gameObject();
        rootVersion_ = version;
    }
    if (isRoot) *isRoot = isRoot_;
    return root_;
}

Rect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    const Canvas* root = RootCanvas();
    if (parent) {
        const GameObject& p = parent->gameObject();
        // The parent is the root canvas exactly when it is the canvas found.
        if (root && &root->gameObject() == &p) return Centered(root->size());
        if (const auto* rt = p.GetComponent<RectTransform>()) return rt->rect();
    }
    // Reached without a parent, or when the parent has no RectTransform: the object is then laid
    // out in the whole canvas.
    return Centered(CanvasSize(root, world()));
}

RectTransform::ScreenKept RectTransform::Now() const {
    World& w = world();
    const Canvas* root = RootCanvas();
    const Camera* camera = root ? root->worldCamera : nullptr;
    // Filled by position, so the order must match the fields of ScreenKept. Holds() ignores the
    // trailing rect.
    return {transform().chainChanges(), w.sceneVersion(), camera ? camera->transform().chainChanges() : 0, w.screenSize(),
            root ? root->referenceResolution : Vector2{}, root ? root->matchWidthOrHeight : 0, {}};
}

Rect RectTransform::rect() const {
    // Kept: a deep UI asks every level above it again for each object.
    ScreenKept now = Now();
    if (rect_.Holds(now)) return rect_.rect;
    // A root canvas is as big as the screen, whatever its own numbers say.
    bool selfRoot = false;
    const Canvas* root = RootCanvas(&selfRoot);
    if (selfRoot) {
        now.rect = Centered(CanvasSize(root, world()));
    } else {
        // Only the width and height are used, so the anchored position is passed as zero. The next
        // line puts the pivot at the origin: 100 by 40 with pivot (0,1) becomes {0, -40, 100, 40}.
        const Rect r = Layout(parentRect(), anchorMin_, anchorMax_, pivot_, {}, sizeDelta_);
        now.rect = {-pivot_.x * r.width, -pivot_.y * r.height, r.width, r.height};
    }
    rect_ = now;
    return now.rect;
}

// The same point Layout() starts from before it adds the anchored position. In a centred 800 by
// 600 parent with both anchors at (0,1) it is (-400, 300).
Vector2 RectTransform::AnchorReference() const {
    const Rect p = parentRect();
    return {p.x + p.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
            p.y + p.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = transform().localPosition();
    return Vector2{local.x, local.y} - AnchorReference();
}

void RectTransform::setAnchoredPosition(Vector2 v) {
    const Vector2 p = AnchorReference() + v;
    // Layout works in x and y only; the depth set on the transform is carried over.
    transform().setLocalPosition({p.x, p.y, transform().localPosition().z});
}

void RectTransform::setAnchorMin(Vector2 v) {
    // Read before the anchor changes, because the reference point depends on it. In a centred
    // parent 800 wide, moving anchorMin.x from 0.5 to 0 with the other defaults shifts the
    // reference from 0 to -200, so an anchored x of 10 moves the local x from 10 to -190.
    const Vector2 keep = anchoredPosition();
    anchorMin_ = v;
    setAnchoredPosition(keep);
}

void RectTransform::setAnchorMax(Vector2 v) {
    const Vector2 keep = anchoredPosition();
    anchorMax_ = v;
    setAnchoredPosition(keep);
}

void RectTransform::setPivot(Vector2 v) {
    const Vector2 keep = anchoredPosition();
    pivot_ = v;
    setAnchoredPosition(keep);
}

Rect RectTransform::CanvasRect() const {
    bool selfRoot = false;
    const Canvas* canvas = RootCanvas(&selfRoot);
    const Vector2 size = CanvasSize(canvas, world());
    if (selfRoot) return {0, 0, size.x, size.y};
    // The pivot and scale relative to the root canvas, whose origin is the
    // canvas centre; without a canvas the world origin plays that part.
    const Transform* frame = canvas ? &canvas->transform() : nullptr;
    // This local hides the world() member for the rest of the method, so the canvas size is
    // fetched above it.
    const Vector3 world = transform().position();
    const Vector3 pivot = frame ? frame->InverseTransformPoint(world) : world;
    Vector3 scale = transform().lossyScale();
    if (frame) {
        const Vector3 fs = frame->lossyScale();
        scale = {SafeDiv(scale.x, fs.x), SafeDiv(scale.y, fs.y), 1};
    }
    const Rect r = rect();
    // A negative scale swaps the two edges, hence the min and max below. Half the canvas size then
    // moves the origin from the canvas centre to its bottom-left corner.
    const float x0 = pivot.x + r.xMin() * scale.x, x1 = pivot.x + r.xMax() * scale.x;
    const float y0 = pivot.y + r.yMin() * scale.y, y1 = pivot.y + r.yMax() * scale.y;
    const float x = std::min(x0, x1) + size.x * 0.5f, y = std::min(y0, y1) + size.y * 0.5f;
    return {x, y, std::max(x0, x1) - std::min(x0, x1), std::max(y0, y1) - std::min(y0, y1)};
}

void RectTransform::setSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    // The size is not part of the transform, so the change is reported by hand; otherwise the kept
    // rectangles here and in the children would still pass Holds().
    transform().Changed();
}

Rect RectTransform::ScreenRect() const {
    ScreenKept now = Now();
    if (screenRect_.Holds(now)) return screenRect_.rect;
    World& w = world();
    bool selfRoot = false;
    const Canvas* root = RootCanvas(&selfRoot);
    // On a world-space canvas the rectangle is where its camera sees it
    // (a camera's move is a transform change too, so the kept one follows).
    if (root && root->worldCamera && !selfRoot) {
        const Rect r = rect();
        // Two opposite corners are projected, and either may land left of or below the other, so
        // the result is rebuilt from minimums and absolute differences.
        const Vector3 a = root->worldCamera->WorldToScreenPoint(transform().TransformPoint({r.xMin(), r.yMin(), 0}));
        const Vector3 b = root->worldCamera->WorldToScreenPoint(transform().TransformPoint({r.xMax(), r.yMax(), 0}));
        now.rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    } else {
        float scale = 1;
        // Called only for the scale. At scale 2, {10, 20, 100, 40} in canvas units becomes {20,
        // 40, 200, 80} in pixels.
        CanvasSize(root, w, &scale);
        const Rect r = CanvasRect();
        now.rect = {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
    }
    screenRect_ = now;
    return now.rect;
}

}  // namespace engine
