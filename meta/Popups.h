#pragma once
#include "board/AudioClipManager.h"
#include "board/CoinManager.h"
#include "engine/GameObject.h"
#include "play/SceneObjects.h"

// Menus and popups open with "OpenCoinPopup" and close with
// "HideCoinPopup"; a flow waits POPUP_DELAY_TIME between animating one out
// and showing the next. These do the showing and the animating; the waits
// are the callers' routines.
namespace popups {

inline constexpr float kDelay = CoinManager::POPUP_DELAY_TIME;

inline bool IsOpen(const engine::GameObject* popup) { return popup && popup->activeInHierarchy(); }

// What plays a popup's clips: the popup itself, or the panel over its
// dimmer (its first child that has them).
inline engine::GameObject* Animated(engine::GameObject* popup) {
    if (!popup || popup->GetComponent<engine::Animation>() || popup->GetComponent<engine::Animator>()) return popup;
    for (engine::Transform* t : popup->transform().children())
        if (t->gameObject().GetComponent<engine::Animation>() || t->gameObject().GetComponent<engine::Animator>())
            return &t->gameObject();
    return popup;
}

// Shows the popup and plays its opening.
inline void Open(engine::GameObject* popup) {
    if (!popup) return;
    popup->SetActive(true);
    sceneobjects::PlayAnimation(Animated(popup), CoinManager::POPUP_SHOW_ANIMATION);
}

// Plays the closing; the popup stays up until the caller hides it.
inline void AnimateOut(engine::GameObject* popup) {
    if (popup && popup->activeInHierarchy()) sceneobjects::PlayAnimation(Animated(popup), CoinManager::POPUP_HIDE_ANIMATION);
}

inline void Hide(engine::GameObject* popup) {
    if (popup) popup->SetActive(false);
}

inline void Release() { sceneobjects::PlaySound(&AudioClipManager::ReleaseButton); }
inline void Tap() { sceneobjects::PlaySound(&AudioClipManager::TapButton); }
inline void PopupSound() { sceneobjects::PlaySound(&AudioClipManager::PopupApprear); }

}  // namespace popups
