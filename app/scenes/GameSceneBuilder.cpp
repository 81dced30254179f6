/*
 * Assembles the game scene object by object and hands the pieces to its two controllers. Register
 * must run before the scene is loaded, because Build instantiates templates by name. Build makes
 * the camera and canvas first, then the host object with GameSceneController and
 * GameplayController, and passes these to the part builders, which create objects and store
 * pointers to them in the controllers' fields. Order matters twice over: later canvas children
 * draw over earlier ones, and some builders read fields that earlier ones have set.
 */
#include "app/scenes/GameSceneBuilder.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "meta/GameSceneController.h"
#include "app/scenes/GameMenus.h"
#include "app/scenes/GameSceneFeel.h"
#include "app/scenes/GameSceneLayout.h"
#include "app/scenes/GameShopParts.h"
#include "app/scenes/SceneCommon.h"
#include "app/scenes/SceneUi.h"
#include "board/AudioClipManager.h"
#include "board/BubbleTemplates.h"
#include "board/MovingQueue.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "meta/ShopTemplates.h"
#include "play/AimTemplates.h"
#include "play/ArrowController.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "play/LanternTemplates.h"
#include "play/LevelStatics.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using L = GameSceneLayout;
using sceneui::Ui;
using sceneui::UiImage;
using sceneui::UiText;

