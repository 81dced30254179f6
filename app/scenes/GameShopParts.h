#pragma once
#include "engine/Vector.h"

namespace engine {
class Camera;
class Transform;
class World;
}  // namespace engine

class CartController;
class GameplayController;

// The shop's pieces in the game scene: the shop on its own canvas under the
// camera, the booster bar and the coin balance on the HUD canvas, and the
// hooks that tie them to level play: the lanterns' refill offers and the
// lanterns' re-application of the super-aim tint.
//
// The bar is a column at the right edge above the character and the balance
// a tile at the left edge above the lanterns: below the lowest row the board
// scrolls to, and outside the circle on which a finger 1.5 units out and
// keyboard play's aim points lie, so aiming never lands on them.
class GameShopParts {
public:
    // HUD canvas positions, reference pixels from the screen centre.
    static constexpr engine::Vector2 kBoosterBarPosition{214, -115};
    static constexpr engine::Vector2 kCoinDisplayPosition{-212, -146};

    // Builds them all; the lanterns must exist already (controller.bottles).
    static CartController* Build(engine::World& world, engine::Camera& camera, engine::Transform& hudCanvas,
                                 GameplayController& controller);
};
