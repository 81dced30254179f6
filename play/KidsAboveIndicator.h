#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class GameplayController;

// A tall board scrolls down to keep its lowest row in reach and can carry
// every kid out of sight above the HUD. This badge under the HUD bar says
// how many kids are up there ("▲ 2" beside a kid's face) while any are, so
// the goal never leaves the screen.
class KidsAboveIndicator : public engine::Component {
public:
    // --- scene references (set by the scene builder) ---
    GameplayController* controller = nullptr;
    engine::GameObject* badge = nullptr;  // shown while a kid is out of sight
    engine::Text* count = nullptr;
    // World units of the top of the view the HUD bar covers.
    float hudCover = 0;

    void LateUpdate() override;
    // Kid bubbles still on the board whose middle is above `top` (world y).
    int KidsAbove(float top) const;
};
