#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

enum class RigidbodyType2D : std::uint8_t { Dynamic, Kinematic, Static };
// Force acts over one physics step (its effect grows with the step's length);
// Impulse is a kick of momentum that does not depend on the step.
enum class ForceMode2D : std::uint8_t { Force, Impulse };

// A body of the 2D physics world (PhysicsWorld). The body itself is made at
// the next physics step after the component becomes active, and leaves the
// simulation when the component or its object is disabled or destroyed.
//
// Each step, kinematic and static bodies take their pose from the transform;
// a dynamic body does too when game code moved the transform, and writes its
// simulated pose back afterwards (x, y and the z rotation; z is kept).
// The fields below are read into the simulation before every step and the
// velocities are read back after it.
class Rigidbody2D : public CopyableComponent<Rigidbody2D> {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    Vector2 velocity;           // world units per second
    float angularVelocity = 0;  // degrees per second, counter-clockwise
    float gravityScale = 1;
    float drag = 0;             // linear damping
    float angularDrag = 0.05f;  // angular damping
    bool freezeRotation = false;
    // A body that is not simulated stays out of the physics step and its
    // colliders out of the queries.
    bool simulated = true;

    float mass() const { return mass_; }
    void setMass(float mass);
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool kinematic) { bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }

    // Applied at the next physics step; ignored by bodies that are not dynamic.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    float mass_ = 1;
    Vector2 force_;
    Vector2 impulse_;
    float torque_ = 0;
    float angularImpulse_ = 0;
};

}  // namespace engine
