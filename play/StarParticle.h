#pragma once
#include "engine/Component.h"

namespace engine {
class RectTransform;
class Rigidbody2D;
}  // namespace engine

// A star falling down a screen-space layer as decoration. Physics drops it;
// once it is well below the screen it comes back at the top with a new size,
// weight and sideways push, so a few stars make an endless shower.
class StarParticle : public engine::CopyableComponent<StarParticle> {
public:
    static constexpr float RESPAWN_BELOW_Y = -800;

    // Its own object's when left unset.
    engine::RectTransform* rect = nullptr;
    engine::Rigidbody2D* body = nullptr;

    void Start() override;
    void Update() override;

    // A fresh fall from the top.
    void Respawn();
};
