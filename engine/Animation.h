#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/AnimationClock.h"
#include "engine/Component.h"

namespace engine {

// Named clips with lengths in seconds, one playing at a time. A clip that
// does not loop plays until its length of scaled time has passed, counted
// once per frame after LateUpdate while the component is enabled and its
// object active (so a time scale of 0 holds it).
class Animation : public CopyableComponent<Animation>, public AnimationClock::Client {
public:
    std::string clip;  // the default clip for Play()
    bool playAutomatically = false;  // plays the default clip when woken

    void AddClip(std::string name, float length, bool loop = false);
    bool HasClip(std::string_view name) const;

    // Starts the clip from its beginning, even when it is already playing.
    // An unknown name is logged and returns false.
    bool Play(std::string_view name);
    bool Play() { return Play(clip); }
    void Stop();
    void Stop(std::string_view name);

    bool IsPlaying(std::string_view name) const { return !playing_.empty() && playing_ == name; }
    bool isPlaying() const { return !playing_.empty(); }
    const std::string& playingClip() const { return playing_; }
    float time() const { return static_cast<float>(time_); }  // seconds into the playing clip

    void Awake() override;
    void OnDestroy() override;
    void AdvanceClock(float deltaTime, float unscaledDeltaTime) override;

private:
    struct Clip {
        float length = 0;
        bool loop = false;
    };
    std::map<std::string, Clip, std::less<>> clips_;
    std::string playing_;
    double time_ = 0;
};

}  // namespace engine
