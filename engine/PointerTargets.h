#pragma once
#include <optional>

#include "engine/Vector.h"

namespace engine {

class World;

// Where a scene's pointer targets are on the screen, for input that does not
// come from a pointer: the desktop's keyboard play turns keys into the same
// touches a finger would make, at these points. Points are screen pixels
// with the origin at the bottom-left of the reference screen.
//
// A scene that wants keyboard play registers an implementation with its
// world and unregisters it before it goes away; a backend asks Of(world)
// each time it needs a point, so the answers may follow the scene (a camera
// pan, a lantern that appears).
class PointerTargets {
public:
    virtual ~PointerTargets() = default;

    // Where a shot starts: aim points are taken on a circle around it.
    virtual Vector2 AimOrigin() const = 0;
    // A radius at which every aim point between the steepest and the
    // flattest allowed angle still lies on the play area.
    virtual float AimRadius() const = 0;
    // A point on the swap area (the waiting bubble).
    virtual Vector2 SwapPoint() const = 0;
    // The lantern button of slot 0..3, or nothing while it is not shown.
    virtual std::optional<Vector2> LanternPoint(int index) const = 0;
    // False while the keys belong to something else (a menu the keyboard
    // moves through, a screen without a level): keyboard play then makes no
    // touches, and lifts a finger it has down.
    virtual bool KeyboardPlayActive() const { return true; }

    static void Register(World& world, PointerTargets* targets);
    // Only removes targets that are still the registered ones.
    static void Unregister(World& world, const PointerTargets* targets);
    static PointerTargets* Of(const World& world);
};

}  // namespace engine
