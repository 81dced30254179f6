#pragma once
#include <string_view>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "board/AudioClipManager.h"

// Small conveniences for the scene objects level play drives. Any of them
// may be missing from a scene; each call then does nothing.
namespace sceneobjects {

// Plays a named animation on the object's animator, or else on its legacy
// animation. False when the object has neither.
inline bool PlayAnimation(engine::GameObject* object, std::string_view name) {
    if (!object) return false;
    if (auto* animator = object->GetComponent<engine::Animator>()) {
        animator->Play(name);
        return true;
    }
    if (auto* animation = object->GetComponent<engine::Animation>()) return animation->Play(name);
    return false;
}

// Every button on the object and under it takes or refuses taps.
inline void SetInteractable(engine::GameObject* object, bool interactable) {
    if (!object) return;
    for (engine::Button* b : object->GetComponentsInChildren<engine::Button>(true)) b->interactable = interactable;
}

// One sound cue, when the scene has a sound manager.
inline void PlaySound(void (AudioClipManager::*cue)()) {
    if (AudioClipManager* audio = AudioClipManager::GetInstance()) (audio->*cue)();
}

}  // namespace sceneobjects
