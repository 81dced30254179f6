#include "board/MovingQueue.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

using engine::Vector3;

namespace {
constexpr float kArrivedDistance = 0.05f;
constexpr float kSuckArrivedDistance = 0.01f;
constexpr float kStopScaleX = 0.1f;
// The shrink of a suck ends this long before the pull does.
constexpr float kSuckShrinkLead = 0.5f;
// How long a sucked-in object lingers at the point before it goes.
constexpr float kSuckDestroyDelay = 0.5f;

float FrameTime(const engine::Component& c) { return c.world().time().deltaTime; }

// A zero or negative duration means "be there now".
float Progress(float t, float duration) { return duration > 0 ? t / duration : 1.f; }
}  // namespace

Vector3 MovingQueue::ArcPosition(Vector3 start, Vector3 destination, float duration, Vector3 manipulate, float t) {
    return Vector3::Lerp(start, destination, Progress(t, duration)) +
           Vector3::Lerp(Vector3::zero(), manipulate, engine::math::PingPong(t, duration * 0.5f));
}

engine::Routine MovingQueue::Arc(engine::Transform* target, Vector3 destination, float duration, Vector3 manipulate,
                                 bool local, float* timeMoved) {
    auto get = [target, local] { return local ? target->localPosition() : target->position(); };
    auto set = [target, local](Vector3 p) { local ? target->setLocalPosition(p) : target->setPosition(p); };
    const engine::World& world = target->gameObject().world();

    float t = 0;
    const Vector3 start = get();
    while (Vector3::Distance(get(), destination) >= kArrivedDistance && t < duration) {
        const float dt = world.time().deltaTime;
        t += dt;
        if (timeMoved) *timeMoved += dt;
        set(ArcPosition(start, destination, duration, manipulate, t));
        co_await engine::NextFrame{};
    }
    set(destination);
}

void MovingQueue::moveTo(Vector3 destination, float duration, Vector3 manipulate, Action nextAction, float delayTime) {
    StopAllRoutines();
    StartRoutine(tweenTo(destination, duration, manipulate, std::move(nextAction), delayTime));
}

engine::Routine MovingQueue::tweenTo(Vector3 destination, float duration, Vector3 manipulate, Action /*nextAction*/,
                                     float delayTime) {
    isMoving = true;
    if (delayTime > 0) co_await engine::WaitForSeconds{delayTime};
    co_await Arc(&transform(), destination, duration, manipulate, false, &TimeMoved);
    isMoving = false;
}

void MovingQueue::moveToLocal(Vector3 destination, float duration, Vector3 manipulate, Action nextAction) {
    StopAllRoutines();
    StartRoutine(tweenToLocal(destination, duration, manipulate, std::move(nextAction)));
}

engine::Routine MovingQueue::tweenToLocal(Vector3 destination, float duration, Vector3 manipulate, Action nextAction) {
    co_await Arc(&transform(), destination, duration, manipulate, true, &TimeMoved);
    if (nextAction) nextAction();
}

void MovingQueue::SuckInto(Vector3 destination, float duration, Vector3 manipulate, Action nextAction) {
    StopAllRoutines();
    StartRoutine(SuckInto1(destination, duration, manipulate, std::move(nextAction)));
    StartRoutine(ScaleTo(Vector3::zero(), duration - kSuckShrinkLead));
}

engine::Routine MovingQueue::SuckInto1(Vector3 destination, float duration, Vector3 manipulate, Action /*nextAction*/) {
    engine::Transform& tr = transform();
    tr.setPosition(tr.position() - Vector3{0, 0, 1});
    float t = 0;
    // The pull eases from wherever the object is now, and its arc rises over
    // the whole duration and is back to nothing at twice the duration. Frame
    // steps can straddle that point, so the pull also ends there rather than
    // hovering off the target until a frame happens to land near it.
    while (Vector3::Distance(tr.position(), destination) >= kSuckArrivedDistance && t < 2 * duration) {
        const float dt = FrameTime(*this);
        t += dt;
        TimeMoved += dt;
        tr.setPosition(Vector3::Lerp(tr.position(), destination, Progress(t, duration)) +
                       Vector3::Lerp(Vector3::zero(), manipulate, engine::math::PingPong(t, duration)));
        co_await engine::NextFrame{};
    }
    tr.setPosition(destination);
    world().Destroy(&gameObject(), kSuckDestroyDelay);
}

engine::Routine MovingQueue::ScaleTo(Vector3 scale, float duration) {
    engine::Transform& tr = transform();
    const Vector3 initial = tr.localScale();
    float t = 0;
    // Meant for shrinking away; a grow ends once it is there instead of
    // holding the target for ever.
    while (tr.localScale().x >= kStopScaleX) {
        t += FrameTime(*this);
        const float progress = Progress(t, duration);
        tr.setLocalScale(Vector3::Lerp(initial, scale, progress));
        if (progress >= 1) break;
        co_await engine::NextFrame{};
    }
}
