#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

// A UI button. The backend calls Click when the player taps it; game code
// may call onClick.Invoke directly, which ignores interactable.
class Button : public CopyableComponent<Button> {
public:
    bool interactable = true;
    Event<> onClick;

    // A tap: runs the listeners only while interactable, enabled and active.
    // Returns whether it did.
    bool Click();
};

}  // namespace engine
