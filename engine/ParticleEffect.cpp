#include "engine/ParticleEffect.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {
namespace {
constexpr double kTimeSlack = 5e-7;  // see Animation.cpp
}  // namespace

void ParticleEffect::Play() {
    playing_ = true;
    time_ = 0;
    start_ = transform().position();
}

void ParticleEffect::setTarget(Transform* target) {
    target_ = target;
    // Watched from now on, even while inactive, so the pointer cannot outlive its object.
    if (target_) world().System<AnimationClock>().Add(*this);
}

Vector3 ParticleEffect::FlightPosition() const {
    if (!target_) return start_;
    const float t = duration > 0 ? static_cast<float>(time_ / duration) : 1.f;
    return Vector3::Lerp(start_, target_->position(), t);
}

std::unique_ptr<Component> ParticleEffect::Clone() const {
    auto copy = std::make_unique<ParticleEffect>(*this);
    // A copy is aimed anew by whoever made it; an inherited target would not
    // be watched while the copy sleeps.
    copy->target_ = nullptr;
    return copy;
}

void ParticleEffect::Awake() { world().System<AnimationClock>().Add(*this); }

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEffect::OnDestroy() {
    if (auto* clock = world().FindSystem<AnimationClock>()) clock->Remove(*this);
}

void ParticleEffect::AdvanceClock(float deltaTime, float) {
    if (!playing_ || !enabledInLifeCycle()) return;
    time_ += deltaTime;
    if (time_ + kTimeSlack < duration) return;
    if (loop && duration > 0) {
        while (time_ + kTimeSlack >= duration) time_ -= duration;
        start_ = transform().position();
    } else {
        time_ = duration;
        playing_ = false;
    }
}

void ParticleEffect::OnObjectDestroyed(GameObject& object) {
    if (target_ && &target_->gameObject() == &object) {
        start_ = FlightPosition();
        target_ = nullptr;
    }
}

}  // namespace engine
