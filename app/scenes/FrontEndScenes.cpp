/*
 * Builds the boot, transition and home scenes in code: camera and canvas, then pictures and
 * buttons, and the controllers that run them. In the home scene the HomeScene component is made
 * first, because the buttons call it and its fields are filled in as the objects appear. Other
 * buttons go through the shop and service hooks. Popups are built with the scene, and focus scope
 * layers rank them above the screen's own controls.
 */
#include "app/scenes/FrontEndScenes.h"

#include <string>

#include "app/scenes/FrontShopParts.h"
#include "app/scenes/OptionMenuBuilder.h"
#include "app/scenes/PromotionPanels.h"
#include "app/scenes/SceneCommon.h"
#include "app/scenes/UiKit.h"
#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/FocusScope.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "meta/BackKeyDispatcher.h"
#include "meta/CartController.h"
#include "meta/GameServices.h"
#include "meta/HomeScene.h"
#include "meta/LoadingController.h"
#include "meta/LoadingSceneController.h"
#include "meta/MultiResolution.h"
#include "meta/ParallaxScrolling.h"
#include "meta/QuitDialog.h"
#include "meta/ShopHooks.h"

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float kOrthographicSize = 4.0f;
constexpr int kCanvasOrder = 10;
constexpr int kPopupLayer = 20;
// Higher than kPopupLayer, so the quit dialog ranks above the full-screen promotion.
constexpr int kQuitLayer = 30;
constexpr float kTopRowY = 352;
constexpr float kBottomRowY = -352;
// The free-coins popup's origin when no other popup of the shop led to it.
constexpr int kFreeCoinsOnTheirOwn = 3;

// Three bubbles hopping one after another.
void LoadingDots(engine::World& w, engine::Transform& parent, float y) {
    const char* sprites[] = {"bubble_red", "bubble_yellow", "bubble_blue"};
    for (int i = 0; i < 3; ++i) {
        // Taking 1 from the index centres the row on the middle dot: x is -56, 0 and 56.
        engine::Image& dot = uikit::Picture(w, "Dot" + std::to_string(i + 1), parent,
                                            {(static_cast<float>(i) - 1) * 56, y}, {44, 44}, sprites[i]);
        engine::Animation& a = uikit::Clips(dot.gameObject(), {});
        a.AddClip("Bounce", 1.25f, true);
        a.clip = "Bounce";
        a.playAutomatically = true;
    }
}

// A slow drift of lanterns across the sky behind the home screen.
void DriftingLanterns(engine::World& w, engine::Transform& canvas) {
    const struct {
        float x, y, size, speed;
    } lanterns[] = {{-150, 120, 40, 9}, {60, 40, 30, 6}, {190, 180, 34, 8}, {-40, 250, 26, 5}};
    for (const auto& l : lanterns) {
        engine::Image& img = uikit::Picture(w, "SkyLantern", canvas, {l.x, l.y}, {l.size, l.size * 1.3f}, "sky_lantern");
        auto& drift = img.gameObject().AddComponent<ParallaxScrolling>();
        // The climb is 35% of the sideways speed, so the fastest lantern moves at 9 across and
        // 3.15 up.
        drift.Velocity = {l.speed, l.speed * 0.35f};
        // The reference screen reaches 240 to each side. At 280 even the widest lantern, 40
        // across, is wholly out of view.
        drift.HorizontalLimit = {-280, 280};
    }
}

