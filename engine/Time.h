#pragma once
#include <cstdint>

namespace engine {

// The clock of one world, sampled once per frame. The game always steps at
// kFixedDelta; the display rate never changes how far one step goes.
struct TimeState {
    static constexpr double kStepsPerSecond = 60.0;
    static constexpr float kFixedDelta = static_cast<float>(1.0 / kStepsPerSecond);
    double time = 0;          // scaled seconds since the world began
    double unscaledTime = 0;  // real seconds of simulation
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
};

// Read access to the current world's clock, for game code.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static std::uint64_t frameCount();
    static constexpr float fixedDeltaTime() { return TimeState::kFixedDelta; }
};

// Turns real elapsed time of a display loop into a whole number of fixed
// steps, keeping the remainder for the next frame. Catches up at most
// maxSteps per call so a stall does not freeze the window.
class FixedStepClock {
public:
    explicit FixedStepClock(int maxSteps = 8) : maxSteps_(maxSteps) {}
    int Advance(double realSeconds);
    double remainder() const { return lag_; }

private:
    int maxSteps_;
    double lag_ = 0;
};

}  // namespace engine
