/*
 * Starts the level and drives the menus around it. Start hands the gameplay controller its
 * callbacks, and the level calls back to fade in, show the rate menu or show an ad. Pausing hangs
 * on one flag, the gameplay controller's gamePaused, which PauseGame alone flips here; buttons and
 * outside presses reach it through the delayed PauseLater. Menus that replace one another go
 * through SwapMenus. What the next scene needs is left in static fields before the scene changes.
 */
#include "meta/GameSceneController.h"

#include <string>
#include <utility>

#include "board/AudioClipManager.h"
#include "board/GlobalData.h"
#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "engine/Animation.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "meta/BackKeyDispatcher.h"
#include "meta/BranchPairSetup.h"
#include "meta/CartController.h"
#include "meta/GameServices.h"
#include "meta/ShopServices.h"
#include "meta/LevelSelectController.h"
#include "meta/LoadingSceneController.h"
#include "meta/Popups.h"
#include "meta/SceneNames.h"
#include "meta/ShopHooks.h"
#include "play/Bottle.h"
#include "play/GameplayController.h"

namespace {
// The pause menu's own timings: the toggle waits after a tap, the panel
// after its closing animation.
constexpr float kPauseTapDelay = 0.3f;
constexpr float kPauseHideDelay = 0.5f;

void ResetScale(engine::GameObject* o) {
    if (o) o->transform().setLocalScale({1, 1, 1});
}
}  // namespace

void GameSceneController::Awake() { instance = this; }

void GameSceneController::Start() {
    instance = this;
    canClickOutsdie = false;
    // The rate condition and the callbacks are set before StartGame, so the level finds them in
    // place from its first moment.
    if (gamePlayController) {
        gamePlayController->rateCondition = GameServices::Current().RateCondition();
        gamePlayController->showRateMenu = [this](std::function<void()> then) { ShowRateMenu(std::move(then)); };
        gamePlayController->onReadyToShow = [this] { ShowGameScene(); };
        gamePlayController->showInterstitial = [](std::function<void()> closed) {
            ShopServices::Current().ShowInterstitial(std::move(closed));
        };
        gamePlayController->StartGame();
    }
    // Coming back to the map from here must not replay an old unlock.
    LevelSelectController::NewUnlockedLevel = -1;
    LevelSelectController::needUpdateMoveSquirrelIcon = false;

    if (AudioClipManager* audio = AudioClipManager::GetInstance(); audio && audio->music) {
        audio->music->clip = gamebackgroundMusic;
        audio->music->loop = true;
        audio->Play();
    }
}

void GameSceneController::Update() {
    // The flag is static and cleared as it is read, so one request plays the fade-out once.
    if (needShowFade) {
        needShowFade = false;
        if (FadeObject) FadeObject->Play("FadeOut");
    }
    WatchPressOutsidePause();
}

void GameSceneController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameSceneController::ShowGameScene() {
    if (FadeObject) FadeObject->Play("FadeIn");
}

// Without a gameplay controller the scene counts as not paused.
bool GameSceneController::IsPaused() const { return gamePlayController && gamePlayController->gamePaused; }

// --- back key ---

void GameSceneController::AddBackRules(BackKeyDispatcher& back) {
    // The shop draws over every menu: its popups close first, innermost
    // first, and nothing behind them sees the key.
    back.AddRule("ShopPopup", [] { return ShopHooks::Current().IsShowing(); },
                 [] { ShopHooks::Current().CloseInnermostPopup(); });
    // These rules go from the menus opened over others down to the plain pause. The invite and
    // option menus do not leave the level: each goes back to the menu it replaced.
    back.AddRule("InviteMenu", [this] { return popups::IsOpen(InviteMenu); }, [this] { HideInviteMenu(); });
    back.AddRule("RateMenu", [this] { return popups::IsOpen(RateMenu); }, [this] { HideRateMenu(false); });
    back.AddRule("OptionMenu", [this] { return popups::IsOpen(OptionMenu); }, [this] { CloseSetting(); });
    back.AddRule("PauseMenu", [this] { return popups::IsOpen(PauseMenu); }, [this] { ClosePause(); });
    back.AddRule("EndMenu", [this] { return popups::IsOpen(WinMenu) || popups::IsOpen(LoseMenu); },
                 [this] { GoToHomeScene(); });
    // No condition is given, so this is the fallback when no menu above claims the key. PauseGame
    // itself still refuses before the level starts and after it ends.
    back.AddRule("PauseGame", {}, [this] { PauseGame(); });
}

