#pragma once
#include <string_view>

#include "engine/Vector.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

class Bottle;
class BoosterManager;
class CartController;
class GameplayController;

// The shop's pieces, for any scene builder:
//   "Shop":        a root canvas (drawn over the scene's own canvases)
//                  carrying the CartController, with the seven popups under
//                  its hidden "Shop" object and a dimmer that takes every
//                  tap while a popup shows. Buttons are named after what
//                  they do ("BuyRainbow", "CloseStorePopup", "Buy10Extra").
//   "CoinDisplay": the balance with a coin and a "+" that opens the store.
//   "BoosterBar":  the game scene's booster bar: seven booster buttons
//                  (four shown) on the HUD canvas, each with a collider that
//                  keeps its taps off the play area.
// The popups' children follow the order the shop relies on (the
// extra-shots offer's eighth child is its message).
class ShopTemplates {
public:
    static constexpr std::string_view kShop = "Shop";
    static constexpr std::string_view kCoinDisplay = "CoinDisplay";
    static constexpr std::string_view kBoosterBar = "BoosterBar";
    // The shop's canvas draws over the HUD and the menus.
    static constexpr int kShopCanvasOrder = 30;
    // Nearer the camera than the play area, so a tap on the bar never aims.
    static constexpr float kBarDepth = -2;

    // Registers every template; calling it again changes nothing.
    static void Register();

    // The shop of scene 1 (home), 2 (map) or 3 (game) under parent; the
    // caller places its canvas object. Register() must have run.
    static CartController* CreateShop(engine::World& world, engine::Transform* parent, int sceneIndex);
    // A balance display at `at` (reference pixels) under a canvas object;
    // its text joins the shop's displays.
    static engine::GameObject* CreateCoinDisplay(engine::World& world, engine::Transform& parent, engine::Vector2 at,
                                                 CartController& shop);
    // The booster bar at `at` under the HUD canvas, set as the controller's
    // `booster` and the shop's bar.
    static BoosterManager* CreateBoosterBar(engine::World& world, engine::Transform& canvas, engine::Vector2 at,
                                            GameplayController& controller, CartController& shop);
    // A lantern that is not full offers its refill in the shop's single-item
    // popup; with super aim on, a lantern's power brings the tint back.
    static void ConnectLanterns(Bottle& lanterns, CartController& shop, BoosterManager* bar,
                                GameplayController& controller);
};
