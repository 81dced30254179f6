/*
 * Ties an overlay to the world's focus signal; OnDestroy must unsubscribe because the listener
 * captures this.
 */
#include "play/PausedOverlay.h"

#include "engine/GameObject.h"
#include "engine/World.h"

void PausedOverlay::Awake() {
    listener_ = world().focusChanged.AddListener([this](bool attentive) {
        if (overlay) overlay->SetActive(!attentive);
    });
}

void PausedOverlay::OnDestroy() { world().focusChanged.RemoveListener(listener_); }
