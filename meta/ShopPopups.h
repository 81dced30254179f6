#pragma once
#include <string>

#include "engine/Vector.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

class CartController;

// Builds the shop's popups under its "Shop" object and sets the shop's
// references to them and to their buttons and texts (ShopTemplates' part).
class ShopPopups {
public:
    static constexpr engine::Vector2 kStoreSize{440, 640};
    static constexpr engine::Vector2 kSmallSize{400, 360};
    static constexpr engine::Vector2 kTallSize{400, 480};
    // Length of "OpenCoinPopup" and "HideCoinPopup".
    static constexpr float kClip = 0.5f;
    // Every popup is a focus scope: the keyboard works the popup on top,
    // over the scene's own menus and dialogs.
    static constexpr int kFocusLayer = 40;

    // A hidden popup panel with its open and close clips, a focus scope.
    static engine::GameObject& Panel(engine::World& w, const std::string& name, engine::Transform& shop,
                                     engine::Vector2 size, const std::string& sprite);
    static void BuildStore(engine::World& w, engine::Transform& shop, CartController& cart);
    static void BuildWarning(engine::World& w, engine::Transform& shop, CartController& cart);
    static void BuildBuyCoins(engine::World& w, engine::Transform& shop, CartController& cart);
    static void BuildFreeCoins(engine::World& w, engine::Transform& shop, CartController& cart);
    static void BuildExtraShots(engine::World& w, engine::Transform& shop, CartController& cart);
    static void BuildConfirm(engine::World& w, engine::Transform& shop, CartController& cart);
    static void BuildBuyBooster(engine::World& w, engine::Transform& shop, CartController& cart);
};
