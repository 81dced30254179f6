#pragma once
#include <array>
#include <string>

#include "engine/Component.h"

namespace engine {
class AudioSource;
}

// Every sound of the game goes through here: one call per cue, each a
// one-shot on the effects source, silent while sound is switched off. The
// music source plays whatever the scene flow puts on it (menuMusic,
// gameMusic) while music is on. The first manager lives for the whole run.
//
// Clip names default to the sound generator's files (tools/soundgen), so a
// scene only sets them to use other clips.
class AudioClipManager : public engine::Component {
public:
    static inline AudioClipManager* instance = nullptr;
    static inline bool isSound = true;
    static inline bool isMusic = true;

    engine::AudioSource* audio = nullptr;  // effects
    engine::AudioSource* music = nullptr;

    std::string sfxDeathActive = "death_active";
    std::string sfxDeathHit = "death_hit";
    std::string sfxPopupApprear = "popup_apprear";
    std::string sfxVictory3 = "win";
    std::string sfxBanditLaugh = "bandit_laugh";
    std::string sfxBomb = "explosion";
    std::string sfxBanditHit = "bandit_hit";
    std::string sfxMorphChange = "morph_change";
    std::string sfxFailed1 = "fail";
    std::string sfxReadyGo = "ready_go";
    std::string sfxSwap = "swap";
    std::string sfxButtonTap = "tap_button";
    std::string sfxButtonRelease = "release_button";
    std::string sfxThrow = "throw";
    std::string sfxBounce = "bounce";
    std::string sfxBounceHit = "bounce_hit";
    std::string sfxPop = "pop";
    std::string sfxMetalPop = "meta_pop";
    std::string sfxSpikePop = "spike_pop";
    std::string sfxSpikeHit = "spike_hit";
    std::string sfxBubbleLand = "land";
    std::string sfxTallyStar = "tally_star";
    std::array<std::string, 3> sfxLantern{"lantern_tap", "lantern_fill", "lantern_full"};
    std::array<std::string, 2> sfxMama{"mama_happy", "mama_sad"};
    std::array<std::string, 2> sfxKits{"cry", "un_lock_end"};
    std::array<std::string, 6> sfxEffect{"vine", "fire", "sun", "water", "dragon1", "dragon2"};
    std::array<std::string, 4> sfxCombo{"combo1", "combo2", "combo3", "combo4"};
    std::array<std::string, 2> sfxFirework{"burst", "shoot"};

    // Put on the music source by the scene flow.
    std::string menuMusic = "menu_music";
    std::string gameMusic = "game_music";
    std::string fadeClip = "fade_clip";

    static AudioClipManager* GetInstance() { return instance; }

    void Awake() override;
    void OnDestroy() override;

    // Music: Play only while music is on; Pause always.
    void Play();
    void Pause();

    void DeathActive();
    void DeathHit();
    void PopupApprear();
    void Win();
    void BanditLaugh();
    void Explosion();
    void BanditHit();
    void MorphChange();
    void Fail();
    void ReadyGo();
    void Swap();
    void TapButton();
    void ReleaseButton();
    void Throw();
    void Bounce();
    void BounceHit();
    void Pop();
    void MetaPop();
    void SpikePop();
    void SpikeHit();
    void Land();
    void TallyStar();
    void LanternTap();
    void LanternFill();
    void LanternFull();
    void MamaHappy();
    void MamaSad();
    void Cry();
    void UnLockEnd();
    void Vine();
    void Fire();
    void Sun();
    void Water();
    void Dragon1();
    void Dragon2();
    void Combo1();
    void Combo2();
    void Combo3();
    void Combo4();
    void Burst();
    void Shoot();

private:
    void PlayEffect(const std::string& clip);
};
