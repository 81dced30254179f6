/*
 * Turns a press and a release of one pointer into at most one click. Feed follows a single press
 * at a time, keeping its pointer, position and control, and asks ControlAt again on release.
 * ControlAt first settles on the topmost target and only then climbs to a control, so a covered
 * button is not reached through what lies over it.
 */
#include "engine/UiPointer.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/World.h"
#include "engine/UiTree.h"

namespace engine {
namespace {
bool IsRaycastTarget(const GameObject& o) {
    if (const auto* image = o.GetComponent<Image>(); image && image->enabled() && image->raycastTarget) return true;
    if (const auto* text = o.GetComponent<Text>(); text && text->enabled() && text->raycastTarget) return true;
    return false;
}

// The climb starts at the target itself, so a button that carries its own image is found at once.
GameObject* ControlOf(GameObject& target) {
    for (Transform* t = &target.transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (o.GetComponent<Button>() || o.GetComponent<Toggle>()) return &o;
    }
    return nullptr;
}
}  // namespace

GameObject* UiPointer::ControlAt(const World& world, Vector2 screen) {
    GameObject* top = nullptr;
    for (const UiTree::Entry& e : UiTree::InDrawingOrder(world)) {
        if (!IsRaycastTarget(*e.object)) continue;
        const auto* rect = e.object->GetComponent<RectTransform>();
        // Later entries draw over earlier ones, so the last hit wins and the loop cannot stop at
        // the first.
        if (rect && rect->ContainsScreenPoint(screen)) top = e.object;
    }
    return top ? ControlOf(*top) : nullptr;
}

void UiPointer::Feed(World& world, const InputEvent& e) {
    using K = InputEvent::Kind;
    const bool press = e.kind == K::PointerDown || e.kind == K::TouchBegan;
    const bool release = e.kind == K::PointerUp || e.kind == K::TouchEnded;
    const int pointer = (e.kind == K::PointerDown || e.kind == K::PointerUp) ? -1 : e.finger;
    // While one pointer is down, a second finger's press is ignored, and its release fails the
    // pointer test below.
    if (press && !down_) {
        down_ = true;
        pointer_ = pointer;
        pressedAt_ = e.position;
        pressed_ = ControlAt(world, e.position);
    } else if (release && down_ && pointer == pointer_) {
        down_ = false;
        const GameObject* was = pressed_;
        // Cleared before the early returns, so a drag or a miss does not leave the control shown
        // as pressed.
        pressed_ = nullptr;
        // With a slop of 16, a move of (12, 9) is 15 pixels and still a tap.
        if (Vector2::Distance(pressedAt_, e.position) > dragSlop) return;
        GameObject* now = ControlAt(world, e.position);
        // The null test matters because a press and release over nothing would otherwise compare
        // equal.
        if (!now || now != was) return;
        bool clicked = false;
        if (auto* button = now->GetComponent<Button>()) clicked = button->Click();
        else if (auto* toggle = now->GetComponent<Toggle>()) clicked = toggle->Click();
        if (clicked && onClick) onClick(*now);
    }
}

}  // namespace engine
