/*
 * Runs the home screen: Start shows the buttons the platform and shop can serve, loads the level
 * data and sets the music. `state` names what lies over the screen; opening and closing set it,
 * and BackPress reads it to choose what to close. LoadDataFinished holds Play back until the
 * records are in. Waits run as routines, so a method that starts one returns before its effect is
 * seen.
 */
#include "meta/HomeScene.h"

#include <string>

#include "board/AudioClipManager.h"
#include "board/GlobalData.h"
#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"
#include "meta/BackKeyDispatcher.h"
#include "meta/BranchPairSetup.h"
#include "meta/GameServices.h"
#include "meta/LoadingSceneController.h"
#include "meta/Popups.h"
#include "meta/QuitDialog.h"
#include "meta/SceneNames.h"
#include "meta/ShopHooks.h"

using State = Configurations::State;

namespace {
void Show(engine::GameObject* o, bool show) {
    if (o) o->SetActive(show);
}
}  // namespace

// Hidden until Start has asked the services whether there is anything to offer.
void HomeScene::Awake() {
    home = this;
    Show(FreeCoinBTN, false);
    Show(moreLight, false);
}

void HomeScene::OnDestroy() {
    if (home == this) home = nullptr;
}

void HomeScene::Start() {
    GameServices& services = GameServices::Current();
    Show(btnHelp, services.HelpAvailable());
    Show(btnPrivacy, services.PrivacyAvailable());
    Show(ShopBTN, ShopHooks::Current().StoreAvailable());
    Show(FreeCoinBTN, services.FreeCoinsAvailable());
    const bool apps = services.AppsToShow() > 0;
    Show(moreLight, apps);
    Show(MoreAppBTN, apps);
    // With the data already loaded, Play is open at once; otherwise LoadData opens it after its
    // wait.
    if (!GlobalData::DataLoaded) StartRoutine(LoadData());
    else LoadDataFinished = true;
    AllLoadingFinished = true;
    currentLoadPercent = 100;
    if (AudioClipManager* audio = AudioClipManager::GetInstance(); audio && audio->music) {
        // The home music already playing is left alone, so coming back does not start it over.
        // Another clip, or silence, leads to a fresh start.
        if (audio->music->clip != HomeBGM || !audio->music->isPlaying()) {
            audio->music->clip = HomeBGM;
            audio->music->loop = true;
            audio->Play();
        }
    }
    if (services.FullScreenPromotionAvailable()) ShowFullScreen();
}

engine::Routine HomeScene::LoadData() {
    // GlobalData says the data is there only once it is: a broken level
    // file leaves it unset, and the next visit tries again.
    GlobalData::LoadLevelData();
    GlobalData::LoadTutorial();
    co_await engine::WaitForSeconds{1.0};
    LoadDataFinished = true;
}

void HomeScene::PlayHome() {
    popups::Release();
    // playQueued_ keeps repeated taps during loading down to one waiting routine; without it each
    // tap would later start Play again.
    if (!LoadDataFinished) {
        // The level records are still loading: Play goes once they are in.
        if (!playQueued_) StartRoutine(PlayWhenLoaded());
        playQueued_ = true;
        return;
    }
    // While level 2 is not stored as unlocked, Play skips the map and starts level 1 directly.
    if (!Utilities::PlayerPrefs::GetBool(LevelProgress::UnlockedKey(2), false)) {
        GlobalData::gameMode = GlobalData::PUZZLE_MODE;
        GlobalData::SetCurrentLevel(1);
        LoadingSceneController::AsyncLoadScene(std::string(SceneNames::kGame), true);
    } else {
        GotoLevelScene();
    }
}

// LoadDataFinished is true by now, so this second call of PlayHome passes the check instead of
// queueing again.
engine::Routine HomeScene::PlayWhenLoaded() {
    co_await engine::WaitUntil{[this] { return LoadDataFinished; }};
    playQueued_ = false;
    PlayHome();
}

void HomeScene::GotoLevelScene() {
    popups::Release();
    StartRoutine(GoToMapSoon());
}

engine::Routine HomeScene::GoToMapSoon() {
    co_await engine::WaitForSeconds{0.01};
    doGotoLevelScene();
}

void HomeScene::doGotoLevelScene() {
    BranchPairSetup::ResetAllValue();
    world().scenes().LoadScene(std::string(SceneNames::kLevelSelect));
}

void HomeScene::ShowOptionMenu() {
    popups::Release();
    popups::Open(OptionMenu);
    state = State::SETTING;
}

void HomeScene::HideOptionMenu() {
    popups::Release();
    popups::AnimateOut(OptionMenu);
    StartRoutine(HideOptionMenuLater());
}

