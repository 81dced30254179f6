/*
 * Keeps one sprite falling in a loop: Update watches its height, and each pass below the limit
 * runs Respawn, as Start does once.
 */
#include "play/StarParticle.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"

void StarParticle::Start() {
    if (!rect) rect = GetComponent<engine::RectTransform>();
    if (!body) body = GetComponent<engine::Rigidbody2D>();
    Respawn();
}

void StarParticle::Update() {
    if (rect && rect->anchoredPosition().y < RESPAWN_BELOW_Y) Respawn();
}

void StarParticle::Respawn() {
    // One draw drives mass and size in opposite directions: r = 0.25 gives mass 0.375 and a side
    // of 12 (12.5 floored).
    const float r = engine::Random::Value();
    if (body) body->setMass((1 - r) * 0.5f);
    const int top = engine::Random::Range(200, 300);
    if (rect) rect->setAnchoredPosition({0, static_cast<float>(top)});
    const int push = engine::Random::Range(-80, 80);
    if (body) body->AddForce({static_cast<float>(push), 0});
    const float side = std::floor(50 * r);
    if (rect) rect->setSizeDelta({side, side});
}
