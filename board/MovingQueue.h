#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector.h"

namespace engine {
class Transform;
}

// The mover of anything that slides: shooter bubbles between slots, the
// camera of the intro, popups and flying icons. Every tween is stepped once
// per frame and may bow out along an arc (`manipulate`), which peaks in the
// middle of the tween at manipulate x min(1, duration / 2).
//
// moveTo / moveToLocal / SuckInto replace whatever this mover was doing; the
// routines themselves (tweenTo, tweenToLocal, SuckInto1, ScaleTo) can also be
// awaited by another routine or started by hand.
class MovingQueue : public engine::CopyableComponent<MovingQueue> {
public:
    using Action = std::function<void()>;

    // Seconds this object has spent moving, over all its tweens; never reset.
    // The intro's skip reads how far the camera pan got from it.
    float TimeMoved = 0;
    // A world-space tween is under way, its initial delay included.
    bool isMoving = false;

    // Where the arc tween puts an object `t` seconds into a tween from start.
    static engine::Vector3 ArcPosition(engine::Vector3 start, engine::Vector3 destination, float duration,
                                       engine::Vector3 manipulate, float t);
    // The arc tween on any transform (world or local space), for objects
    // without a mover of their own. Ends exactly on the destination; adds each
    // step's time to *timeMoved when given. The caller keeps target alive.
    static engine::Routine Arc(engine::Transform* target, engine::Vector3 destination, float duration,
                               engine::Vector3 manipulate, bool local, float* timeMoved = nullptr);

    void moveTo(engine::Vector3 destination, float duration, engine::Vector3 manipulate = {}, Action nextAction = {},
                float delayTime = 0);
    // World-space arc tween after delayTime; nextAction is not called.
    engine::Routine tweenTo(engine::Vector3 destination, float duration, engine::Vector3 manipulate = {},
                            Action nextAction = {}, float delayTime = 0);
    void moveToLocal(engine::Vector3 destination, float duration, engine::Vector3 manipulate = {},
                     Action nextAction = {});
    // Local-space arc tween; calls nextAction when it has arrived.
    engine::Routine tweenToLocal(engine::Vector3 destination, float duration, engine::Vector3 manipulate = {},
                                 Action nextAction = {});

    // Pulls the object into a point while it shrinks away, then destroys it.
    void SuckInto(engine::Vector3 destination, float duration, engine::Vector3 manipulate = {}, Action nextAction = {});
    engine::Routine SuckInto1(engine::Vector3 destination, float duration, engine::Vector3 manipulate = {},
                              Action nextAction = {});
    // Scales toward `scale` until the x scale drops under 0.1 or the target is reached.
    engine::Routine ScaleTo(engine::Vector3 scale, float duration);
};
