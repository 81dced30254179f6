/*
 * Checks that sound cues and music calls reach the right audio source with the right clip, and
 * that the two static switches and the shared instance behave. A table pairs cues with the clip
 * fields they play, and the tests loop over it to rename clips, fire cues and compare names. What
 * was played is read from the global audio log, where taking the new events also uses them up, so
 * a test has to take them after one action before it judges the next. The switches, the instance
 * and the log outlive a test, so the fixture resets them.
 */
#include "board/AudioClipManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

using engine::AudioEvent;
using engine::AudioLog;
using ACM = AudioClipManager;

namespace {

// Each cue with the clip field it plays, as the sound table of the game has it.
struct CueRow {
    const char* name;
    // Plain function pointers are enough because the lambdas in the table capture nothing; the
    // manager is passed in on each call.
    void (*cue)(ACM&);
    // Returns a reference so that one accessor serves both to overwrite a clip name and to read
    // the default.
    std::string& (*clip)(ACM&);
};
// The cue's name is used twice, as the text for messages and file names and as the method called,
// so the two can't drift apart. The field may be an indexed element such as sfxMama[0].
#define CUE(name, field) \
    CueRow { #name, [](ACM& m) { m.name(); }, [](ACM& m) -> std::string& { return m.field; } }

// A cue added to the manager needs a row here, or none of the tests that loop over the table will
// notice it.
const std::vector<CueRow>& Cues() {
    static const std::vector<CueRow> rows{
        CUE(DeathActive, sfxDeathActive),
        CUE(DeathHit, sfxDeathHit),
        CUE(PopupApprear, sfxPopupApprear),
        CUE(Win, sfxVictory3),
        CUE(BanditLaugh, sfxBanditLaugh),
        CUE(Explosion, sfxBomb),
        CUE(BanditHit, sfxBanditHit),
        CUE(MorphChange, sfxMorphChange),
        CUE(Fail, sfxFailed1),
        CUE(ReadyGo, sfxReadyGo),
        CUE(Swap, sfxSwap),
        CUE(TapButton, sfxButtonTap),
        CUE(ReleaseButton, sfxButtonRelease),
        CUE(Throw, sfxThrow),
        CUE(Bounce, sfxBounce),
        CUE(BounceHit, sfxBounceHit),
        CUE(Pop, sfxPop),
        CUE(MetaPop, sfxMetalPop),
        CUE(SpikePop, sfxSpikePop),
        CUE(SpikeHit, sfxSpikeHit),
        CUE(Land, sfxBubbleLand),
        CUE(TallyStar, sfxTallyStar),
        CUE(LanternTap, sfxLantern[0]),
        CUE(LanternFill, sfxLantern[1]),
        CUE(LanternFull, sfxLantern[2]),
        CUE(MamaHappy, sfxMama[0]),
        CUE(MamaSad, sfxMama[1]),
        CUE(Cry, sfxKits[0]),
        CUE(UnLockEnd, sfxKits[1]),
        CUE(Vine, sfxEffect[0]),
        CUE(Fire, sfxEffect[1]),
        CUE(Sun, sfxEffect[2]),
        CUE(Water, sfxEffect[3]),
        CUE(Dragon1, sfxEffect[4]),
        CUE(Dragon2, sfxEffect[5]),
        CUE(Combo1, sfxCombo[0]),
        CUE(Combo2, sfxCombo[1]),
        CUE(Combo3, sfxCombo[2]),
        CUE(Combo4, sfxCombo[3]),
        CUE(Burst, sfxFirework[0]),
        CUE(Shoot, sfxFirework[1]),
    };
    return rows;
}
#undef CUE

// The sound generator names each file after its cue: words in lower case
// joined by underscores (UnLockEnd -> un_lock_end, Dragon1 -> dragon1).
std::string GeneratorName(const std::string& cue) {
    std::string out;
    for (char c : cue) {
        // The cast is needed because std::isupper is undefined for negative char values. Digits
        // aren't upper case, so they are copied without an underscore before them.
        if (std::isupper(static_cast<unsigned char>(c))) {
            // No underscore goes before the first letter: "UnLockEnd" gives "un", then "_lock",
            // then "_end".
            if (!out.empty()) out += '_';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    return out;
}

// Two sources sit on one object, so the tests can tell by pointer whether an event came from the
// effects or from the music.
class AudioClipManagerTest : public ::testing::Test {
protected:
    AudioClipManagerTest() {
        // The instance is static and may still point to an earlier test's manager, so it is
        // cleared before the new one is added.
        ACM::instance = nullptr;
        ACM::isSound = ACM::isMusic = true;
        auto& o = world.CreateObject("AudioClipManager");
        effects = &o.AddComponent<engine::AudioSource>();
        musicSource = &o.AddComponent<engine::AudioSource>();
        musicSource->clip = "game_music";
        musicSource->loop = true;
        manager = &o.AddComponent<ACM>();
        manager->audio = effects;
        manager->music = musicSource;
        // Emptied last, so the first take in a test returns only what the test itself caused.
        AudioLog::Clear();
    }
    ~AudioClipManagerTest() override {
        // Some tests end with a switch off; turning both on again keeps that from silencing tests
        // that run later in the process.
        ACM::isSound = ACM::isMusic = true;
        AudioLog::Clear();
    }

    engine::World world;
    engine::AudioSource* effects = nullptr;
    engine::AudioSource* musicSource = nullptr;
    ACM* manager = nullptr;
};

}  // namespace

TEST_F(AudioClipManagerTest, EveryCuePlaysItsClipOnceOnTheEffectsSource) {
    // Distinct clips everywhere, so a cue reaching for a neighbour's clip shows.
    for (const CueRow& row : Cues()) row.clip(*manager) = std::string("clip_of_") + row.name;
    for (const CueRow& row : Cues()) {
        row.cue(*manager);
        // Taken inside the loop, so exactly one event belongs to this cue. A cue that played
        // nothing or played twice stops the test here, before events[0] is read.
        const auto events = AudioLog::TakeNew();
        ASSERT_EQ(events.size(), 1u) << row.name;
        EXPECT_EQ(events[0].kind, AudioEvent::Kind::OneShot) << row.name;
        EXPECT_EQ(events[0].clip, std::string("clip_of_") + row.name);
        EXPECT_EQ(events[0].volume, 1.f) << row.name;
        EXPECT_EQ(events[0].source, effects) << row.name;
    }
    // One-shots overlap: playing a cue again plays it again.
    manager->Pop();
    manager->Pop();
    EXPECT_EQ(AudioLog::TakeNew().size(), 2u);
}

TEST_F(AudioClipManagerTest, ClipNamesAreTheGeneratorsFiles) {
    std::set<std::string> seen;
    for (const CueRow& row : Cues()) {
        // These are the defaults of a fresh manager; the renaming done in the test above doesn't
        // carry over.
        const std::string clip = row.clip(*manager);
        // The victory, failure and bomb clips are filed under their cue's name too.
        EXPECT_EQ(clip, GeneratorName(row.name)) << row.name;
        // insert reports false in `second` when the name is already in the set, which catches two
        // cues sharing one file.
        EXPECT_TRUE(seen.insert(clip).second) << clip << " is used by two cues";
    }
    EXPECT_EQ(manager->menuMusic, "menu_music");
    EXPECT_EQ(manager->gameMusic, "game_music");
    EXPECT_EQ(manager->fadeClip, "fade_clip");
}

TEST_F(AudioClipManagerTest, SoundOffSilencesEveryCueButNotTheMusic) {
    ACM::isSound = false;
    for (const CueRow& row : Cues()) row.cue(*manager);
    // One take after the whole loop is enough: a single cue that ignored the switch would leave an
    // event here.
    EXPECT_TRUE(AudioLog::TakeNew().empty());

    manager->Play();
    const auto events = AudioLog::TakeNew();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AudioEvent::Kind::Play);

    ACM::isSound = true;
    manager->Swap();
    EXPECT_EQ(AudioLog::TakeNew().size(), 1u);
}

TEST_F(AudioClipManagerTest, MusicFollowsItsSwitch) {
    manager->Play();
    EXPECT_TRUE(musicSource->isPlaying());
    auto events = AudioLog::TakeNew();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AudioEvent::Kind::Play);
    EXPECT_EQ(events[0].clip, "game_music");
    EXPECT_EQ(events[0].source, musicSource);

    // Switched off: the settings pause it, and nothing starts it again.
    ACM::isMusic = false;
    manager->Pause();
    EXPECT_FALSE(musicSource->isPlaying());
    manager->Play();
    EXPECT_FALSE(musicSource->isPlaying());
    // Covers both the pause and the refused play. The only event is the pause, so Play with music
    // off logs nothing at all, not even an attempt.
    events = AudioLog::TakeNew();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AudioEvent::Kind::Pause);

