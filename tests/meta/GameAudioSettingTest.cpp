/*
 * Checks how the stored sound and music switches reach the running game. At launch they go from
 * the preference file into AudioClipManager's static flags. The settings panel takes its toggles
 * from the same store when it is activated, and a tap goes the other way, into the flag and the
 * file together. The flags are static and outlive a test, so MetaStatics::Reset has to come before
 * each use and again at the end.
 */
#include "meta/GameAudioSetting.h"

#include <gtest/gtest.h>

#include "board/AudioClipManager.h"
#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "meta/CustomToggle.h"
#include "meta/MetaStatics.h"
#include "tests/board/TempDataFolder.h"

namespace {

using Utilities::PlayerPrefs;

TEST(GameAudioSettingTest, TheStoredSwitchesAreAppliedAtLaunch) {
    const struct {
        bool sound, music;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sound) + std::to_string(c.music));
        TempDataFolder data;
        PlayerPrefs::SetBool(LevelProgress::KEY_AUDIO_ENABLE, c.sound);
        PlayerPrefs::SetBool(LevelProgress::KEY_MUSIC_ENABLE, c.music);
        // Flush writes the pair to the file and Reload reads it back, as a new launch would.
        // Without the flush the reload could lose the values.
        PlayerPrefs::Flush();
        data.Reload();
        // Clears the flags left by the previous row, so the expected values can come only from
        // ApplyStoredSwitches.
        MetaStatics::Reset();
        GameAudioSetting::ApplyStoredSwitches();
        EXPECT_EQ(AudioClipManager::isSound, c.sound);
        EXPECT_EQ(AudioClipManager::isMusic, c.music);
    }
    MetaStatics::Reset();
}

TEST(GameAudioSettingTest, ThePanelShowsTheStoredSwitchesAndATapStoresAndAppliesIt) {
    TempDataFolder data;
    MetaStatics::Reset();
    // Only the music switch is stored. The sound switch has no value yet and has to show as on,
    // its default.
    PlayerPrefs::SetBool(LevelProgress::KEY_MUSIC_ENABLE, false);
    engine::World world;
    engine::GameObject& sound = world.CreateObject("AudioClipManager");
    auto& audio = sound.AddComponent<AudioClipManager>();
    audio.music = &sound.AddComponent<engine::AudioSource>();
    audio.music->clip = "menu_music";
    audio.music->Play();

    engine::GameObject& panel = world.CreateObject("OptionMenu");
    // The panel stays inactive until both toggles are assigned, because activating it is what
    // makes it read the store and set them.
    panel.SetActive(false);
    auto& sfx = world.CreateObject("SFXToggle", &panel.transform()).AddComponent<CustomToggle>();
    auto& music = world.CreateObject("MusicToggle", &panel.transform()).AddComponent<CustomToggle>();
    auto& setting = panel.AddComponent<GameAudioSetting>();
    setting.SFXToggle = &sfx;
    setting.MusicToggle = &music;
    panel.SetActive(true);
    EXPECT_TRUE(sfx.toggleState);
    EXPECT_FALSE(music.toggleState) << "as stored";
    EXPECT_TRUE(audio.music->isPlaying()) << "showing it changes nothing";

    music.Toggle();  // on
    EXPECT_TRUE(AudioClipManager::isMusic);
    sfx.Toggle();  // off
    EXPECT_FALSE(AudioClipManager::isSound);
    music.Toggle();  // off again
    EXPECT_FALSE(audio.music->isPlaying()) << "music pauses at once";
    // Reading after a reload shows that the taps were written out. The fallback is true, so a
    // false must come from the file.
    data.Reload();
    EXPECT_FALSE(PlayerPrefs::GetBool(LevelProgress::KEY_AUDIO_ENABLE, true)) << "flushed";
    EXPECT_FALSE(PlayerPrefs::GetBool(LevelProgress::KEY_MUSIC_ENABLE, true));
    MetaStatics::Reset();
}

}  // namespace
