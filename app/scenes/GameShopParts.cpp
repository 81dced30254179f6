/*
 * Creates the shop under the camera, then hangs its booster bar and coin display on the HUD canvas
 * and connects them to play. The shop comes first because each later piece takes it as an
 * argument.
 */
#include "app/scenes/GameShopParts.h"

#include "app/scenes/GameSceneLayout.h"
#include "app/scenes/PromotionPanels.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "meta/CartController.h"
#include "meta/ShopTemplates.h"
#include "play/Bottle.h"
#include "play/GameplayController.h"

using L = GameSceneLayout;

CartController* GameShopParts::Build(engine::World& world, engine::Camera& camera, engine::Transform& hudCanvas,
                                     GameplayController& controller) {
    CartController* shop = ShopTemplates::CreateShop(world, &camera.transform(), CartController::kGameScene);
    // Without a shop nothing else is built, and the caller gets null.
    if (!shop) return nullptr;
    // Placed like the HUD canvas: one canvas unit is one reference pixel.
    engine::Transform& canvas = shop->transform();
    canvas.setLocalPosition(L::kCanvasOffset);
    canvas.setLocalScale({L::kWorldPerPixel, L::kWorldPerPixel, 1});

    BoosterManager* bar = ShopTemplates::CreateBoosterBar(world, hudCanvas, kBoosterBarPosition, controller, *shop);
    ShopTemplates::CreateCoinDisplay(world, hudCanvas, kCoinDisplayPosition, *shop);

    // The bar may be passed on only after it is created; with no lanterns this step is skipped.
    if (Bottle* lanterns = controller.GetBottle()) ShopTemplates::ConnectLanterns(*lanterns, *shop, bar, controller);
    PromotionPanels::BuildInstallApps(world, *shop);
    return shop;
}
