/*
 * Keeps one entry per track and moves them all forward whenever the world's AnimationClock calls
 * AdvanceClock. Awake joins that clock and OnDestroy leaves it, so the clock holds no component
 * that is gone. SetAnimation copies the duration into the track, so later edits to the table do
 * not affect what already plays. Finished tracks are gathered first and reported afterwards.
 */
#include "engine/SkeletonAnimation.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
constexpr double kTimeSlack = 5e-7;  // see Animation.cpp
}  // namespace

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loopIt, std::function<void()> onComplete) {
    if (track < 0) return false;
    auto it = animations.find(name);
    if (it == animations.end()) {
        Log::Write("SkeletonAnimation on '" + gameObject().name() + "': no animation named '" + name + "'");
        return false;
    }
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(track) + 1);
    TrackEntry& e = tracks_[static_cast<std::size_t>(track)];
    // A fresh entry resets the time, the complete flag and the old callback together.
    e = TrackEntry{};
    e.animation = name;
    e.loop = loopIt;
    e.duration = it->second;
    e.onComplete = std::move(onComplete);
    return true;
}

const std::string& SkeletonAnimation::AnimationName() const {
    static const std::string none;
    const TrackEntry* e = GetCurrent(0);
    return e ? e->animation : none;
}

void SkeletonAnimation::setAnimationName(const std::string& name) {
    const TrackEntry* e = GetCurrent(0);
    // Compares the loop flag too, so the same name with a changed flag restarts from the
    // beginning.
    if (e && e->animation == name && e->loop == loop) return;
    SetAnimation(0, name, loop);
}

const SkeletonAnimation::TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    const TrackEntry& e = tracks_[static_cast<std::size_t>(track)];
    return e.animation.empty() ? nullptr : &e;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track >= 0 && static_cast<std::size_t>(track) < tracks_.size()) tracks_[static_cast<std::size_t>(track)] = TrackEntry{};
}

void SkeletonAnimation::Awake() { world().System<AnimationClock>().Add(*this); }

void SkeletonAnimation::OnDestroy() {
    // Uses FindSystem and accepts null, as there may be no clock left to leave.
    if (auto* clock = world().FindSystem<AnimationClock>()) clock->Remove(*this);
}

void SkeletonAnimation::AdvanceClock(float deltaTime, float) {
    if (tracks_.empty() || !enabledInLifeCycle()) return;
    // Holds copies because a callback may overwrite its own track, or grow tracks_ and so move
    // every entry in memory.
    struct Done {
        int track;
        std::string name;
        std::function<void()> callback;
    };
    std::vector<Done> done;
    const double dt = static_cast<double>(deltaTime) * timeScale;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntry& e = tracks_[i];
        if (e.animation.empty()) continue;
        e.time += dt;
        // The slack absorbs rounding in the summed steps: at 0.4999996 s an animation of 0.5 s
        // counts as finished instead of waiting another frame. The complete flag keeps it from
        // being reported twice, though its time goes on growing.
        if (e.loop || e.complete || e.time + kTimeSlack < e.duration) continue;
        e.complete = true;
        done.push_back({static_cast<int>(i), e.animation, e.onComplete});
    }
    // Callbacks run after the tracks are settled: they may start the next
    // animation on this very skeleton.
    for (Done& d : done) {
        if (d.callback) d.callback();
        Complete.Invoke(d.track, d.name);
    }
}

}  // namespace engine
