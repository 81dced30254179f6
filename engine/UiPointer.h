#pragma once
#include <functional>

#include "engine/Input.h"
#include "engine/Vector.h"

namespace engine {

class GameObject;
class World;

// Taps on UI buttons and toggles, for every backend. It watches the pointer
// events the backend hands to the game (they still reach the game: the game
// decides for itself what a touch on its play area means) and clicks the
// Button or Toggle that was under both the press and the release. What a tap
// reaches is the topmost raycast target (an Image or Text with raycastTarget
// set) under the point, in UiTree's drawing order; the control on it or on
// its nearest parent takes the click, and a target without one (a popup's
// dimmer) swallows it. A press that travels further than dragSlop before it
// lifts is a drag, not a tap (a map dragged by one of its buttons).
class UiPointer {
public:
    // Screen pixels a press may move and still be a tap.
    float dragSlop = 16;
    // Told of every control a tap clicked, after its listeners ran.
    std::function<void(GameObject& control)> onClick;

    void Feed(World& world, const InputEvent& event);
    // The control held down right now, for drawing it pressed. Only compared,
    // never followed: it may have gone with its scene.
    const GameObject* pressed() const { return pressed_; }
    // The button or toggle a tap at this screen point reaches, or null.
    static GameObject* ControlAt(const World& world, Vector2 screen);

private:
    const GameObject* pressed_ = nullptr;
    Vector2 pressedAt_;
    int pointer_ = -1;  // -1 the mouse, else a finger id
    bool down_ = false;
};

}  // namespace engine
