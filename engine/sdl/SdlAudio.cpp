/*
 * Turns logged audio events into SDL_mixer calls. The constructor maps clip names to files and
 * opens the mixer; Update then drains the log and hands each event to Handle, which sends looping
 * plays to the single music slot and other plays to mixer channels. Pauses come from two sides,
 * the game's (held, musicHeld) and the window's (paused), and a sound paused by the game goes on
 * only when neither holds it.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/AudioSource.h"
#include "engine/Log.h"

namespace engine {
namespace {
constexpr int kChannels = 24;

bool IsSoundFile(const std::filesystem::path& p) {
    const auto ext = p.extension();
    return ext == ".wav" || ext == ".ogg" || ext == ".mp3" || ext == ".flac";
}

// Scales 0 to 1 onto the mixer's range, whose top is 128: 0.5 gives 64, and 1.5 is clamped to 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

struct SdlAudio::Impl {
    bool device = false;
    bool paused = false;
    std::map<std::string, std::filesystem::path> files;  // clip name -> file
    // Filled on first use and kept until the destructor. A clip that failed to load stays as null,
    // so it is logged once and not tried again.
    std::map<std::string, Mix_Chunk*> chunks;
    Mix_Music* music = nullptr;
    std::string musicClip;
    float musicVolume = 1;
    // Sources serve only as identities to compare and look up; they are not dereferenced here.
    const AudioSource* musicSource = nullptr;
    bool musicHeld = false;  // paused by the game, not by the window
    // Sources playing a clip that is not music: the channel and what it plays,
    // so a channel since taken by a one-shot is left alone.
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
        bool held;
    };
    std::map<const AudioSource*, Voice> voices;
    // Below any real volume, so the first Update sees a change and sets the mixer's volumes.
    float master = -1;

    Voice* VoiceOf(const AudioSource* source) {
        auto it = voices.find(source);
        if (it == voices.end()) return nullptr;
        // Both tests are needed: a finished channel still reports its last chunk, and a busy one
        // may be playing another clip. A paused channel counts as playing, so a held voice is
        // kept.
        if (Mix_GetChunk(it->second.channel) != it->second.chunk || !Mix_Playing(it->second.channel)) {
            voices.erase(it);
            return nullptr;
        }
        return &it->second;
    }

    Mix_Chunk* Chunk(const std::string& clip) {
        if (auto it = chunks.find(clip); it != chunks.end()) return it->second;
        Mix_Chunk* c = nullptr;
        if (auto f = files.find(clip); f != files.end()) c = Mix_LoadWAV(f->second.c_str());
        if (!c) Log::Write("No sound clip '" + clip + "'");
        chunks[clip] = c;
        return c;
    }

    void PlayMusic(const AudioEvent& e) {
        auto f = files.find(e.clip);
        if (f == files.end()) {
            Log::Write("No music clip '" + e.clip + "'");
            return;
        }
        // Another clip replaces the loaded music; the same clip reuses it and starts again from
        // the beginning.
        if (music && musicClip != e.clip) {
            Mix_HaltMusic();
            Mix_FreeMusic(music);
            music = nullptr;
        }
        if (!music) music = Mix_LoadMUS(f->second.c_str());
        if (!music) {
            Log::Write("Cannot load music '" + e.clip + "': " + Mix_GetError());
            return;
        }
        musicClip = e.clip;
        musicSource = e.source;
        musicVolume = e.volume;
        musicHeld = false;
        // The mixer's master volume does not reach music, so it is multiplied in here: 0.5 at a
        // master of 0.5 gives 32 of 128.
        Mix_VolumeMusic(MixVolume(musicVolume * std::max(master, 0.f)));
        Mix_PlayMusic(music, -1);
        // Music started while the window is away waits at its beginning until SetPaused(false).
        if (paused) Mix_PauseMusic();
    }

    void Handle(const AudioEvent& e) {
        using K = AudioEvent::Kind;
        const bool isMusic = e.source && e.source == musicSource;
        switch (e.kind) {
            case K::OneShot:
                if (Mix_Chunk* c = Chunk(e.clip)) {
                    // Takes a free channel, or answers -1 when all are busy, and then the sound is
                    // dropped. A channel keeps the volume of its last use, so each play sets its
                    // own.
                    const int ch = Mix_PlayChannel(-1, c, 0);
                    if (ch >= 0) Mix_Volume(ch, MixVolume(e.volume));
                }
                break;
            case K::Play:
                if (e.loop) {
                    PlayMusic(e);
                } else if (Mix_Chunk* c = Chunk(e.clip)) {
                    // A source has one voice at a time: playing again cuts off its earlier clip.
                    if (Voice* v = VoiceOf(e.source)) Mix_HaltChannel(v->channel);
                    const int ch = Mix_PlayChannel(-1, c, 0);
                    if (ch >= 0) {
                        Mix_Volume(ch, MixVolume(e.volume));
                        voices[e.source] = {ch, c, false};
                    }
                }
                break;
            case K::Pause:
                if (isMusic) {
                    musicHeld = true;
                    Mix_PauseMusic();
                } else if (Voice* v = VoiceOf(e.source)) {
                    v->held = true;
                    Mix_Pause(v->channel);
                }
                break;
            case K::UnPause:
                if (isMusic) {
                    musicHeld = false;
                    // While the window is away only the flag is cleared; SetPaused(false) does the
                    // resuming.
                    if (!paused) Mix_ResumeMusic();
                } else if (Voice* v = VoiceOf(e.source)) {
                    v->held = false;
                    if (!paused) Mix_Resume(v->channel);
                }
                break;
            case K::Volume:
                if (isMusic) {
                    musicVolume = e.volume;
                    Mix_VolumeMusic(MixVolume(musicVolume * std::max(master, 0.f)));
                } else if (Voice* v = VoiceOf(e.source)) {
                    Mix_Volume(v->channel, MixVolume(e.volume));
                }
                break;
            case K::Stop:
                if (isMusic) {
                    Mix_HaltMusic();
                    // Later events from this source no longer touch the music, which stays loaded
                    // in case the same clip is played again.
                    musicSource = nullptr;
                    musicHeld = false;
                } else if (Voice* v = VoiceOf(e.source)) {
                    Mix_HaltChannel(v->channel);
                    voices.erase(e.source);
                }
                break;
        }
    }
};

SdlAudio::SdlAudio(std::filesystem::path soundsDir) : impl_(std::make_unique<Impl>()) {
    std::error_code ec;
    if (!soundsDir.empty() && std::filesystem::is_directory(soundsDir, ec)) {
        for (const auto& entry : std::filesystem::directory_iterator(soundsDir, ec))
            if (IsSoundFile(entry.path())) impl_->files[entry.path().stem().string()] = entry.path();
        // The manifest names the files the game uses; a clip is a file's stem.
        std::ifstream in(soundsDir / "manifest.json");
        if (in) {
            try {
                const auto manifest = nlohmann::json::parse(in);
                for (const auto& [cue, file] : manifest.items())
                    if (file.is_string()) {
                        const std::filesystem::path p = soundsDir / file.get<std::string>();
                        // The manifest overrides the scan: with hit.wav and hit.ogg both present,
                        // an entry naming hit.ogg settles what the clip hit plays. It can also
                        // name files in subfolders, which the scan does not enter.
                        impl_->files[p.stem().string()] = p;
                    }
            } catch (const nlohmann::json::exception& e) {
                Log::Write("Sound manifest unreadable: " + std::string(e.what()));
            }
        }
    } else if (!soundsDir.empty()) {
        Log::Write("No sounds folder at " + soundsDir.string() + ": the game plays silently");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("No audio: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Write(std::string("No audio device: ") + Mix_GetError());
        // The subsystem is released here because the destructor returns early without a device.
        // The file map stays filled, so ClipPath still answers.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    impl_->device = true;
}

SdlAudio::~SdlAudio() {
    if (!impl_->device) return;
    // Playback stops before the chunks and music are freed, and they are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (impl_->music) Mix_FreeMusic(impl_->music);
    for (auto& [name, c] : impl_->chunks)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::hasDevice() const { return impl_->device; }

std::filesystem::path SdlAudio::ClipPath(const std::string& clip) const {
    auto it = impl_->files.find(clip);
    return it == impl_->files.end() ? std::filesystem::path{} : it->second;
}

void SdlAudio::Update() {
    std::vector<AudioEvent> events = AudioLog::TakeNew();
    if (!impl_->device) return;
    const float master = AudioLog::masterVolume();
    // Done before the events are handled, so music started in this same call already uses the new
    // master volume.
    if (master != impl_->master) {
        impl_->master = master;
        Mix_MasterVolume(MixVolume(master));
        Mix_VolumeMusic(MixVolume(impl_->musicVolume * master));
    }
    for (const AudioEvent& e : events) impl_->Handle(e);
}

void SdlAudio::SetPaused(bool paused) {
    if (!impl_->device || paused == impl_->paused) return;
    impl_->paused = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        // What the game itself paused stays paused.
        Mix_Resume(-1);
        // Resuming all channels also woke those the game had paused, so they are paused again. The
        // chunk test spares a channel that has since gone to another clip.
        for (auto& [source, v] : impl_->voices)
            if (v.held && Mix_GetChunk(v.channel) == v.chunk) Mix_Pause(v.channel);
        if (!impl_->musicHeld) Mix_ResumeMusic();
    }
}

}  // namespace engine
