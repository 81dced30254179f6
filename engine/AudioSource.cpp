/*
 * Turns calls on audio sources into AudioEvent records in one shared log. A source updates its own
 * flags, then passes a snapshot of its clip, volume and loop setting to AudioLog::Record, and the
 * consumer collects what is new with TakeNew. A paused source keeps playing_ set, which Stop and
 * VolumeChanged rely on.
 */
#include "engine/AudioSource.h"

#include <algorithm>

namespace engine {
namespace {
struct Store {
    std::vector<AudioEvent> events;
    std::size_t taken = 0;
    float master = 1;
};
Store& S() {
    static Store s;
    return s;
}
}  // namespace

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (mute || clipName.empty()) return;
    AudioLog::Record({AudioEvent::Kind::OneShot, clipName, volume * volumeScale, false, this});
}

void AudioSource::Play() {
    playing_ = true;
    paused_ = false;
    // Mute holds back the event only; the source still becomes playing.
    if (!mute) AudioLog::Record({AudioEvent::Kind::Play, clip, volume, loop, this});
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    AudioLog::Record({AudioEvent::Kind::Pause, clip, volume, loop, this});
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioLog::Record({AudioEvent::Kind::UnPause, clip, volume, loop, this});
}

void AudioSource::VolumeChanged() {
    if (playing_) AudioLog::Record({AudioEvent::Kind::Volume, clip, volume, loop, this});
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = paused_ = false;
    AudioLog::Record({AudioEvent::Kind::Stop, clip, volume, loop, this});
}

void AudioLog::Record(AudioEvent e) {
    auto& s = S();
    // A long session must not grow this without bound: keep the recent past.
    constexpr std::size_t kKeep = 4096;
    if (s.events.size() >= 2 * kKeep) {
        s.events.erase(s.events.begin(), s.events.begin() + kKeep);
        // The read mark moves with the erased events: 5000 becomes 904. A mark of 4096 or less
        // becomes 0, and erased events that were not yet taken are never handed out.
        s.taken = s.taken > kKeep ? s.taken - kKeep : 0;
    }
    s.events.push_back(std::move(e));
}
const std::vector<AudioEvent>& AudioLog::Events() { return S().events; }
std::vector<AudioEvent> AudioLog::TakeNew() {
    auto& s = S();
    // One mark serves all callers, so each event goes to whoever asks first.
    std::vector<AudioEvent> out(s.events.begin() + static_cast<std::ptrdiff_t>(std::min(s.taken, s.events.size())), s.events.end());
    s.taken = s.events.size();
    return out;
}
void AudioLog::Clear() {
    S().events.clear();
    S().taken = 0;
}
float AudioLog::masterVolume() { return S().master; }
void AudioLog::setMasterVolume(float v) { S().master = std::clamp(v, 0.f, 1.f); }

}  // namespace engine
