// The player's comfort settings: read back with defaults for what is missing
// or broken, set only within range, and put on the sound manager's sources.
#include "play/GameSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "board/AudioClipManager.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "play/Bottle.h"
#include "tests/board/TempDataFolder.h"

namespace {

using engine::PreferenceStore;

// Each stored value is broken in a different way, and each must fall back on its own, without
// spoiling the others. The defaults are not alike: the volumes are 1 and motion reduction is off,
// but the symbols are on, so a bad symbols value must not read as off.
TEST(GameSettingsTest, MissingOrBrokenValuesReadAsTheDefaults) {
    TempDataFolder data;
    GameSettings fresh = GameSettings::Load();
    EXPECT_FLOAT_EQ(fresh.soundVolume, 1);
    EXPECT_FLOAT_EQ(fresh.musicVolume, 1);
    EXPECT_FALSE(fresh.reduceMotion);
    EXPECT_TRUE(fresh.kidSymbols) << "symbols are on until switched off";

    // Both volumes lie outside 0 to 1 and must give 1, not the nearest bound: -1 clamped to 0
    // would mute the music. The 7 is neither 0 nor 1, and the last key holds text where a number
    // belongs.
    PreferenceStore::SetFloat(GameSettings::kSoundVolumeKey, 3.5f);
    PreferenceStore::SetFloat(GameSettings::kMusicVolumeKey, -1);
    PreferenceStore::SetInt(GameSettings::kReduceMotionKey, 7);
    PreferenceStore::SetString(GameSettings::kKidSymbolsKey, "no");
    const GameSettings broken = GameSettings::Load();
    EXPECT_FLOAT_EQ(broken.soundVolume, 1);
    EXPECT_FLOAT_EQ(broken.musicVolume, 1);
    EXPECT_FALSE(broken.reduceMotion);
    EXPECT_TRUE(broken.kidSymbols);
}

TEST(GameSettingsTest, SetTakesOnlyValuesInRangeAndStoreKeepsThem) {
    TempDataFolder data;
    GameSettings s;
    // The cases share one GameSettings, so a refused value must leave the one taken earlier alone:
    // 0.25 goes in first, 1.5 and -0.1 are refused, and 0.25 is what is read back at the end.
    const struct {
        const char* key;
        const char* value;
        bool taken;
    } cases[] = {
        {"SoundVolume", "0.25", true}, {"SoundVolume", "1.5", false}, {"SoundVolume", "-0.1", false},
        {"MusicVolume", "0", true},    {"MusicVolume", "nan", false}, {"MusicVolume", "0.5x", false},
        {"ReduceMotion", "1", true},   {"ReduceMotion", "yes", false}, {"KidSymbols", "0", true},
        {"KidSymbols", "2", false},    {"Volume", "1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(s.Set(c.key, c.value), c.taken) << c.key << " " << c.value;
    s.Store();
    ASSERT_TRUE(PreferenceStore::Save());
    // Reloading after the save makes the checks below depend on what was saved, not on what the
    // running store still held.
    data.Reload();
    const GameSettings back = GameSettings::Load();
    EXPECT_FLOAT_EQ(back.soundVolume, 0.25f);
    EXPECT_FLOAT_EQ(back.musicVolume, 0);
    EXPECT_TRUE(back.reduceMotion);
    EXPECT_FALSE(back.kidSymbols);
    EXPECT_EQ(back.Get("SoundVolume"), "0.25");
    EXPECT_EQ(back.Get("KidSymbols"), "0");
    EXPECT_FALSE(back.Get("Volume"));
}

TEST(GameSettingsTest, ApplyTurnsTheSourcesAndMusicAlreadyPlaying) {
    TempDataFolder data;
    engine::World world;
    engine::GameObject& o = world.CreateObject("AudioClipManager");
    auto& audio = o.AddComponent<AudioClipManager>();
    audio.audio = &o.AddComponent<engine::AudioSource>();
    audio.music = &o.AddComponent<engine::AudioSource>();
    audio.music->clip = "game_music";
    audio.music->loop = true;
    audio.music->Play();
    // Drops the event of the Play call above, so the log holds just what Apply and Pop cause.
    engine::AudioLog::Clear();

    GameSettings s;
    s.soundVolume = 0.3f;
    s.musicVolume = 0.6f;
    s.Apply();
    audio.Pop();
    const auto& played = engine::AudioLog::Events();
    ASSERT_EQ(played.size(), 2u);
    // The music's new volume reaches the mixer without a restart of the tune.
    EXPECT_EQ(played[0].kind, engine::AudioEvent::Kind::Volume);
    EXPECT_FLOAT_EQ(played[0].volume, 0.6f);
    EXPECT_EQ(played[1].clip, audio.sfxPop);
    EXPECT_FLOAT_EQ(played[1].volume, 0.3f);
}

// The percentage is cut, not rounded: 0.998 gives 99.8 and shows 99%, where rounding would promise
// a full lantern too early. From Bottle::FULL on it shows 100%.
TEST(LanternAmountTest, ReadsOneHundredOnlyWhenTheLanternCanBeUsed) {
    const struct {
        float fill;
        const char* shown;
    } cases[] = {{0, "0%"}, {0.25f, "25%"}, {0.5f, "50%"}, {0.998f, "99%"}, {Bottle::FULL, "100%"}, {1, "100%"}};
    for (const auto& c : cases) EXPECT_EQ(Bottle::AmountText(c.fill), c.shown) << c.fill;
}

}  // namespace
