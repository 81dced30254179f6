#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

// A UI on/off switch. Listeners hear the new state whenever it changes.
class Toggle : public CopyableComponent<Toggle> {
public:
    bool interactable = true;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Tells the listeners only when the state actually changes.
    void setIsOn(bool on);
    // For showing a stored setting without acting on it.
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    // A tap: flips the state while interactable, enabled and active.
    bool Click();

private:
    bool isOn_ = true;
};

}  // namespace engine