namespace {

// Sorting of the world's sprites: backdrop, tray, launcher, then the bubbles
// (order 0: the loaded one sits in the launcher's ring, in front of it), the
// character and what flies over it.
constexpr int kBackgroundOrder = -100;
// Negative, so the tray and the launcher stay behind the bubbles at order 0; the launcher, at -5,
// is drawn over the tray at -10.
constexpr int kTrayOrder = -10;
constexpr int kLauncherOrder = -5;
constexpr int kCharacterOrder = 3;
// Canvas layers: the HUD under the menus, the fade over everything.
constexpr int kHudCanvasOrder = 10;

constexpr engine::Color kPopupDim{0, 0, 0, 0.6f};
// Only the alpha matters at the start: with 0, the full-screen image exists but hides nothing.
constexpr engine::Color kFadeBlack{0, 0, 0, 0};  // clear until a fade plays
constexpr engine::Color kAddTextColor{0.45f, 1.0f, 0.45f, 1.0f};
constexpr engine::Color kStarTickColor{1.0f, 0.93f, 0.7f, 0.8f};
constexpr engine::Color kCaptionColor{1.0f, 0.86f, 0.45f, 1.0f};

// Clip lengths in seconds; what the clips show is art.
constexpr float kPopupClip = 0.5f;
constexpr float kButtonClip = 0.3f;
constexpr float kFadeClip = 0.5f;
constexpr float kReadyGoClip = 1.0f;
constexpr float kBannerClip = 1.5f;
constexpr float kFinishClip = 2.0f;
constexpr float kCounterClip = 0.3f;
constexpr float kStarBurstSeconds = 0.8f;
// The end-of-level sequences wait this long at first; the board sets it
// after every landing and effect.
constexpr float kWaitToFinishStart = 0.0f;

// The template names are string_views, while Template is built here from a std::string, so each
// call makes a copy of the name.
engine::Template T(std::string_view name) { return engine::Template(std::string(name)); }

// --- small builders ---

GameObject& WorldSprite(engine::World& w, const std::string& name, const std::string& sprite, Vector3 at, int order,
                        engine::Transform* parent = nullptr) {
    GameObject& o = w.CreateObject(name, parent);
    o.transform().setPosition(at);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = order;
    return o;
}

// Adds a new Animation component on each call, so an object's clips belong together in one call.
// The returned reference lets a caller keep the component, as is done for FinishGame and Fade.
engine::Animation& Clips(GameObject& o, std::initializer_list<std::pair<const char*, float>> clips) {
    auto& a = o.AddComponent<engine::Animation>();
    for (const auto& [name, length] : clips) a.AddClip(name, length);
    return a;
}

// A menu panel, hidden until the level's end or a button shows it.
GameObject& Menu(engine::World& w, const std::string& name, engine::Transform& canvas) {
    GameObject& menu = Ui(w, name, canvas, {0, 0}, L::kPanelSize);
    auto& panel = menu.AddComponent<engine::Image>();
    panel.sprite = "ui_panel";
    Clips(menu, {{"OpenCoinPopup", kPopupClip}, {"HideCoinPopup", kPopupClip}});
    // Hidden through the object itself, so whatever is later added under the panel stays hidden
    // with it until the panel is shown.
    menu.SetActive(false);
    return menu;
}

// Stores recipes under the scene's template names. The lambdas capture nothing, so they can run at
// any later time without depending on a particular scene or controller.
void RegisterOwnTemplates() {
    engine::Template::Register(std::string(GameSceneBuilder::kSubBubbleText), [](GameObject& root) {
        auto& t = root.AddComponent<engine::Text>();
        t.text = "-2";
        t.fontSize = 28;
        t.alignment = engine::TextAnchor::MiddleCenter;
    });
    engine::Template::Register(std::string(GameSceneBuilder::kAddBubbleText), [](GameObject& root) {
        auto& t = root.AddComponent<engine::Text>();
        t.text = "+2";
        t.fontSize = 28;
        t.color = kAddTextColor;
        t.alignment = engine::TextAnchor::MiddleCenter;
    });
    engine::Template::Register(std::string(GameSceneBuilder::kStarBurst), [](GameObject& root) {
        root.AddComponent<engine::SpriteRenderer>().sprite = "fx_star_particle";
        auto& burst = root.AddComponent<engine::ParticleEffect>();
        burst.duration = kStarBurstSeconds;
        burst.emissionCount = 12;
    });
}

// --- the parts of the scene ---

engine::Camera& BuildCamera(engine::World& w) {
    // The position is the camera's resting place; the canvas is parented to this object, so
    // anything that moves the camera carries the HUD along.
    GameObject& o = w.CreateObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition(L::kCameraRest);
    auto& camera = o.AddComponent<engine::Camera>();
    camera.orthographicSize = L::kOrthographicSize;
    // The intro pans the camera with it.
    o.AddComponent<MovingQueue>();
    return camera;
}

// Layout values are in reference pixels and the scale turns them into world units: 100 pixels
// cover 100 * kWorldPerPixel. Offset and scale are set locally, relative to the camera, so the HUD
// keeps its place on the screen while the camera pans.
engine::Transform& BuildCanvas(engine::World& w, engine::Camera& camera) {
    GameObject& o = w.CreateObject("Canvas", &camera.transform());
    o.transform().setLocalPosition(L::kCanvasOffset);
    o.transform().setLocalScale({L::kWorldPerPixel, L::kWorldPerPixel, 1});
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kHudCanvasOrder;
    canvas.referenceResolution = L::kReferenceScreen;
    return o.transform();
}

void BuildBackdrop(engine::World& w) {
    // GameMenus::Build looks this object up as "Background" to add the random backdrop, so the
    // name must match there.
    WorldSprite(w, "Background", "bg_game", L::kBackgroundPosition, kBackgroundOrder);
    WorldSprite(w, "BottomTray", "ui_bottom_tray", L::kBottomTrayPosition, kTrayOrder);
    WorldSprite(w, "Launcher", "launcher", L::kLauncherPosition, kLauncherOrder);
}

// Fills the controller's fields for shooting: the bubble and board templates, the attach point,
// three bubble slots, two touch areas and the aim line.
void BuildShooter(engine::World& w, GameplayController& c) {
    c.BubblePrefab = T(BubbleTemplates::kBubble);
    c.ModePuzzlePrefab = T(BubbleTemplates::kBoard);
    GameObject& attach = w.CreateObject("BoardAttachPoint");
    attach.transform().setPosition(L::kBoardAttachPoint);
    c.BoardAttachPoint = &attach.transform();

    const std::pair<const char*, Vector3> slots[] = {{"LoadedPosition", L::kLoadedPosition},
                                                     {"WaitingPosition", L::kWaitingPosition},
                                                     {"PosWaitingPosition", L::kPosWaitingPosition}};
    // made[i] belongs to slots[i], and the assignments after the loop rely on that order: index 0
    // is the loaded slot, 1 the waiting one, 2 the one behind it. Reordering the table without
    // them would swap the slots silently.
    engine::Transform* made[3] = {};
    for (int i = 0; i < 3; ++i) {
        GameObject& slot = w.CreateObject(slots[i].first);
        slot.transform().setPosition(slots[i].second);
        made[i] = &slot.transform();
    }
    c.LoadedPosition = made[0];
    c.WaitingPosition = made[1];
    c.PosWaitingPosition = made[2];

    GameObject& play = w.CreateObject("touchableArea");
    play.transform().setPosition(L::kPlayAreaCentre);
    // The collider gives the area its extent; the object itself has no sprite and is not seen.
    play.AddComponent<engine::BoxCollider2D>().size = L::kPlayAreaSize;
    c.touchableArea = &play;

    GameObject& swap = w.CreateObject("swapBubbleArea");
    swap.transform().setPosition(L::kSwapAreaCentre);
    swap.AddComponent<engine::CircleCollider2D>().radius = L::kSwapAreaRadius;
    c.swapBubbleArea = &swap;

    // Has to follow the slots, since the arrow takes c.LoadedPosition as its start point. If the
    // template yields no object or no ArrowController, the block is skipped and c._shootArrow is
    // left as it was.
    GameObject* line = w.Instantiate(T(AimTemplates::kAimLine), L::kLoadedPosition, Vector3::zero());
    if (auto* arrow = line ? line->GetComponent<ArrowController>() : nullptr) {
        arrow->startPoint = c.LoadedPosition;
        arrow->gameplayController = &c;
        c._shootArrow = arrow;
    }
}

void BuildCharacter(engine::World& w, GameplayController& c) {
    GameObject& o = WorldSprite(w, "Character", "character_idle", L::kCharacterPosition, kCharacterOrder);
    auto& skeleton = o.AddComponent<engine::SkeletonAnimation>();
    // Moods loop; throws play once. The numbers are the pose for the aim
    // (1 aiming left, 2 up, 3 right).
    for (int pose = 1; pose <= 3; ++pose) {
        // The pose number is appended to each name, so pose 2 gives "dung im2", "lolang2", "nem2"
        // and "nem-lolang2". Three poses with four entries each, plus "thua" and "thang", make 14
        // lengths in seconds. The names are lookup keys and must be spelled the same wherever an
        // animation is started.
        const std::string n = std::to_string(pose);
        skeleton.animations["dung im" + n] = 2.0f;
        skeleton.animations["lolang" + n] = 1.2f;
        skeleton.animations["nem" + n] = 0.5f;
        skeleton.animations["nem-lolang" + n] = 0.5f;
    }
    skeleton.animations["thua"] = 1.5f;
    skeleton.animations["thang"] = 1.0f;
    // One flag for the whole component, not one per animation: it starts as looping, and a throw
    // that should play once needs it changed.
    skeleton.loop = true;
    c.skeAnim = &skeleton;
}

// Prepares what plays during and after a shot. Objects are built once and kept by pointer, while
// the burst and the two number texts are stored as templates, to be instantiated when needed.
void BuildEffects(engine::World& w, GameplayController& c, engine::Transform& canvas) {
    GameObject& combo = w.CreateObject("ComboDisplayer");
    combo.transform().setPosition(L::kComboPosition);
    combo.AddComponent<engine::SpriteRenderer>().sprite = "fx_score_spark";
    c.MoveControl = &combo.AddComponent<MovingQueue>();
    // The number and the fairy are children of the combo object, so they move with it and are
    // shown or hidden by its active state alone.
    GameObject& number = w.CreateObject("ComboNumText", &combo.transform());
    auto& numberText = number.AddComponent<engine::Text>();
    numberText.fontSize = 32;
    numberText.alignment = engine::TextAnchor::MiddleCenter;
    c.ComboNumText = &numberText;
    auto& fairy = w.CreateObject("Fairy", &combo.transform()).AddComponent<engine::Animator>();
    fairy.AddState("Idle", 1.0f, true);
    fairy.AddState("Appear", 1.0f);
    c.FairyAnimator = &fairy;
    c.ComboDisplayer = &combo;
    // Switched off only after its components and children are in place; the pointers stored in the
    // controller stay valid while it is inactive.
    combo.SetActive(false);

    // No controller field receives this object or BabySaved below, so their names are the only
    // handle given to them here.
    GameObject& kits = w.CreateObject("KitList");
    kits.transform().setPosition(Vector3::zero());

    GameObject& saved = Ui(w, "BabySaved", canvas, L::kBabySavedPosition, L::kBabySavedSize);
    Clips(saved, {{"BabysaveAppear", 1.1f}});

    GameObject& finish = Ui(w, "FinishGame", canvas, L::kFinishGamePosition, L::kFinishGameSize);
    // Both endings share one Animation component, and the clip name, "Win" or "Lose", decides
    // which one plays.
    c.FinishGameAnimator = &Clips(finish, {{"Win", kFinishClip}, {"Lose", kFinishClip}});
    GameSceneFeel::BuildFinishRibbon(w, finish);

    c.Particle = T(GameSceneBuilder::kStarBurst);
    c.subBubbleTextPrefab = T(GameSceneBuilder::kSubBubbleText);
    c.addBubbleTextPrefab = T(GameSceneBuilder::kAddBubbleText);
}

void BuildStarBar(engine::World& w, GameplayController& c, engine::Transform& canvas) {
    // Frame, fill and flags are children of the bar, so their positions and sizes are given before
    // kStarBarScale: a width of 100 shows as 100 * kStarBarScale on the canvas.
    GameObject& bar = Ui(w, "StarBar", canvas, L::kStarBarPosition, L::kStarBarFrameSize);
    bar.transform().setLocalScale({L::kStarBarScale, L::kStarBarScale, 1});
    // The trough first, the fill over it.
    UiImage(w, "Frame", bar.transform(), {L::kStarBarCentreX, 0}, L::kStarBarFrameSize, "ui_star_bar_frame");
    engine::Image& fill =
        UiImage(w, "Starbar", bar.transform(), {L::kStarBarCentreX, 0}, L::kStarBarFillSize, "ui_star_bar_fill");
    // Horizontal filling shows a share of the image's width instead of stretching it: 0 hides it
    // fully, 0.5 shows half. The bar starts empty, in step with the score label's "0".
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    fill.setFillAmount(0);
    c.Starbar = &fill;

    for (std::size_t i = 0; i < 3; ++i) {
        // Object names count from 1 while the arrays count from 0: i = 0 makes "StarFlag1" and
        // "StarMark1" and fills StarTargetFlags[0] and StarDisplayGame[0].
        const std::string n = std::to_string(i + 1);
        // Placed along the bar by the level's targets when it starts.
        engine::Image& flag = UiImage(w, "StarFlag" + n, bar.transform(), {0, L::kStarFlagY}, L::kStarTickSize, "");
        flag.color = kStarTickColor;
        c.StarTargetFlags[i] = &flag.gameObject();
        // The icon takes its name from the controller's own constant, so both sides agree on it.
        // Icon and mark hang below the flag, so moving the flag to its target carries both.
        engine::Image& icon =
            UiImage(w, GameplayController::kStarIconName, flag.transform(), {0, 0}, L::kStarFlagSize, "ui_star_empty");
        engine::Image& mark = UiImage(w, "StarMark" + n, icon.transform(), {0, 0}, L::kStarFlagSize, "ui_star_full");
        // The full star lies exactly over the empty one at the same size, so activating it is
        // enough to show the star as earned.
        mark.gameObject().SetActive(false);
        c.StarDisplayGame[i] = &mark.gameObject();
    }
}

// Creates the texts and pictures shown during play and stores those the controller updates. The
// texts start with placeholders such as "0" and "0/0", or empty, until the level's values are
// written.
void BuildHud(engine::World& w, GameplayController& c, engine::Transform& canvas) {
    UiImage(w, "TopBar", canvas, L::kTopBarPosition, L::kTopBarSize, "ui_hud_top_bar");
    c.txtScore = &UiText(w, "txtScore", canvas, L::kScorePosition, L::kScoreSize, "0", L::kScoreFontSize);
    c.txtTarget = &UiText(w, "txtTarget", canvas, L::kKidCounterPosition, L::kKidCounterSize, "0/0", 24);
    // The kid icon is where the face icons of freed kids land.
    engine::Image& kidIcon = UiImage(w, "CFP", canvas, L::kKidIconPosition, {40, 40}, "icon_kid_face");
    c.CFP = &kidIcon.transform();
    engine::Text& caption = UiText(w, "LevelCaption", canvas, L::kLevelCaptionPosition, L::kLevelCaptionSize, "LEVEL", 14);
    caption.color = kCaptionColor;
    // The level number appears in several places, so this is a list; BuildMenus adds the labels of
    // the win and lose panels to it.
    c.txtLevelLabels.push_back(&UiText(w, "txtLevel", canvas, L::kLevelLabelPosition, L::kLevelLabelSize, "", 22));

    engine::Text& remain = UiText(w, "txtRemain", canvas, L::kShotsLeftPosition, L::kShotsLeftSize, "", 24);
    Clips(remain.gameObject(), {{"CounterText", kCounterClip}});
    c.txtRemain = &remain;

    BuildStarBar(w, c, canvas);

    GameObject& ready = UiImage(w, "ReadyGoText", canvas, L::kReadyGoPosition, L::kReadyGoSize, "banner_ready")
                            .gameObject();
    UiText(w, "Label", ready.transform(), {0, 0}, L::kReadyGoSize, "Ready Go", 40);
    Clips(ready, {{"ReadyGoAppear", kReadyGoClip}});
    // The banner is stored while inactive, so it has to be activated before its clip can be seen;
    // the same holds for the ten-moves banner.
    ready.SetActive(false);
    c.ReadyGoText = &ready;

    GameObject& tenLeft =
        UiText(w, "_10moveLeft", canvas, L::kTenMovesLeftPosition, L::kTenMovesLeftSize, "10 moves left", 30)
            .gameObject();
    Clips(tenLeft, {{"_10MoveLeftAppear", kBannerClip}});
    tenLeft.SetActive(false);
    c._10moveLeft = &tenLeft;
}

// Makes the pause button, the dimmer, the three end panels and the fade. Most buttons inside the
// panels are added later by GameMenus::Build, which reads the pointers stored at the end of this
// function.
void BuildMenus(engine::World& w, GameplayController& c, GameSceneController& scene, engine::Transform& canvas) {
    GameObject& pause = UiImage(w, "PauseButton", canvas, L::kPauseButtonPosition, L::kPauseButtonSize, "icon_pause")
                            .gameObject();
    // The button gets its taps through this image, so the image must be a raycast target. Its
    // click listener is added in GameMenus::Build.
    pause.GetComponent<engine::Image>()->raycastTarget = true;
    pause.AddComponent<engine::Button>();
    Clips(pause, {{"ButtonEffect", kButtonClip}});

    // Covers the whole reference screen and takes raycasts, so while it is active, taps beside a
    // panel don't reach the HUD below. It is created before the panels, which therefore draw over
    // it.
    engine::Image& dim = UiImage(w, "PopupBackground", canvas, {0, 0}, L::kReferenceScreen, "");
    dim.color = kPopupDim;
    dim.raycastTarget = true;
    dim.gameObject().SetActive(false);

    GameObject& win = Menu(w, "WinMenu", canvas);
    c.txtLevelLabels.push_back(&UiText(w, "txtLevel", win.transform(), L::kMenuTitlePosition, L::kMenuTextSize, "", 34));
    c.txtWinScore = &UiText(w, "txtWinScore", win.transform(), L::kMenuScorePosition, L::kMenuTextSize, "0", 36);
    for (std::size_t i = 0; i < 3; ++i) {
        // Centres the three stars on the panel: i = 0, 1, 2 gives x = -1, 0 and 1 times
        // kMenuStarSpacing. The cast comes before the subtraction because i is unsigned and 0 - 1
        // would wrap around.
        const float x = (static_cast<float>(i) - 1.0f) * L::kMenuStarSpacing;
        engine::Image& star = UiImage(w, "Star" + std::to_string(i + 1), win.transform(), {x, L::kMenuStarY},
                                      L::kMenuStarSize, "ui_star_full");
        // Each star starts hidden, and the controller gets them from left to right, so showing the
        // first n entries of StarDisplay gives a result of n stars.
        star.gameObject().SetActive(false);
        c.StarDisplay[i] = &star.gameObject();
    }
    UiImage(w, "CoinIcon", win.transform(), L::kMenuCoinIconPosition, {48, 48}, "icon_coin");
    c.coinNumber = &UiText(w, "coinNumber", win.transform(), L::kMenuCoinsPosition, {120, 40}, "0", 30);

    GameObject& lose = Menu(w, "LoseMenu", canvas);
    c.txtLevelLabels.push_back(&UiText(w, "txtLevel", lose.transform(), L::kMenuTitlePosition, L::kMenuTextSize, "", 34));

    // Its buttons (rate, later) come with the scene flow.
    GameObject& rate = Menu(w, "RateMenu", canvas);

    // Created after the panels here, yet GameMenus::Build adds more menus and then moves the fade
    // to the end again.
    GameObject& fade = UiImage(w, "Fade", canvas, {0, 0}, L::kReferenceScreen, "").gameObject();
    fade.GetComponent<engine::Image>()->color = kFadeBlack;
    scene.FadeObject = &Clips(fade, {{"FadeIn", kFadeClip}, {"FadeOut", kFadeClip}});

    // Both controllers point at the same objects, so either can show or hide a menu. A replacement
    // for one of these has to be set in both, or they would act on different objects.
    c.PauseButton = scene.PauseButton = &pause;
    c.PopupBackground = scene.PopupBackground = &dim.gameObject();
    c.WinMenu = scene.WinMenu = &win;
    c.LoseMenu = scene.LoseMenu = &lose;
    c.RateMenu = scene.RateMenu = &rate;
}

}  // namespace

