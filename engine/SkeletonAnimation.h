#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClock.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

// A skeletal character (the launcher's companion, kids, smoke). Its named
// animations and their durations come from the table `animations`, filled
// by whoever builds the object. Tracks play side by side; track 0 is the
// one AnimationName reports.
//
// Time runs with the world's scaled time times timeScale, once per frame
// after LateUpdate while enabled and active. A non-looping animation
// completes when its duration has passed: its own callback and then
// Complete fire once, after every track has advanced. It then rests on its
// last frame until replaced.
class SkeletonAnimation : public CopyableComponent<SkeletonAnimation>, public AnimationClock::Client {
public:
    struct TrackEntry {
        std::string animation;
        bool loop = false;
        float duration = 0;
        double time = 0;  // seconds since it started
        bool complete = false;
        std::function<void()> onComplete;
    };

    std::map<std::string, float, std::less<>> animations;  // name -> duration in seconds
    bool loop = false;     // used by setAnimationName
    float timeScale = 1;
    Event<int, std::string> Complete;  // track, animation name

    // Starts the animation on the track from its beginning, replacing what
    // played there (which then never completes). An unknown name is logged
    // and changes nothing.
    bool SetAnimation(int track, const std::string& name, bool loop, std::function<void()> onComplete = {});
    // Track 0's animation. Setting the one already playing with the same
    // loop flag leaves it running; anything else starts it with `loop`.
    const std::string& AnimationName() const;
    void setAnimationName(const std::string& name);

    const TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks() { tracks_.clear(); }

    void Awake() override;
    void OnDestroy() override;
    void AdvanceClock(float deltaTime, float unscaledDeltaTime) override;

private:
    std::vector<TrackEntry> tracks_;  // index = track; empty name = nothing playing
};

}  // namespace engine
