/*
 * Completes the game scene's menus on a canvas that already holds the HUD and the end menus. Some
 * panels are made here (pause, settings, invite) and stored in the scene controller; the win, lose
 * and rate panels are taken from that controller and only get their contents. Button taps go
 * through lambdas to the controller's methods, so it must outlive the buttons. The fade, backdrop
 * picker, back key and keyboard focus are set up last, once the menus are in place.
 */
#include "app/scenes/GameMenus.h"

#include <string>

#include "app/scenes/OptionMenuBuilder.h"
#include "app/scenes/SceneCommon.h"
#include "app/scenes/UiKit.h"
#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/FocusScope.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "meta/BackKeyDispatcher.h"
#include "meta/GameSceneController.h"
#include "meta/GameSceneRandomizeControl.h"
#include "play/SceneObjects.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// Positions count from the panel's centre, so half the height, 235, is the room below it: the
// settings icon at y -182 with a size of 64 ends at -214 and still fits.
constexpr Vector2 kPausePanelSize{380, 470};
constexpr int kMenuLayer = 10;
// Higher than kMenuLayer, which keeps the rate menu's focus scope apart from those of the other
// menus built here, at 10.
constexpr int kRateLayer = 15;

// Gives a menu its own focus scope; `first` is the button the focus starts on, and each caller
// passes the menu's main action.
engine::FocusScope& Scope(GameObject& menu, int layer, GameObject* first) {
    auto& scope = menu.AddComponent<engine::FocusScope>();
    scope.layer = layer;
    scope.firstSelected = first;
    return scope;
}

void BuildPauseMenu(engine::World& w, GameSceneController& scene, engine::Transform& canvas) {
    GameObject& menu = uikit::Popup(w, "PauseMenu", canvas, kPausePanelSize, "Paused");
    engine::Transform& m = menu.transform();
    engine::Button& resume = uikit::MakeButton(w, "ResumeButton", m, {0, 96}, {240, 84}, "ui_button_green", "Resume", 32,
                                               [&scene] { scene.ResumeButtonAction(); });
    uikit::MakeButton(w, "RestartLevel", m, {0, -2}, {240, 80}, "ui_button_blue", "Restart", 30, [&scene] { scene.RestartLevel(); });
    uikit::MakeButton(w, "GoToHomeScene", m, {0, -96}, {240, 80}, "ui_button_blue", "Levels", 30,
                      [&scene] { scene.GoToHomeScene(); });
    uikit::IconButton(w, "OpenSetting", m, {0, -182}, 64, "icon_settings", [&scene] { scene.OpenSetting(); });
    Scope(menu, kMenuLayer, &resume.gameObject());
    // PauseMenu and PanelPause are the same object: hiding or animating one affects the other.
    scene.PauseMenu = &menu;
    scene.PanelPause = &menu;
    scene.ResumeButton = &resume.gameObject();
}

// Needs scene.WinMenu and scene.LoseMenu to be set already, as both are dereferenced at once. Each
// panel gets its own restart and home buttons, so the same object names occur under both; a search
// by name alone can't tell them apart.
void BuildEndMenuButtons(engine::World& w, GameSceneController& scene) {
    engine::Transform& win = scene.WinMenu->transform();
    engine::Button& next =
        uikit::MakeButton(w, "NextLevel", win, {0, -150}, {200, 80}, "ui_button_green", "Next", 32, [&scene] { scene.NextLevel(); });
    uikit::IconButton(w, "RestartLevel", win, {-140, -150}, 64, "icon_restart", [&scene] { scene.RestartLevel(); });
    uikit::IconButton(w, "GoToHomeScene", win, {140, -150}, 64, "icon_home", [&scene] { scene.GoToHomeScene(); });
    Scope(*scene.WinMenu, kMenuLayer, &next.gameObject());

    engine::Transform& lose = scene.LoseMenu->transform();
    uikit::Label(w, "Message", lose, {0, 110}, {320, 80}, "Out of shots!", 30, uikit::kDarkText);
    engine::Button& retry =
        uikit::MakeButton(w, "RestartLevel", lose, {0, 0}, {220, 84}, "ui_button_green", "Retry", 32, [&scene] { scene.RestartLevel(); });
    uikit::MakeButton(w, "ShowInviteMenu", lose, {0, -96}, {220, 72}, "ui_button_blue", "Ask friends", 24,
                      [&scene] { scene.ShowInviteMenu(); });
    uikit::IconButton(w, "GoToHomeScene", lose, {0, -180}, 64, "icon_home", [&scene] { scene.GoToHomeScene(); });
    Scope(*scene.LoseMenu, kMenuLayer, &retry.gameObject());
}