// Registers the templates first and the scene last, so everything Build asks for by name is known
// by the time the scene can be loaded.
void GameSceneBuilder::Register() {
    BubbleTemplates::Register();
    AimTemplates::Register();
    LanternTemplates::Register();
    ShopTemplates::Register();
    RegisterOwnTemplates();
    GameSceneFeel::RegisterTemplates();
    engine::SceneManager::RegisterScene(kBuildIndex, std::string(kSceneName), Build);
}

void GameSceneBuilder::Build(engine::World& w) {
    // What the last level changed of the game-wide values goes back first.
    LevelStatics::Reset();
    // Camera before canvas, as the canvas becomes the camera's child; most builders below then
    // need the canvas as the parent for their UI.
    engine::Camera& camera = BuildCamera(w);
    engine::Transform& canvas = BuildCanvas(w, camera);
    BuildBackdrop(w);
    scenecommon::Sound(w);
    w.Instantiate(T(BubbleTemplates::kPrefabManager));
    w.Instantiate(T(BubbleTemplates::kSpriteManager));

    // The board finds its controller on this object by name.
    GameObject& host = w.CreateObject("GameSceneController");
    // The scene flow and the board logic are separate components on one object. They refer to each
    // other differently: `scene` holds a pointer to the component `c`, while `c` holds the host
    // object.
    auto& scene = host.AddComponent<GameSceneController>();
    auto& c = host.AddComponent<GameplayController>();
    host.AddComponent<GameManager>();
    scene.gamePlayController = &c;
    c.gameSceneController = &host;
    // Set before any part is built, so the wait starts from a known value of 0 seconds.
    c.waitToFinishTime = kWaitToFinishStart;

    BuildShooter(w, c);
    BuildCharacter(w, c);
    BuildEffects(w, c, canvas);
    BuildHud(w, c, canvas);
    // The lanterns stand in a row left of the launcher, above the tray; the
    // menus come after them so they draw on top.
    LanternTemplates::CreateLanterns(w, canvas, c);
    // Takes no canvas, unlike CreateLanterns; both receive the gameplay controller and so must run
    // after it has been added to the host.
    LanternTemplates::CreateEffect(w, c);
    GameSceneFeel::BuildFeedback(w, c, canvas);
    // The booster bar and the balance join the HUD; the shop draws over all.
    scene.shop = GameShopParts::Build(w, camera, canvas, c);
    // Must run before GameMenus::Build, which dereferences the win, lose and rate panels set here
    // and uses the pause button and the fade.
    BuildMenus(w, c, scene, canvas);
    GameMenus::Build(w, scene, canvas);
    GameSceneFeel::BuildPausedOverlay(w, canvas);
}
