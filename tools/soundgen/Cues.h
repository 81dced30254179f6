#pragma once

// One maker per sound of the game. Each returns the raw mix; the generator
// trims, fades and levels every effect the same way afterwards.
namespace soundgen {
class Sound;
}

namespace soundgen::cues {

// Menus and flow
Sound TapButton();
Sound ReleaseButton();
Sound PopupApprear();
Sound Swap();
Sound ReadyGo();
Sound FadeClip();
Sound Coin();

// Bubbles on the board
Sound Pop();
Sound MetaPop();
Sound SpikePop();
Sound SpikeHit();
Sound Land();
Sound Bounce();
Sound BounceHit();
Sound Throw();
Sound IceBreak();
Sound MorphChange();

// Powers, bombs and fireworks
Sound Fire();
Sound Water();
Sound Vine();
Sound Sun();
Sound Dragon1();
Sound Dragon2();
Sound Explosion();
Sound Burst();
Sound Shoot();

// Rewards, lanterns and the end of a level
Sound Win();
Sound Fail();
Sound TallyStar();
Sound LanternTap();
Sound LanternFill();
Sound LanternFull();
Sound Combo1();
Sound Combo2();
Sound Combo3();
Sound Combo4();

// Characters and danger
Sound MamaHappy();
Sound MamaSad();
Sound Cry();
Sound UnLockEnd();
Sound BanditLaugh();
Sound BanditHit();
Sound DeathActive();
Sound DeathHit();

// Music
Sound MenuMusic();
Sound GameMusic();

}  // namespace soundgen::cues