// --- pause ---

void GameSceneController::PauseGame() {
    // One method both pauses and resumes, going by gamePaused, so callers never say which they
    // want. The button's scale is reset first, even when the pause is then refused, because its
    // tap animation may have left it changed.
    ResetScale(PauseButton);
    GameplayController* c = gamePlayController;
    if (!c || !c->gameStarted || c->gameEnded) return;
    if (tutorialWaiting && tutorialWaiting()) return;
    // Resuming clears the flag at once while the panel is still closing; HidePauseMenuLater hides
    // the panel and its background 0.5 seconds later.
    if (c->gamePaused) {
        c->gamePaused = false;
        popups::AnimateOut(PauseMenu);
        StartRoutine(HidePauseMenuLater());
        sceneobjects::SetInteractable(PauseButton, true);
    } else {
        popups::PopupSound();
        c->gamePaused = true;
        // However the menu was opened (the pause button, the back key), its
        // Resume button works.
        canClickOutsdie = true;
        if (PopupBackground) PopupBackground->SetActive(true);
        popups::Open(PauseMenu);
        sceneobjects::SetInteractable(PauseButton, false);
    }
}

engine::Routine GameSceneController::HidePauseMenuLater() {
    co_await engine::WaitForSeconds{kPauseHideDelay};
    // Paused again meanwhile: the menu stays.
    if (IsPaused()) co_return;
    popups::Hide(PauseMenu);
    popups::Hide(PopupBackground);
}

// The state is read when the delay ends, not at the tap: PauseGame then flips whatever it finds.
engine::Routine GameSceneController::PauseLater(float delay) {
    co_await engine::WaitForSeconds{delay};
    PauseGame();
}

void GameSceneController::PauseButtonAction() {
    popups::Release();
    canClickOutsdie = true;
    sceneobjects::PlayAnimation(PauseButton, "ButtonEffect");
    StartRoutine(PauseLater(kPauseTapDelay));
}

void GameSceneController::ResumeButtonAction() {
    if (!canClickOutsdie) return;
    popups::Release();
    StartRoutine(PauseLater(kPauseTapDelay));
    canClickOutsdie = false;
}

void GameSceneController::ClosePause() {
    popups::Release();
    StartRoutine(PauseLater(kPauseTapDelay));
    ResetScale(PauseButton);
}

void GameSceneController::ClosePauseIfClickOutside() {
    popups::Release();
    StartRoutine(PauseLater(kPauseTapDelay));
    ResetScale(PauseButton);
}

// Runs every frame. pressHandled_ stays true from the moment a press is used or ruled out until
// the button is released, so holding a press outside the panel closes the menu once and not on
// every frame. The position is tested for as long as the button is held, so a press that begins on
// the panel counts too once it is dragged off it.
void GameSceneController::WatchPressOutsidePause() {
    const engine::InputState& in = world().input();
    if (!in.mouseHeld(0)) {
        pressHandled_ = false;
        return;
    }
    // Only a press that began over the open menu counts: the tap that
    // opened it is not a tap outside it.
    if (in.mouseDown(0)) pressHandled_ = !IsPaused() || !popups::IsOpen(PauseMenu);
    if (pressHandled_ || !IsPaused() || !popups::IsOpen(PauseMenu) || !PanelPause) return;
    const auto* rect = PanelPause->GetComponent<engine::RectTransform>();
    // A panel without a RectTransform has no outside to test, so the press is ignored.
    if (!rect || rect->ContainsScreenPoint(in.mousePosition())) return;
    pressHandled_ = true;
    ClosePauseIfClickOutside();
}

// --- settings, rate, invite ---

engine::Routine GameSceneController::SwapMenus(engine::GameObject* from, engine::GameObject* to, float delay) {
    // The old menu stays active for `delay` seconds so its closing animation can be seen, and the
    // new one opens only after it is hidden.
    popups::AnimateOut(from);
    co_await engine::WaitForSeconds{delay};
    popups::Hide(from);
    popups::PopupSound();
    popups::Open(to);
}

