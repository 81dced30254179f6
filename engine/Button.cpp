/*
 * Runs a button's listeners for a tap it may accept.
 */
#include "engine/Button.h"

namespace engine {

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
