#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Plays what the game asks of its audio sources (AudioLog) through
// SDL2_mixer: one-shots on free channels, the looping clip of a music
// source as the mixer's music, pause, resume and stop by source, and the
// master volume. Clips are found by name in a sounds folder: the file stems
// of its manifest.json (cue name -> file), or any sound file in it.
//
// Without an audio device (CI, a headless box) it stays silent and still
// consumes the log, so nothing piles up.
class SdlAudio {
public:
    explicit SdlAudio(std::filesystem::path soundsDir);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const;
    // Plays what was logged since the last call.
    void Update();
    // Holds every sound while the window is away, and lets them go on after.
    void SetPaused(bool paused);
    // The file a clip name plays, or empty.
    std::filesystem::path ClipPath(const std::string& clip) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
