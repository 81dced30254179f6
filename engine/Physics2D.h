#pragma once
#include <vector>

#include "engine/Vector.h"

namespace engine {

class Collider2D;
class World;

// Overlap queries on the current world's colliders. They see every enabled
// collider of an active object as its transform has it right now, with or
// without a rigid body and before any physics step. Results run from the
// topmost collider (smallest world z, nearest the camera; the later-made one
// on a tie) down. A layer mask selects GameObject::layer bits; -1 is all.
// Objects destroyed during a frame are still found until that frame ends.
class Physics2D {
public:
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = -1);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = -1);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = -1);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = -1);

    // The same on a given world.
    static std::vector<Collider2D*> OverlapPointAll(const World& world, Vector2 point, int layerMask = -1);
    static std::vector<Collider2D*> OverlapCircleAll(const World& world, Vector2 center, float radius, int layerMask = -1);

    static Vector2 gravity();
    static void setGravity(Vector2 gravity);
};

}  // namespace engine
