/*
 * Keeps two switches in step across the static flags here, the stored preferences and the sound
 * manager's flags. A tap goes from the toggle's delegate to a setter that updates all three;
 * opening the panel only reads the store and redraws.
 */
#include "meta/GameAudioSetting.h"

#include "board/AudioClipManager.h"
#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "meta/CustomToggle.h"

using Utilities::PlayerPrefs;

void GameAudioSetting::Awake() {
    instance = this;
    if (SFXToggle) SFXToggle->toggleDelegate.AddListener([this](bool on) { SetSFXEnable(on); });
    if (MusicToggle) MusicToggle->toggleDelegate.AddListener([this](bool on) { SetMusicEnable(on); });
}

void GameAudioSetting::OnDestroy() {
    // If another panel has already taken over the pointer in its Awake, it is left alone.
    if (instance == this) instance = nullptr;
}

void GameAudioSetting::OnEnable() {
    SoundEnabling = PlayerPrefs::GetBool(LevelProgress::KEY_AUDIO_ENABLE, true);
    MusicEnabling = PlayerPrefs::GetBool(LevelProgress::KEY_MUSIC_ENABLE, true);
    if (SFXToggle) SFXToggle->SetToggle(SoundEnabling);
    if (MusicToggle) MusicToggle->SetToggle(MusicEnabling);
}

void GameAudioSetting::SetSFXEnable(bool enable) {
    SoundEnabling = enable;
    AudioClipManager::isSound = enable;
    PlayerPrefs::SetBool(LevelProgress::KEY_AUDIO_ENABLE, enable);
    PlayerPrefs::Flush();
}

void GameAudioSetting::SetMusicEnable(bool enable) {
    MusicEnabling = enable;
    AudioClipManager::isMusic = enable;
    if (AudioClipManager* audio = AudioClipManager::GetInstance()) {
        if (enable) audio->Play();
        else audio->Pause();
    }
    PlayerPrefs::SetBool(LevelProgress::KEY_MUSIC_ENABLE, enable);
    PlayerPrefs::Flush();
}

// Static, so it needs no panel. A key not stored yet counts as on, and only flags change here: no
// music starts or pauses.
void GameAudioSetting::ApplyStoredSwitches() {
    SoundEnabling = PlayerPrefs::GetBool(LevelProgress::KEY_AUDIO_ENABLE, true);
    MusicEnabling = PlayerPrefs::GetBool(LevelProgress::KEY_MUSIC_ENABLE, true);
    AudioClipManager::isSound = SoundEnabling;
    AudioClipManager::isMusic = MusicEnabling;
}
