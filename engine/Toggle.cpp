/*
 * Stores the new state before telling the listeners, so one that reads isOn already sees it.
 */
#include "engine/Toggle.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(on);
}

bool Toggle::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    setIsOn(!isOn_);
    return true;
}

}  // namespace engine
