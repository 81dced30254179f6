/*
 * Registers the shared panels, shop templates and shop hooks, then every scene under its index and
 * name. The front-end scenes are tied to their build functions here, while the map and the game
 * scene go through their own builders.
 */
#include "app/scenes/GameScenes.h"

#include <memory>
#include <string>

#include "app/scenes/FrontEndScenes.h"
#include "app/scenes/GameSceneBuilder.h"
#include "app/scenes/LevelSelectBuilder.h"
#include "app/scenes/PromotionPanels.h"
#include "engine/SceneManager.h"
#include "meta/CartShopHooks.h"
#include "meta/SceneNames.h"
#include "meta/ShopTemplates.h"

void GameScenes::Register() {
    using engine::SceneManager;
    PromotionPanels::Register();
    // Every scene has its shop; the scenes reach it through these hooks.
    ShopTemplates::Register();
    // The hooks object is handed over by unique_ptr, so nothing here keeps it.
    ShopHooks::Install(std::make_unique<CartShopHooks>());
    SceneManager::RegisterScene(SceneNames::kBootIndex, std::string(SceneNames::kBoot), FrontEndScenes::BuildBoot);
    SceneManager::RegisterScene(SceneNames::kHomeIndex, std::string(SceneNames::kHome), FrontEndScenes::BuildHome);
    LevelSelectBuilder::Register();
    GameSceneBuilder::Register();
    SceneManager::RegisterScene(SceneNames::kTransitionIndex, std::string(SceneNames::kTransition),
                                FrontEndScenes::BuildTransition);
}
