/*
 * Plays music through one audio source and effects through another, each with its own on/off
 * switch. The first manager to wake becomes the shared instance and outlives its scene. The named
 * effect methods only choose a clip; they all go through PlayEffect, where the switch and the
 * source are checked.
 */
#include "board/AudioClipManager.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/World.h"

void AudioClipManager::Awake() {
    // The first manager keeps the sound going across scenes; the copy each
    // scene brings along stays out of the way.
    if (instance) return;
    instance = this;
    // The claim above and this call belong together: an instance that went with its scene would
    // cut the music at the change.
    world().DontDestroyOnLoad(&gameObject());
}

void AudioClipManager::OnDestroy() {
    // A scene's unclaimed copy must not clear the pointer when it goes. Once the claimed manager
    // itself is destroyed, the next one to wake can take over.
    if (instance == this) instance = nullptr;
}

void AudioClipManager::Play() {
    if (isMusic && music) music->Play();
}

void AudioClipManager::Pause() {
    // Unlike Play, this does not ask isMusic, so music that is already playing can still be
    // stopped after the switch is turned off.
    if (music) music->Pause();
}

void AudioClipManager::PlayEffect(const std::string& clip) {
    // With sound off or no source set, the request is dropped, not kept for later.
    if (isSound && audio) audio->PlayOneShot(clip, 1.f);
}

void AudioClipManager::DeathActive() { PlayEffect(sfxDeathActive); }
void AudioClipManager::DeathHit() { PlayEffect(sfxDeathHit); }
void AudioClipManager::PopupApprear() { PlayEffect(sfxPopupApprear); }
void AudioClipManager::Win() { PlayEffect(sfxVictory3); }
void AudioClipManager::BanditLaugh() { PlayEffect(sfxBanditLaugh); }
void AudioClipManager::Explosion() { PlayEffect(sfxBomb); }
void AudioClipManager::BanditHit() { PlayEffect(sfxBanditHit); }
void AudioClipManager::MorphChange() { PlayEffect(sfxMorphChange); }
void AudioClipManager::Fail() { PlayEffect(sfxFailed1); }
void AudioClipManager::ReadyGo() { PlayEffect(sfxReadyGo); }
void AudioClipManager::Swap() { PlayEffect(sfxSwap); }
void AudioClipManager::TapButton() { PlayEffect(sfxButtonTap); }
void AudioClipManager::ReleaseButton() { PlayEffect(sfxButtonRelease); }
void AudioClipManager::Throw() { PlayEffect(sfxThrow); }
void AudioClipManager::Bounce() { PlayEffect(sfxBounce); }
void AudioClipManager::BounceHit() { PlayEffect(sfxBounceHit); }
void AudioClipManager::Pop() { PlayEffect(sfxPop); }
void AudioClipManager::MetaPop() { PlayEffect(sfxMetalPop); }
void AudioClipManager::SpikePop() { PlayEffect(sfxSpikePop); }
void AudioClipManager::SpikeHit() { PlayEffect(sfxSpikeHit); }
void AudioClipManager::Land() { PlayEffect(sfxBubbleLand); }
void AudioClipManager::TallyStar() { PlayEffect(sfxTallyStar); }
// From here on, many clips are picked by position in a list, so the order of entries is part of
// the contract. For the lantern it is tap, fill, full.
void AudioClipManager::LanternTap() { PlayEffect(sfxLantern[0]); }
void AudioClipManager::LanternFill() { PlayEffect(sfxLantern[1]); }
void AudioClipManager::LanternFull() { PlayEffect(sfxLantern[2]); }
void AudioClipManager::MamaHappy() { PlayEffect(sfxMama[0]); }
void AudioClipManager::MamaSad() { PlayEffect(sfxMama[1]); }
void AudioClipManager::Cry() { PlayEffect(sfxKits[0]); }
void AudioClipManager::UnLockEnd() { PlayEffect(sfxKits[1]); }
// One list serves the four powers and both dragon sounds, in the order vine, fire, sun, water,
// dragon 1, dragon 2. Reordering it would swap sounds without any error.
void AudioClipManager::Vine() { PlayEffect(sfxEffect[0]); }
void AudioClipManager::Fire() { PlayEffect(sfxEffect[1]); }
void AudioClipManager::Sun() { PlayEffect(sfxEffect[2]); }
void AudioClipManager::Water() { PlayEffect(sfxEffect[3]); }
void AudioClipManager::Dragon1() { PlayEffect(sfxEffect[4]); }
void AudioClipManager::Dragon2() { PlayEffect(sfxEffect[5]); }
// The method numbers start at one and the list at zero, so Combo3 plays entry 2.
void AudioClipManager::Combo1() { PlayEffect(sfxCombo[0]); }
void AudioClipManager::Combo2() { PlayEffect(sfxCombo[1]); }
void AudioClipManager::Combo3() { PlayEffect(sfxCombo[2]); }
void AudioClipManager::Combo4() { PlayEffect(sfxCombo[3]); }
// The burst comes first in the list and the shot second.
void AudioClipManager::Burst() { PlayEffect(sfxFirework[0]); }
void AudioClipManager::Shoot() { PlayEffect(sfxFirework[1]); }
