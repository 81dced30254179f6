/*
 * Registers one bird as the shared instance and passes its take-off and removal on to the birds in
 * otherBirds.
 */
#include "play/BirdFly.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/World.h"

void BirdFly::Awake() {
    instance = this;
    if (!anim) anim = GetComponent<engine::Animator>();
}

void BirdFly::OnDestroy() {
    // A newer bird may hold instance by now; it keeps its place.
    if (instance == this) instance = nullptr;
}

void BirdFly::FlyGo() {
    if (anim) anim->SetBool("fly", true);
    for (engine::GameObject* bird : otherBirds)
        if (bird)
            if (auto* a = bird->GetComponent<engine::Animator>()) a->SetBool("fly", true);
}

void BirdFly::disableGo() {
    world().Destroy(&gameObject());
    for (engine::GameObject* bird : otherBirds) world().Destroy(bird);
}