void BuildQuitDialog(engine::World& w, engine::Transform& canvas, GameObject& host) {
    const uikit::Modal modal = uikit::ModalPopup(w, "QuitDialog", canvas, {380, 320}, "Quit?");
    GameObject& dim = *modal.root;
    GameObject& panel = *modal.panel;
    uikit::Label(w, "Question", panel.transform(), {0, 30}, {320, 80}, "Leave the game now?", 26, uikit::kDarkText);
    // The component sits on the host and not on the dialog it controls, so it does not depend on
    // the dialog being active.
    auto& quit = host.AddComponent<QuitDialog>();
    quit.dialog = &dim;
    // `quit` is itself a reference, so the capture refers to the component and not to a local of
    // this function. It stays valid after the return, for as long as the component lives.
    engine::Button& no = uikit::MakeButton(w, "Cancel", panel.transform(), {-85, -90}, {150, 64}, "ui_button_green", "No",
                                           26, [&quit] { quit.Cancel(); });
    uikit::MakeButton(w, "Confirm", panel.transform(), {85, -90}, {150, 64}, "ui_button_red", "Yes", 26,
                      [&quit] { quit.Confirm(); });
    auto& scope = dim.AddComponent<engine::FocusScope>();
    scope.layer = kQuitLayer;
    // "No" has the focus first, so confirming by key without moving the selection does not leave
    // the game.
    scope.firstSelected = &no.gameObject();
}

}  // namespace

void FrontEndScenes::BuildBoot(engine::World& w) {
    scenecommon::Camera(w, kOrthographicSize);
    scenecommon::Sound(w);
    engine::Transform& canvas = uikit::ScreenCanvas(w, "Canvas", kCanvasOrder);
    uikit::Picture(w, "Background", canvas, {0, 0}, uikit::kScreen, "bg_home").gameObject().AddComponent<MultiResolution>();
    scenecommon::Logo(w, canvas, 120, 1.0f);
    LoadingDots(w, canvas, -170);
    uikit::Label(w, "Loading", canvas, {0, -230}, {300, 40}, "Loading...", 24);
    w.CreateObject("LoadingController").AddComponent<LoadingController>();
}

void FrontEndScenes::BuildTransition(engine::World& w) {
    scenecommon::Camera(w, kOrthographicSize);
    engine::Transform& canvas = uikit::ScreenCanvas(w, "Canvas", kCanvasOrder);
    // Everything visible hangs under this one node, so the controller needs just the one pointer
    // to reach the whole picture.
    GameObject& picture = uikit::Node(w, "loadingCanvas", canvas, {0, 0}, uikit::kScreen);
    uikit::Picture(w, "Background", picture.transform(), {0, 0}, uikit::kScreen, "bg_loading");
    LoadingDots(w, picture.transform(), -40);
    uikit::Label(w, "Loading", picture.transform(), {0, -110}, {300, 40}, "Loading...", 26);
    auto& c = w.CreateObject("LoadingSceneController").AddComponent<LoadingSceneController>();
    c.loadingCanvas = &picture;
}

