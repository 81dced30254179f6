#pragma once
#include <string_view>

#include "engine/Vector.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

class Bottle;
class Effect;
class GameplayController;

// The templates of the lanterns and of the power visuals, for the scene builder:
//   "Lanterns": a HUD-canvas object carrying the Bottle component; its first
//               four children are the lanterns in use-type order (red, blue,
//               green, yellow: the keys 1..4 of keyboard play), each a button
//               with a collider that keeps its taps off the play area. They
//               start hidden; ShowBottles shows those the level fills.
//   "Effect":   a world object carrying the Effect component, with every power
//               sprite, leaf burst, bird, dragon and crystal template set.
// The flying particles of lantern-fill bubbles are set on the Bottle too.
class LanternTemplates {
public:
    static constexpr std::string_view kLanterns = "Lanterns";
    static constexpr std::string_view kEffect = "Effect";

    // The lanterns stand in a row left of the launcher, just above the
    // bottom tray (HUD canvas, reference pixels from the screen centre).
    static constexpr engine::Vector2 kLanternsPosition{-150, -262};
    static constexpr engine::Vector2 kLanternSize{42, 70};
    static constexpr float kLanternSpacing = 44;
    // Each lantern's level as a number, low on its glass.
    static constexpr engine::Vector2 kAmountPosition{0, -12};
    static constexpr engine::Vector2 kAmountSize{64, 22};
    static constexpr int kAmountFontSize = 17;
    // Nearer the camera than the play area, so a tap on a lantern never aims.
    static constexpr float kLanternsDepth = -2;

    // Registers every template; calling it again changes nothing.
    static void Register();

    // Makes both objects for the controller: the lanterns under the HUD
    // canvas at kLanternsPosition (set as the controller's `bottles`) and the
    // effect player at the world origin. Register() must have run.
    static Bottle* CreateLanterns(engine::World& world, engine::Transform& canvas, GameplayController& controller);
    static Effect* CreateEffect(engine::World& world, GameplayController& controller);
};
