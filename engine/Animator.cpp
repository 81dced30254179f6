/*
 * Tracks which named state is current and how many seconds it has run. Play, Rebind and AddState
 * choose the state and copy its length and loop flag beside the name; AdvanceClock, called by the
 * world's AnimationClock once Awake has registered the animator, moves the time on. The progress
 * queries work from that copy and the time, without a table lookup.
 */
#include "engine/Animator.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
template <class Map, class T>
T Lookup(const Map& m, std::string_view key, T fallback) {
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second;
}
}  // namespace

void Animator::AddState(std::string name, float length, bool loop) {
    if (first_.empty()) first_ = name;
    // Compared before name is moved from below. Redefining the current state refreshes its cached
    // copy but leaves the elapsed time alone.
    const bool isCurrent = current_ == name;
    states_[std::move(name)] = {length, loop};
    if (isCurrent) {
        currentInfo_ = {length, loop};
        currentFound_ = true;
    }
    if (current_.empty()) Rebind();
}

bool Animator::HasState(std::string_view name) const { return states_.find(name) != states_.end(); }

void Animator::Play(std::string_view state, float normalizedTime) {
    auto it = states_.find(state);
    if (it == states_.end()) {
        Log::Write("Animator on '" + gameObject().name() + "': no state named '" + std::string(state) + "'");
        return;
    }
    current_ = it->first;
    NoteVisibleChange();
    currentInfo_ = it->second;
    currentFound_ = true;
    // Stored in seconds: starting a 2 s state at 0.25 sets 0.5.
    time_ = static_cast<double>(normalizedTime) * it->second.length;
}

void Animator::Rebind() {
    SetCurrent(first_);
    time_ = 0;
}

void Animator::SetCurrent(const std::string& name) {
    const auto it = states_.find(name);
    current_ = name;
    NoteVisibleChange();
    // With no states added, first_ is empty and nothing is found, so progress reads 0 and
    // finished() is false.
    currentFound_ = it != states_.end();
    currentInfo_ = currentFound_ ? it->second : State{};
}

float Animator::normalizedTime() const {
    const State* s = Current();
    if (!s) return 0;
    // A state of no length is over as soon as it begins.
    if (s->length <= 0) return 1;
    return static_cast<float>(time_ / s->length);
}

bool Animator::finished() const {
    // A looping state never finishes; a non-looping one of no length is finished at once, because
    // its progress reads 1.
    const State* s = Current();
    return s && !s->loop && normalizedTime() >= 1;
}

bool Animator::IsTriggerSet(std::string_view name) const { return Lookup(triggers_, name, false); }
bool Animator::GetBool(std::string_view name) const { return Lookup(bools_, name, false); }
int Animator::GetInteger(std::string_view name) const { return Lookup(ints_, name, 0); }
float Animator::GetFloat(std::string_view name) const { return Lookup(floats_, name, 0.f); }

void Animator::Awake() { world().System<AnimationClock>().Add(*this); }

void Animator::OnDestroy() {
    if (auto* clock = world().FindSystem<AnimationClock>()) clock->Remove(*this);
}

void Animator::AdvanceClock(float deltaTime, float unscaledDeltaTime) {
    if (current_.empty() || !enabledInLifeCycle()) return;
    const float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime;
    // At speed 0.5 a frame of 0.02 s adds 0.01 s.
    time_ += static_cast<double>(dt) * speed;
    if (time_ < 0) time_ = 0;  // a reversed state rests on its first frame
}

}  // namespace engine
