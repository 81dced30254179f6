#include "engine/Animation.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
// Sums of float frame steps land a hair either side of a whole length; half a
// microsecond of slack keeps a 0.5 s clip at exactly 30 frames of 1/60 s.
constexpr double kTimeSlack = 5e-7;
}  // namespace

void Animation::AddClip(std::string name, float length, bool loop) {
    if (clip.empty()) clip = name;
    clips_[std::move(name)] = {length, loop};
}

bool Animation::HasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

bool Animation::Play(std::string_view name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        Log::Write("Animation on '" + gameObject().name() + "': no clip named '" + std::string(name) + "'");
        return false;
    }
    playing_ = it->first;
    NoteVisibleChange();
    time_ = 0;
    // A clip of no length has nothing to show: it is over at once.
    if (!it->second.loop && it->second.length <= 0) playing_.clear();
    return true;
}

void Animation::Stop() {
    if (playing_.empty()) return;
    playing_.clear();
    NoteVisibleChange();
}

void Animation::Stop(std::string_view name) {
    if (IsPlaying(name)) Stop();
}

void Animation::Awake() {
    world().System<AnimationClock>().Add(*this);
    if (playAutomatically && !clip.empty()) Play();
}

void Animation::OnDestroy() {
    if (auto* clock = world().FindSystem<AnimationClock>()) clock->Remove(*this);
}

void Animation::AdvanceClock(float deltaTime, float) {
    if (playing_.empty() || !enabledInLifeCycle()) return;
    auto it = clips_.find(playing_);
    if (it == clips_.end()) return;
    time_ += deltaTime;
    if (!it->second.loop && time_ + kTimeSlack >= it->second.length) {
        playing_.clear();
        NoteVisibleChange();
    }
}

}  // namespace engine