void FrontEndScenes::BuildHome(engine::World& w) {
    scenecommon::Camera(w, kOrthographicSize);
    scenecommon::Sound(w);
    engine::Transform& canvas = uikit::ScreenCanvas(w, "Canvas", kCanvasOrder);
    // This object stands outside the canvas and carries HomeScene, the quit dialog's component and
    // the back key dispatcher. Hiding `UIs` or a popup therefore leaves them running.
    GameObject& host = w.CreateObject("HomeScene");
    auto& home = host.AddComponent<HomeScene>();

    // Holds the screen's ordinary controls. The option menu and the full-screen promotion are
    // attached to the canvas beside it, so they can be shown independently of it.
    GameObject& ui = uikit::Node(w, "UIs", canvas, {0, 0}, uikit::kScreen);
    home.UIs = &ui;
    engine::Transform& screen = ui.transform();
    uikit::Picture(w, "Background", screen, {0, 0}, uikit::kScreen, "bg_home").gameObject().AddComponent<MultiResolution>();
    DriftingLanterns(w, screen);
    scenecommon::Logo(w, screen, 170, 1.0f);

    engine::Button& play =
        uikit::MakeButton(w, "PlayHome", screen, {0, -110}, {260, 96}, "ui_button_green", "Play", 40, [&home] { home.PlayHome(); });

    uikit::IconButton(w, "ShowOptionMenu", screen, {-196, kTopRowY}, 64, "icon_settings", [&home] { home.ShowOptionMenu(); });
    // The shop's popups draw over everything of the home screen; the
    // balance is its display (it counts up as coins arrive).
    CartController& shop = FrontShopParts::Build(w, CartController::kHomeScene);
    // Needs both the shop and the home component, so it has to follow the creation of the two. The
    // coin box below takes the same shop.
    FrontShopParts::LinkHome(shop, home);
    PromotionPanels::BuildInstallApps(w, shop);
    FrontShopParts::CoinBox(w, screen, {150, kTopRowY}, shop);
    uikit::IconButton(w, "BackPress", screen, {-196, kBottomRowY}, 64, "icon_exit", [&home] { home.BackPress(); });
    // The hook is looked up when the button is clicked, not when the scene is built, so whatever
    // is installed at that moment gets the call. The help, privacy and free-coin buttons work the
    // same way.
    home.ShopBTN = &uikit::IconButton(w, "ShopBTN", screen, {196, kBottomRowY}, 64, "icon_shop", [] {
                        ShopHooks::Current().OpenStore();
                    }).gameObject();
    home.btnHelp = &uikit::IconButton(w, "btnHelp", screen, {-112, kBottomRowY}, 56, "icon_help", [] {
                        GameServices::Current().OpenHelp();
                    }).gameObject();
    home.btnPrivacy = &uikit::IconButton(w, "btnPrivacy", screen, {-40, kBottomRowY}, 56, "icon_privacy", [] {
                           GameServices::Current().OpenPrivacy();
                       }).gameObject();
    // Nothing of the shop is behind these free coins: closing them ends there.
    home.FreeCoinBTN = &uikit::IconButton(w, "FreeCoinBTN", screen, {112, kBottomRowY}, 56, "icon_free_coin", [] {
                            ShopHooks::Current().OpenFreeCoinPopup(kFreeCoinsOnTheirOwn);
                        }).gameObject();
    // Shares its centre with the button made next. At 96 against 56 pixels it reaches 20 pixels
    // beyond the button on each side.
    home.moreLight = &uikit::Picture(w, "moreLight", screen, {40, kBottomRowY}, {96, 96}, "map_shine").gameObject();
    home.MoreAppBTN = &uikit::IconButton(w, "MoreAppBTN", screen, {40, kBottomRowY}, 56, "icon_more", [&home] {
                           home.MoreAppShow();
                       }).gameObject();
    // No layer is set here, because this is the screen's own scope; PopupWatch reports only scopes
    // with a layer above 0.
    auto& screenScope = ui.AddComponent<engine::FocusScope>();
    screenScope.firstSelected = &play.gameObject();

    OptionMenuBuilder::Parts options = OptionMenuBuilder::Build(w, canvas, "HideOptionMenu", [&home] { home.HideOptionMenu(); });
    home.OptionMenu = options.menu;

    // The full-screen promotion, shown only when the platform has one.
    GameObject& full = uikit::Node(w, "fullScreen", canvas, {0, 0}, uikit::kScreen);
    engine::Image& fullBack = full.AddComponent<engine::Image>();
    fullBack.color = {0, 0, 0, 0.75f};
    engine::Button& picture = uikit::MakeButton(w, "ClickImageFull", full.transform(), {0, 0}, {400, 600}, "bg_home", "", 0,
                                                [&home] { home.ClickImageFull(); });
    // The image belongs to the button itself, so the promotion picture and the area that answers a
    // tap are one object.
    home.sprite = picture.GetComponent<engine::Image>();
    uikit::IconButton(w, "CloseFullScreen", full.transform(), {190, 330}, 56, "icon_close", [&home] { home.CloseFullScreen(); });
    full.AddComponent<engine::FocusScope>().layer = kPopupLayer;
    // Switched off only once it is complete; `home.fullScreen` keeps the pointer by which it can
    // be reached while inactive.
    full.SetActive(false);
    home.fullScreen = &full;

    PromotionPanels::BuildMoreApps(w, canvas, home);
    BuildQuitDialog(w, canvas, host);
    // Comes after the option menu, the promotion and the quit dialog, so the objects that back
    // rules may concern exist and home's pointers to the menu and the promotion are set.
    home.AddBackRules(host.AddComponent<BackKeyDispatcher>());
    scenecommon::KeyboardFocus(w);
}
