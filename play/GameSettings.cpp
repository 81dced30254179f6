/*
 * Moves the player's settings between the preference store, a plain struct, text and the audio
 * sources. Load passes what it reads through checking helpers, while Get and Set convert by key. A
 * changed field is not heard until Apply runs and does not reach the store until Store does.
 */
#include "play/GameSettings.h"

#include <charconv>
#include <cmath>
#include <string>

#include "board/AudioClipManager.h"
#include "engine/AudioSource.h"
#include "engine/PreferenceStore.h"

namespace {

using engine::PreferenceStore;

float Volume(std::string_view key) {
    const float v = PreferenceStore::GetFloat(key, 1.0f);
    // NaN, infinity and numbers outside 0..1 give full volume instead of being clamped, so 1.5 and
    // -2 both read as 1.
    return std::isfinite(v) && v >= 0 && v <= 1 ? v : 1.0f;
}

bool Flag(std::string_view key, bool byDefault) {
    const int v = PreferenceStore::GetInt(key, byDefault ? 1 : 0);
    return v == 0 || v == 1 ? v == 1 : byDefault;
}

std::string VolumeText(float v) {
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // whatever the locale.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc{} ? std::string(buf, end) : std::string("1");
}

}  // namespace

GameSettings GameSettings::Load() {
    GameSettings s;
    s.soundVolume = Volume(kSoundVolumeKey);
    s.musicVolume = Volume(kMusicVolumeKey);
    s.reduceMotion = Flag(kReduceMotionKey, false);
    s.kidSymbols = Flag(kKidSymbolsKey, true);
    return s;
}

void GameSettings::Store() const {
    PreferenceStore::SetFloat(kSoundVolumeKey, soundVolume);
    PreferenceStore::SetFloat(kMusicVolumeKey, musicVolume);
    PreferenceStore::SetInt(kReduceMotionKey, reduceMotion ? 1 : 0);
    PreferenceStore::SetInt(kKidSymbolsKey, kidSymbols ? 1 : 0);
}

void GameSettings::Apply() const {
    AudioClipManager* audio = AudioClipManager::GetInstance();
    if (!audio) return;
    if (audio->audio) audio->audio->volume = soundVolume;
    if (engine::AudioSource* music = audio->music) {
        // Compared before the write, so the source is told only about a real change.
        const bool changed = music->volume != musicVolume;
        music->volume = musicVolume;
        if (changed) music->VolumeChanged();
    }
}

std::vector<std::string_view> GameSettings::Keys() {
    return {kSoundVolumeKey, kMusicVolumeKey, kReduceMotionKey, kKidSymbolsKey};
}

std::optional<std::string> GameSettings::Get(std::string_view key) const {
    if (key == kSoundVolumeKey) return VolumeText(soundVolume);
    if (key == kMusicVolumeKey) return VolumeText(musicVolume);
    if (key == kReduceMotionKey) return reduceMotion ? "1" : "0";
    if (key == kKidSymbolsKey) return kidSymbols ? "1" : "0";
    return std::nullopt;
}

bool GameSettings::Set(std::string_view key, std::string_view value) {
    if (key == kSoundVolumeKey || key == kMusicVolumeKey) {
        float v = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        // The whole text has to parse: "0.5x" stops at the x and is refused, as is an empty value.
        // The field is assigned only after these checks, so a refusal leaves it alone.
        if (ec != std::errc{} || end != value.data() + value.size() || !std::isfinite(v) || v < 0 || v > 1) return false;
        (key == kSoundVolumeKey ? soundVolume : musicVolume) = v;
        return true;
    }
    if (key == kReduceMotionKey || key == kKidSymbolsKey) {
        if (value != "0" && value != "1") return false;
        (key == kReduceMotionKey ? reduceMotion : kidSymbols) = value == "1";
        return true;
    }
    return false;
}
