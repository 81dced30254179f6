#pragma once

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

class CartController;
class GameSceneController;
class GameplayController;
class TutorialController;

// The game scene's hints: the board's dimming (under the lanterns and the
// booster bar, so what a hint asks for stays bright), and over the HUD the
// text box, the illustrated card with the guide character and the arrows.
// Hooks the level, the lanterns, the pause and the shop's coin grant to the
// tutorial controller.
class TutorialBuilder {
public:
    // Before the lanterns and the booster bar: they then draw over it.
    static engine::GameObject& BuildDim(engine::World& world, engine::Transform& canvas);
    // After the HUD, the lanterns and the shop parts, before the menus.
    static TutorialController& Build(engine::World& world, engine::Transform& canvas, GameplayController& controller,
                                     GameSceneController& scene, CartController* shop, engine::GameObject* dim);
};