    // Switched on again: it plays.
    ACM::isMusic = true;
    manager->Play();
    EXPECT_TRUE(musicSource->isPlaying());

    // Sound effects switched off do not touch the music.
    ACM::isSound = false;
    manager->Pause();
    EXPECT_FALSE(musicSource->isPlaying());
}

TEST_F(AudioClipManagerTest, FirstManagerStaysAcrossScenes) {
    EXPECT_EQ(ACM::GetInstance(), manager);

    // Every scene brings its own copy; the first one keeps the job.
    engine::SceneManager::RegisterScene(91, "AudioClipManagerTestScene", [](engine::World& w) {
        // This copy has no audio sources assigned, so it would be no substitute for the first
        // manager if it took over.
        w.CreateObject("SceneAudio").AddComponent<AudioClipManager>();
    });
    world.scenes().LoadScene("AudioClipManagerTestScene");
    // The world is stepped before the test looks, so that the scene change and the new copy's
    // start-up can take place.
    world.Step();
    ASSERT_NE(world.Find("SceneAudio"), nullptr);
    ASSERT_NE(world.Find("AudioClipManager"), nullptr) << "the first manager survived the load";
    EXPECT_EQ(ACM::GetInstance(), manager);
    manager->Pop();
    EXPECT_EQ(AudioLog::TakeNew().size(), 1u);

    // Destroying the object has to clear the static as well; otherwise later callers of
    // GetInstance would get a pointer to a dead manager.
    world.Destroy(&manager->gameObject());
    world.Step();
    EXPECT_EQ(ACM::GetInstance(), nullptr) << "no dangling instance";
}