engine::Routine HomeScene::HideOptionMenuLater() {
    co_await engine::WaitForSeconds{popups::kDelay};
    // The menu is hidden only after its closing animation has had its time.
    popups::Hide(OptionMenu);
    // Closed by its own button as well as by the back key: either way the
    // home screen shows nothing over it now.
    if (state == State::SETTING) state = State::NOTHING;
}

// With nothing open, back asks whether to quit; otherwise it closes what `state` names. DELAY
// swallows the key.
void HomeScene::BackPress() {
    ShopHooks& shop = ShopHooks::Current();
    switch (state) {
        case State::NOTHING:
            GameServices::Current().LogEvent("quit", "Home", "Back");
            GameServices::Current().ShowExitDialog([] { engine::Application::Quit(); }, {});
            break;
        case State::DELAY: break;
        case State::SHOPPING: shop.CloseStore(); break;
        case State::GETFREECOIN: shop.CloseFreeCoinPopup(); break;
        case State::FULLSCREEN: CloseFullScreen(); break;
        case State::MOREAPP: MoreAppHide(); break;
        case State::WARNING: shop.CloseWarning(); break;
        case State::BUYCOINS: shop.CloseInnermostPopup(); break;
        case State::SETTING:
            HideOptionMenu();
            // HideOptionMenu resets the state only after its delay. Resetting it here at once
            // keeps another press during the animation from closing the menu a second time.
            state = State::NOTHING;
            break;
        default: break;
    }
}

void HomeScene::AddBackRules(BackKeyDispatcher& back) {
    // With the exit question up, a quick second press means yes; any other
    // press means no.
    back.AddRule("QuitDialog", [] { return QuitDialog::instance && QuitDialog::instance->IsOpen(); }, [] {
        if (GameServices::Current().SecondBackPress()) QuitDialog::instance->Confirm();
        else QuitDialog::instance->Cancel();
    });
    // This rule has no condition, so it takes the key when the quit dialog is not open. The state
    // is looked at before BackPress runs, because BackPress may change it.
    back.AddRule("BackPress", {}, [this] {
        // The press that asks to quit starts the platform's count (and shows
        // its hint); the home screen's own quit button does not.
        if (state == State::NOTHING) GameServices::Current().SecondBackPress();
        BackPress();
    });
}

void HomeScene::MoreAppShow() {
    GameServices::Current().ShowMoreApps();
    state = State::MOREAPP;
    if (AudioClipManager* audio = AudioClipManager::GetInstance()) audio->Pause();
}

void HomeScene::MoreAppHide() {
    GameServices::Current().HideMoreApps();
    state = State::NOTHING;
    // The music comes back only if the player's switch is on; the pause in MoreAppShow needs no
    // such check.
    if (AudioClipManager* audio = AudioClipManager::GetInstance(); audio && AudioClipManager::isMusic) audio->Play();
}

void HomeScene::ShowFullScreen() {
    // The promotion shows once for each time EnterFirstTime is set; later calls do nothing and
    // leave `state` as it was.
    if (!EnterFirstTime) return;
    EnterFirstTime = false;
    Show(fullScreen, true);
    state = State::FULLSCREEN;
    fullscreenLoaded = false;
    StartRoutine(WaitForFullScreenImage());
    GameServices::Current().LogScreen("Home Fullscreen");
}

// Asks for the picture after 0.1 seconds and then once a second, so one that arrives late still
// appears.
engine::Routine HomeScene::WaitForFullScreenImage() {
    co_await engine::WaitForSeconds{0.1};
    while (!fullscreenLoaded) {
        LoadFullScreenImage();
        if (fullscreenLoaded) break;
        co_await engine::WaitForSeconds{1.0};
    }
}

void HomeScene::LoadFullScreenImage() {
    // The promotion's picture, once the platform has it.
    const std::string picture = GameServices::Current().FullScreenPicture();
    // Returning early leaves fullscreenLoaded false, which is what makes WaitForFullScreenImage
    // try again.
    if (!sprite || picture.empty()) return;
    sprite->sprite = picture;
    sprite->gameObject().SetActive(true);
    fullscreenLoaded = true;
}

void HomeScene::ClickImageFull() {
    GameServices::Current().LogEvent("Click Fullscreen", "Advertisment", "Download");
    GameServices::Current().OpenFullScreenPromotion();
}

// Clearing the state matters as much as hiding the picture: the next back press then asks to quit
// instead of closing the promotion again.
void HomeScene::CloseFullScreen() {
    Show(fullScreen, false);
    state = State::NOTHING;
}
