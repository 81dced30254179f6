#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

class GameObject;

// A menu or screen the keyboard moves through (see FocusNavigator). While
// its object is active, the buttons and toggles under it (and under its
// extra roots) are what the arrow keys, Tab and Enter reach. When several
// are open the one with the highest layer is on top; on a tie, the one
// made last.
class FocusScope : public CopyableComponent<FocusScope> {
public:
    int layer = 0;
    // Focused first when the scope opens, if it can be reached then.
    GameObject* firstSelected = nullptr;
    // More subtrees that belong to this screen (another canvas of it).
    std::vector<GameObject*> extraRoots;
    // A direction key found no control further that way (x right, y up):
    // a screen that scrolls can bring more into view.
    std::function<void(Vector2 direction)> onEdge;
};

}  // namespace engine
