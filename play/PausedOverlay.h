#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

// "Paused — click to continue" over the game while the player is away: the
// game freezes when its window goes to the background and stays frozen until
// the player's first click or key, which only ends the pause (the window
// backend keeps that press from the game). The overlay follows the world's
// attention: shown when it leaves, gone when it comes back.
class PausedOverlay : public engine::Component {
public:
    static constexpr const char* kText = "Paused \u2014 click to continue";

    engine::GameObject* overlay = nullptr;  // hidden until the focus goes

    void Awake() override;
    void OnDestroy() override;

private:
    std::uint64_t listener_ = 0;
};
