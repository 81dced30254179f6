/*
 * Forwards the static clock calls to the current world, and separately turns real elapsed time
 * into whole fixed steps.
 */
#include "engine/Time.h"

#include "engine/World.h"

namespace engine {

float Time::deltaTime() { return World::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(World::Current().time().time); }
float Time::unscaledTime() { return static_cast<float>(World::Current().time().unscaledTime); }
float Time::timeScale() { return World::Current().time().timeScale; }
void Time::setTimeScale(float scale) { World::Current().setTimeScale(scale); }
std::uint64_t Time::frameCount() { return World::Current().frameCount(); }

int FixedStepClock::Advance(double realSeconds) {
    if (realSeconds > 0) lag_ += realSeconds;
    constexpr double step = 1.0 / TimeState::kStepsPerSecond;
    int steps = 0;
    // The small tolerance keeps a frame that falls just short of 1/60 s through rounding from
    // losing its step.
    while (lag_ + 1e-9 >= step && steps < maxSteps_) {
        lag_ -= step;
        ++steps;
    }
    // After a stall, forget what cannot be caught up instead of racing.
    if (steps == maxSteps_ && lag_ > step) lag_ = 0;
    // The tolerance can leave the lag slightly below zero.
    if (lag_ < 0) lag_ = 0;
    return steps;
}

}  // namespace engine
