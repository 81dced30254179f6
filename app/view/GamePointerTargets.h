#pragma once
#include "engine/PointerTargets.h"

// Where keyboard play touches the game scene, read from the level's
// controller each time: the loaded bubble's slot (aim origin), the play
// area (how far out an aim point may go), the swap area and the lanterns.
// Points follow the camera, so they are right during the intro pan too.
// Keyboard play is on only while a level is in the scene and no menu has
// the keys.
class GamePointerTargets : public engine::PointerTargets {
public:
    engine::Vector2 AimOrigin() const override;
    float AimRadius() const override;
    engine::Vector2 SwapPoint() const override;
    std::optional<engine::Vector2> LanternPoint(int index) const override;
    bool KeyboardPlayActive() const override;
};
