#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

class GameObject;
class World;

// A menu or screen the keyboard moves through (see FocusNavigator). While
// its object is active, the buttons and toggles under it (and under its
// extra roots) are what the arrow keys, Tab and Enter reach. When several
// are open the one with the highest layer is on top; on a tie, the one
// opened last.
class FocusScope : public CopyableComponent<FocusScope> {
public:
    // The scopes of a world that are open now, in the order they opened.
    // Kept as they open and close, so asking costs nothing in a scene
    // with thousands of objects.
    static std::vector<FocusScope*> Open(const World& world);

    int layer = 0;
    // Focused first when the scope opens, if it can be reached then.
    GameObject* firstSelected = nullptr;
    // More subtrees that belong to this screen (another canvas of it).
    std::vector<GameObject*> extraRoots;
    // A direction key found no control further that way (x right, y up):
    // a screen that scrolls can bring more into view.
    std::function<void(Vector2 direction)> onEdge;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
