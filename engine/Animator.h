#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/AnimationClock.h"
#include "engine/Component.h"

namespace engine {

enum class AnimatorUpdateMode : std::uint8_t { Normal, UnscaledTime };

// Named animation states, each with a length in seconds, one of them
// current. The current state's time advances with the world's scaled time
// (or real time in UnscaledTime mode) times speed, once per frame after
// LateUpdate, while the animator is enabled and its object active. What a
// state shows is art; game code only needs to know which state plays and
// how far along it is.
//
// Parameters (triggers, bools, integers, floats) are stored for whoever
// reads them; they do not switch states by themselves.
class Animator : public CopyableComponent<Animator>, public AnimationClock::Client {
public:
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // The first state added is the one the animator starts in.
    void AddState(std::string name, float length, bool loop = false);
    bool HasState(std::string_view name) const;

    // Starts the state from normalizedTime (0 is its beginning), even when it
    // is already the current state. An unknown name is logged and ignored.
    void Play(std::string_view state, float normalizedTime = 0);
    // Back to the first state, from its beginning.
    void Rebind();
    bool IsInState(std::string_view name) const { return !current_.empty() && current_ == name; }
    const std::string& currentState() const { return current_; }
    // Time in the current state over its length; it keeps counting past 1
    // (loops included: 2.25 is a quarter into the third pass).
    float normalizedTime() const;
    // A state that does not loop has reached its end.
    bool finished() const;

    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_[name] = false; }
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(std::string_view name) const;
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(std::string_view name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(std::string_view name) const;

    void Awake() override;
    void OnDestroy() override;
    void AdvanceClock(float deltaTime, float unscaledDeltaTime) override;

private:
    struct State {
        float length = 0;
        bool loop = false;
    };
    const State* Current() const { return currentFound_ ? &currentInfo_ : nullptr; }
    void SetCurrent(const std::string& name);
    std::map<std::string, State, std::less<>> states_;
    std::string first_;
    std::string current_;
    // The current state's length and loop, kept by value: every drawn frame
    // asks for them, and a copy of the animator must not point into the
    // original's table.
    State currentInfo_;
    bool currentFound_ = false;
    double time_ = 0;  // seconds into the current state
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
