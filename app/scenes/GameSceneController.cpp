/*
 * Starts the level and sets the looping game music when the scene starts, then turns the static
 * fade request into one fade-out on the next update.
 */
#include "app/scenes/GameSceneController.h"

#include "board/AudioClipManager.h"
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "play/GameplayController.h"

void GameSceneController::Start() {
    instance = this;
    canClickOutsdie = false;
    if (gamePlayController) gamePlayController->StartGame();
    // Coming back to the map from here must not replay an old unlock.
    GameplayController::NewUnlockedLevel = -1;
    GameplayController::needUpdateMoveSquirrelIcon = false;

    if (AudioClipManager* audio = AudioClipManager::GetInstance(); audio && audio->music) {
        audio->music->clip = gamebackgroundMusic;
        audio->music->loop = true;
        audio->Play();
    }
}

void GameSceneController::Update() {
    if (needShowFade) {
        needShowFade = false;
        if (FadeObject) FadeObject->Play("FadeOut");
    }
}

void GameSceneController::OnDestroy() {
    // Another controller may have replaced the pointer in its own Start, so only the current
    // holder clears it.
    if (instance == this) instance = nullptr;
}

void GameSceneController::ShowGameScene() {
    if (FadeObject) FadeObject->Play("FadeIn");
}
