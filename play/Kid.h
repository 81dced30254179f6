#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

// The kid inside a kid bubble. While the bubble holds it, it looks toward
// the nearer side of the screen; once freed it jumps out and flies to that
// side, and the last kid to arrive (with every kid freed) completes the
// level's rescue.
//
// A kid faces right while its local x scale is positive; turning negates it.
class Kid : public engine::Component {
public:
    // [0] the kid as drawn inside the bubble, [1] the free kid. Found among
    // the kid's children when the scene leaves them unset.
    std::array<engine::SkeletonAnimation*, 2> Children{};
    // Scene objects "KitList" (where freed kids are kept) and "BabySaved".
    engine::GameObject* kitList = nullptr;
    engine::GameObject* babysaved = nullptr;
    engine::Vector3 destination{};
    float finallyY = 0;
    // Distance to the left and to the right screen edge.
    float distance1 = 0;
    float distance2 = 0;

    void Awake() override;
    void Start() override;

    // Jumps out of the bubble and flies to the nearer screen side.
    void Move();
    engine::Routine tweenTo(engine::Vector3 destination, float duration, float delayTime,
                            engine::Vector3 manipulate = {});
    engine::Routine ShowBabySave();
    // Deactivates the kid after t seconds.
    engine::Routine NonActiveObj(float t);
    // Under the "KitList" object, keeping the world position.
    void SetParent();
    void SetPosition() {}

    // Measures both edge distances; true when the right edge is nearer.
    bool NearerRight();
    // Turns to face right or left (no change when already facing that way).
    void Face(bool right);

private:
    engine::Routine LookAround();
    engine::Routine Settle();
};
