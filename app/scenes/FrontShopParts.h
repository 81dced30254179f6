#pragma once
#include "engine/Vector.h"

namespace engine {
class Text;
class Transform;
class World;
}  // namespace engine

class CartController;
class HomeScene;
class LevelSelectController;

// The shop in the home screen and the level map: the shop on a canvas of
// its own over the scene's, the scene's coin box as one of its displays
// (tapped, it opens the store), and the shop's ties to the scene: the home
// screen's `state`, the map's play dialog giving way to a popup and coming
// back with its offers.
class FrontShopParts {
public:
    // The shop of the home screen (1) or the map (2).
    static CartController& Build(engine::World& w, int sceneIndex);
    // The coin balance at `at` on a screen canvas: a button named
    // "OpenStorePopup", its number one of the shop's displays.
    static engine::Text& CoinBox(engine::World& w, engine::Transform& parent, engine::Vector2 at, CartController& shop);
    static void LinkHome(CartController& shop, HomeScene& home);
    static void LinkMap(CartController& shop, LevelSelectController& map);
};
