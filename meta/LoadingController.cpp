/*
 * Applies the stored sound switches in Awake, before Start begins the timed wait that ends with
 * loading the home scene.
 */
#include "meta/LoadingController.h"

#include <string>

#include "engine/World.h"
#include "meta/GameAudioSetting.h"
#include "meta/SceneNames.h"

void LoadingController::Awake() { GameAudioSetting::ApplyStoredSwitches(); }

void LoadingController::Start() { StartRoutine(LoadHome()); }

engine::Routine LoadingController::LoadHome() {
    co_await engine::WaitForSeconds{waitSeconds};
    world().scenes().LoadScene(std::string(SceneNames::kHome));
}