// gamePaused is not touched, so the level stays paused while the settings stand in for the pause
// menu.
void GameSceneController::OpenSetting() {
    popups::Release();
    StartRoutine(SwapMenus(PauseMenu, OptionMenu, kPauseHideDelay));
}

void GameSceneController::CloseSetting() {
    popups::Release();
    StartRoutine(SwapMenus(OptionMenu, PauseMenu, kPauseHideDelay));
}

// The caller's next step waits in queuedCorountine until the menu closes. Showing the menu again
// before then replaces the step that was waiting.
void GameSceneController::ShowRateMenu(std::function<void()> routine) {
    queuedCorountine = std::move(routine);
    popups::Open(RateMenu);
    if (PopupBackground) PopupBackground->SetActive(true);
}

void GameSceneController::HideRateMenu(bool /*showAds*/) {
    popups::Hide(RateMenu);
    // Taken before it runs: the routine it queued runs once, however the
    // menu is closed and however often.
    if (auto routine = std::exchange(queuedCorountine, {})) routine();
}

void GameSceneController::ShowRate() {
    const std::string url = GameServices::Current().RatingUrl();
    if (!url.empty()) engine::Application::OpenURL(url);
    GameServices::Current().LogEvent("Game Play Rating", "Rating", "Click");
    // Rating pays its reward once: the first time the game is rated.
    const bool rated = Utilities::PlayerPrefs::GetBool(LevelProgress::KEY_RATED, false);
    // The old value was read just above, so `rated` still tells whether the game had been rated
    // before this tap. The flag is flushed before the coins are added, so an interruption between
    // the two cannot lead to a second reward.
    Utilities::PlayerPrefs::SetBool(LevelProgress::KEY_RATED, true);
    Utilities::PlayerPrefs::Flush();
    if (const int coins = ShopServices::Current().RateRewardCoins(); !rated && coins > 0) {
        // With a shop in the scene the coins go through it; without one they go straight to
        // LevelProgress.
        if (CartController* shop = CartController::cartcontroller) shop->AddCoin(coins);
        else LevelProgress::AddCoins(coins);
    }
    // Closing through HideRateMenu also runs the step the menu was holding back.
    HideRateMenu(false);
}

void GameSceneController::ShowInviteMenu() {
    popups::Release();
    StartRoutine(SwapMenus(LoseMenu, InviteMenu, popups::kDelay));
}

void GameSceneController::HideInviteMenu() {
    popups::Release();
    StartRoutine(SwapMenus(InviteMenu, LoseMenu, popups::kDelay));
}

// --- leaving the level ---

void GameSceneController::RestartLevel() {
    popups::Release();
    LoadingSceneController::AsyncLoadScene(std::string(SceneNames::kGame), true);
}

// Goes on by way of the map, and only in puzzle mode. After level 12 it asks for the play dialog
// of level 13 and keeps 12 in Bottle::lastLevel; all of this is set before GoToHomeScene requests
// the new scene.
void GameSceneController::NextLevel() {
    if (GlobalData::gameMode != GlobalData::PUZZLE_MODE) return;
    LevelSelectController::NeedUpdateTouchInput = true;
    const int level = GlobalData::GetCurrentLevel();
    LevelSelectController::ShowPlayDialog(level + 1);
    Bottle::isShowed = false;
    Bottle::lastLevel = level;
    GoToHomeScene();
}

void GameSceneController::GoToHomeScene() {
    popups::Release();
    needShowFade = true;
    BranchPairSetup::ResetAllValue();
    // In puzzle mode leaving means the level map; the other modes go to the home screen, where the
    // banner is hidden as well.
    if (GlobalData::gameMode == GlobalData::PUZZLE_MODE) {
        LevelSelectController::NeedUpdateTouchInput = true;
        LevelSelectController::Count += 1;
        world().scenes().LoadScene(std::string(SceneNames::kLevelSelect));
    } else {
        world().scenes().LoadScene(std::string(SceneNames::kHome));
        GameServices::Current().HideBanner();
    }
}