// The rate panel must exist before this runs, while the invite panel is created here and handed to
// the scene at the end.
void BuildRateAndInvite(engine::World& w, GameSceneController& scene, engine::Transform& canvas) {
    engine::Transform& rate = scene.RateMenu->transform();
    uikit::Label(w, "Title", rate, {0, 194}, {320, 44}, "Rate us", 30);
    uikit::Label(w, "Question", rate, {0, 60}, {320, 120}, "Enjoying Bubble Lanterns? A few stars from you light the way for other players.",
                 22, uikit::kDarkText);
    engine::Button& rateButton =
        uikit::MakeButton(w, "ShowRate", rate, {0, -80}, {220, 80}, "ui_button_green", "Rate", 32, [&scene] { scene.ShowRate(); });
    uikit::MakeButton(w, "HideRateMenu", rate, {0, -172}, {200, 70}, "ui_button_blue", "Later", 26,
                      [&scene] { scene.HideRateMenu(false); });
    Scope(*scene.RateMenu, kRateLayer, &rateButton.gameObject());

    GameObject& invite = uikit::Popup(w, "InviteMenu", canvas, {400, 480}, "Friends");
    uikit::Label(w, "Message", invite.transform(), {0, 60}, {320, 160},
                 "Lanterns shine brighter together: ask a friend to play and help free the kids.", 22, uikit::kDarkText);
    engine::Button& back = uikit::MakeButton(w, "HideInviteMenu", invite.transform(), {0, -150}, {200, 76}, "ui_button_blue",
                                             "Back", 28, [&scene] { scene.HideInviteMenu(); });
    Scope(invite, kMenuLayer, &back.gameObject());
    scene.InviteMenu = &invite;
}

}  // namespace

void GameMenus::Build(engine::World& w, GameSceneController& scene, engine::Transform& canvas) {
    // A missing pause button, or one without a Button component, leaves `pause` null and only
    // skips the listener.
    if (auto* pause = scene.PauseButton ? scene.PauseButton->GetComponent<engine::Button>() : nullptr)
        pause->onClick.AddListener([&scene] { scene.PauseButtonAction(); });
    // The pause button takes no tap until the level has begun.
    sceneobjects::SetInteractable(scene.PauseButton, false);

    BuildPauseMenu(w, scene, canvas);
    scene.OptionMenu = OptionMenuBuilder::Build(w, canvas, "CloseSetting", [&scene] { scene.CloseSetting(); }).menu;
    BuildEndMenuButtons(w, scene);
    BuildRateAndInvite(w, scene, canvas);

    // The fade covers the level until it is ready, over every menu.
    if (scene.FadeObject) {
        // The fade object was made before the pause, settings and invite menus, so it has to move
        // to the end of the canvas's children to draw over them. Any menu added to this canvas
        // must therefore be built above this block.
        engine::Animation& fade = *scene.FadeObject;
        fade.AddClip("Cover", 1.0f, true);
        fade.clip = "Cover";
        fade.playAutomatically = true;
        fade.transform().SetAsLastSibling();
    }
    // The backdrop is found by its object name; if that name changes, the scene keeps its first
    // sprite and no random choice is made.
    if (GameObject* background = w.Find("Background")) {
        auto& pick = background->AddComponent<GameSceneRandomizeControl>();
        pick.sprites = {"bg_game", "bg_game_dusk", "bg_game_dawn"};
    }
    // The back-key rules live in the scene controller; the dispatcher made here is only handed
    // over to be filled.
    scene.AddBackRules(w.CreateObject("BackKey").AddComponent<BackKeyDispatcher>());
    scenecommon::KeyboardFocus(w);
}
