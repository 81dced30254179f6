#pragma once
#include "engine/AnimationClock.h"
#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

class Transform;

// A burst of particles. One play lasts `duration` seconds of scaled time
// (counted once per frame after LateUpdate while enabled and active) unless
// it loops. With a target, the particles fly from where the effect stood
// when it started to the target, arriving as the play ends. A target whose
// object is destroyed is dropped, and the particles stay where they are.
// Copies (Instantiate) start without a target.
class ParticleEffect : public Component, public AnimationClock::Client {
public:
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;  // also plays each time the object is activated
    int emissionCount = 10;   // particles emitted by one play

    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    float time() const { return static_cast<float>(time_); }  // seconds into the play

    Transform* target() const { return target_; }
    void setTarget(Transform* target);
    // Where the particles are now: on the way from the start to the target.
    Vector3 FlightPosition() const;

    std::unique_ptr<Component> Clone() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void AdvanceClock(float deltaTime, float unscaledDeltaTime) override;
    void OnObjectDestroyed(GameObject& object) override;

private:
    bool playing_ = false;
    double time_ = 0;
    Vector3 start_;
    Transform* target_ = nullptr;
};

}  // namespace engine
