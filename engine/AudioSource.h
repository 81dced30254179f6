#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

// Plays sound clips by name. One-shots overlap; Play/Pause drive the one
// looping clip of a music source. The headless backend only records what
// played (AudioLog); the desktop backend plays it through the mixer.
class AudioSource : public CopyableComponent<AudioSource> {
public:
    std::string clip;  // clip name, e.g. "game_music"
    bool loop = false;
    float volume = 1;
    bool mute = false;

    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // The volume was changed while the source plays: the mixer takes it now
    // (a looping clip or the music; one-shots keep the volume they began with).
    void VolumeChanged();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }

private:
    bool playing_ = false;
    bool paused_ = false;
};

// What was asked of the audio side, in order; the backend consumes it and
// tests read it.
struct AudioEvent {
    enum class Kind { OneShot, Play, Pause, UnPause, Stop, Volume } kind;
    std::string clip;
    float volume = 1;
    bool loop = false;
    const AudioSource* source = nullptr;
};

class AudioLog {
public:
    static void Record(AudioEvent e);
    static const std::vector<AudioEvent>& Events();
    static std::vector<AudioEvent> TakeNew();  // events since the last call
    static void Clear();
    // Master volume 0..1 (what an engine calls the listener's volume).
    static float masterVolume();
    static void setMasterVolume(float v);
};

}  // namespace engine
