#include "engine/Rigidbody2D.h"

#include <cmath>

#include "engine/PhysicsWorld.h"
#include "engine/World.h"

namespace engine {

void Rigidbody2D::setMass(float mass) {
    // A body needs some mass to be moved by forces; NaN would poison the step.
    constexpr float kMinMass = 0.0001f;
    mass_ = std::isfinite(mass) && mass > kMinMass ? mass : kMinMass;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Impulse) impulse_ += force;
    else force_ += force;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (mode == ForceMode2D::Impulse) angularImpulse_ += torque;
    else torque_ += torque;
}

void Rigidbody2D::OnEnable() { world().System<PhysicsWorld>().Add(*this); }

void Rigidbody2D::OnDisable() {
    if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->Remove(*this);
}

void Rigidbody2D::OnDestroy() { OnDisable(); }

}  // namespace engine
