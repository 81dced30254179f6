#include "app/scenes/GameScenes.h"

#include <string>

#include "app/scenes/FrontEndScenes.h"
#include "app/scenes/GameSceneBuilder.h"
#include "app/scenes/LevelSelectBuilder.h"
#include "app/scenes/PromotionPanels.h"
#include "engine/SceneManager.h"
#include "meta/SceneNames.h"

void GameScenes::Register() {
    using engine::SceneManager;
    PromotionPanels::Register();
    SceneManager::RegisterScene(SceneNames::kBootIndex, std::string(SceneNames::kBoot), FrontEndScenes::BuildBoot);
    SceneManager::RegisterScene(SceneNames::kHomeIndex, std::string(SceneNames::kHome), FrontEndScenes::BuildHome);
    LevelSelectBuilder::Register();
    GameSceneBuilder::Register();
    SceneManager::RegisterScene(SceneNames::kTransitionIndex, std::string(SceneNames::kTransition),
                                FrontEndScenes::BuildTransition);
}
