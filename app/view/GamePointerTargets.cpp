/*
 * Turns places in the level into screen points and a pixel radius for keyboard play. Nothing is
 * kept between calls. Before a level exists, the aim origin, radius and swap point fall back to
 * GameSceneLayout's constants, while a lantern comes back as nullopt.
 */
#include "app/view/GamePointerTargets.h"

#include <algorithm>
#include <cmath>

#include "app/scenes/GameSceneLayout.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/FocusNavigator.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "play/GameplayController.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// How much of the room to the play area's edges an aim point may use.
constexpr float kReach = 0.85f;

// Without a main camera, world x and y pass through unchanged, which agrees with the 1 pixel per
// unit that PixelsPerUnit returns then.
Vector2 ToScreen(Vector3 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Screen pixels per world unit through the main camera.
float PixelsPerUnit() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return 1;
    // Subtracting two projected points one unit apart cancels the screen offset and leaves the
    // scale along x.
    return ToScreen({1, 0, 0}).x - ToScreen({0, 0, 0}).x;
}

Vector3 Loaded() {
    const GameplayController* c = GameplayController::Instance;
    return c && c->LoadedPosition ? c->LoadedPosition->position() : GameSceneLayout::kLoadedPosition;
}

}  // namespace

Vector2 GamePointerTargets::AimOrigin() const { return ToScreen(Loaded()); }

// Works in world units up to the last line. With walls 3 units to either side of the slot and the
// top 5 above it, room is 3, the reach 2.55, and at 100 pixels per unit the radius is 255.
float GamePointerTargets::AimRadius() const {
    const Vector3 from = Loaded();
    float room = GameSceneLayout::kHalfWidth;
    const GameplayController* c = GameplayController::Instance;
    if (const auto* box = c && c->touchableArea ? c->touchableArea->GetComponent<engine::BoxCollider2D>() : nullptr) {
        const engine::ColliderShape area = box->WorldShape();
        // The nearest side wall and the top bound the circle of aim points.
        room = std::min({from.x - (area.center.x - area.halfExtents.x), area.center.x + area.halfExtents.x - from.x,
                         area.center.y + area.halfExtents.y - from.y});
    }
    // The floor of 0.5 keeps the radius positive even when the slot lies on or outside the area's
    // edge, where the smallest distance is zero or negative.
    return std::max(room, 0.5f) * kReach * PixelsPerUnit();
}

Vector2 GamePointerTargets::SwapPoint() const {
    const GameplayController* c = GameplayController::Instance;
    if (c && c->swapBubbleArea) return ToScreen(c->swapBubbleArea->transform().position());
    return ToScreen(GameSceneLayout::kSwapAreaCentre);
}

std::optional<Vector2> GamePointerTargets::LanternPoint(int index) const {
    const GameplayController* c = GameplayController::Instance;
    if (!c || !c->bottles || index < 0 || index >= c->bottles->transform().childCount()) return std::nullopt;
    const engine::GameObject& lantern = c->bottles->transform().GetChild(index)->gameObject();
    if (!lantern.activeInHierarchy()) return std::nullopt;
    // A RectTransform gives its own screen rectangle, so its centre must not go through the camera
    // again.
    if (const auto* rect = lantern.GetComponent<engine::RectTransform>()) return rect->ScreenRect().center();
    return ToScreen(lantern.transform().position());
}

bool GamePointerTargets::KeyboardPlayActive() const {
    const GameplayController* c = GameplayController::Instance;
    return c && !engine::FocusNavigator::OpenScope(c->world());
}
