/*
 * Answers point and circle overlap queries by handing PhysicsWorld a shape test to run over its
 * colliders, and passes gravity through to it. The calls without a world look up the current one
 * and continue in the calls that take a world. The single-result calls build the full sorted list
 * and take its front, so they cost as much as the list does. Without a world or its physics, a
 * query finds nothing instead of failing.
 */
#include "engine/Physics2D.h"

#include "engine/Collider2D.h"
#include "engine/PhysicsWorld.h"
#include "engine/World.h"

namespace engine {
namespace {
Collider2D* First(const std::vector<Collider2D*>& hits) { return hits.empty() ? nullptr : hits.front(); }
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(const World& world, Vector2 point, int layerMask) {
    const auto* physics = world.FindSystem<PhysicsWorld>();
    if (!physics) return {};
    return physics->Overlapping([point](const Collider2D& c) { return c.OverlapPoint(point); }, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const World& world, Vector2 center, float radius, int layerMask) {
    const auto* physics = world.FindSystem<PhysicsWorld>();
    if (!physics) return {};
    return physics->Overlapping([center, radius](const Collider2D& c) { return c.OverlapCircle(center, radius); }, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    const World* w = World::CurrentOrNull();
    return w ? OverlapPointAll(*w, point, layerMask) : std::vector<Collider2D*>{};
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    const World* w = World::CurrentOrNull();
    return w ? OverlapCircleAll(*w, center, radius, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) { return First(OverlapPointAll(point, layerMask)); }

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    return First(OverlapCircleAll(center, radius, layerMask));
}

Vector2 Physics2D::gravity() {
    World* w = World::CurrentOrNull();
    // The fallback equals the gravity a new PhysicsWorld starts with.
    return w ? w->System<PhysicsWorld>().gravity() : Vector2{0, -9.81f};
}

void Physics2D::setGravity(Vector2 gravity) {
    // Without a current world the value is dropped, not kept for a later one.
    if (World* w = World::CurrentOrNull()) w->System<PhysicsWorld>().setGravity(gravity);
}

}  // namespace engine
