#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Vector.h"

namespace engine {

class FocusScope;
class GameObject;
class World;

// Menus by keyboard. In the topmost open FocusScope one control has the
// focus: the arrow keys move it to the nearest control that way, Tab to the
// next one in reading order (top to bottom, then left to right), and Enter
// or Space presses it as a tap would. The controls it reaches are the
// active, interactable buttons and toggles of the scope that are on the
// screen and not covered (a tap at their centre would reach them).
//
// The focus is shown by a ring drawn over the control once a key has been
// used, and hidden again when the pointer goes down: a mouse player never
// sees it. With no scope open the navigator leaves every key alone, so a
// level's own keyboard play keeps them.
class FocusNavigator : public Component {
public:
    // The ring: four bars of this colour and thickness, standing out this
    // far round the control (canvas units), on a canvas of its own in front
    // of everything.
    Color ringColor{1.0f, 0.83f, 0.36f, 1.0f};
    float ringThickness = 4;
    float ringPadding = 6;
    int ringCanvasOrder = 1000;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The topmost open scope of the world, or null.
    static FocusScope* OpenScope(const World& world);
    // Controls of a scope the keyboard can reach now, in reading order.
    static std::vector<GameObject*> Reachable(const FocusScope& scope);

    FocusScope* scope() const { return scope_; }
    GameObject* focused() const { return focused_; }
    bool ringShown() const { return showRing_; }

    // What the keys do, for other input (and tests).
    void Move(Vector2 direction);
    void Next();
    // Presses the focused control; false when there was none to press.
    bool Press();

private:
    void Follow();
    void PlaceRing();
    bool StillReachable(const GameObject* control) const;

    FocusScope* scope_ = nullptr;
    GameObject* focused_ = nullptr;
    GameObject* ringCanvas_ = nullptr;
    GameObject* ring_ = nullptr;
    GameObject* bars_[4] = {};
    bool showRing_ = false;
};

}  // namespace engine
