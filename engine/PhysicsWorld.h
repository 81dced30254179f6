#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Vector.h"
#include "engine/World.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// The 2D physics of one world, on Box2D (which only PhysicsWorld.cpp sees).
//
// Rigid bodies and colliders register themselves while they are active and
// enabled. FixedStep brings the simulation in line with them (bodies and
// fixtures are made lazily there, moved to where their transforms are, and
// rebuilt when a collider's shape changed), steps it with the world's scaled
// step and writes dynamic bodies back to their transforms. A scaled step of
// zero (time scale 0) leaves everything where it is.
//
// Queries do not go through Box2D: they test the registered colliders'
// shapes as the transforms have them now (see Physics2D).
class PhysicsWorld : public WorldSystem {
public:
    static constexpr int kAllLayers = -1;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector2 gravity() const;
    void setGravity(Vector2 gravity);
    int velocityIterations = 8;
    int positionIterations = 3;

    void FixedStep(World& world, float dt) override;
    void OnObjectDestroyed(GameObject& object) override;

    // Called by the components; adding twice or removing an unknown one is harmless.
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

    // Registered colliders that pass the test and the layer mask, skipping
    // those whose rigid body is not simulated; the topmost (smallest world z,
    // nearest the camera) first, a tie going to the later-made collider.
    std::vector<Collider2D*> Overlapping(const std::function<bool(const Collider2D&)>& test, int layerMask = kAllLayers) const;

    // What the simulation holds, for diagnostics and tests.
    int bodyCount() const;
    bool HasBody(const Rigidbody2D& body) const;
    std::size_t colliderCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
