/*
 * Runs the level map from the scene's start until the player leaves for a game or the home screen.
 * Start places the icon and the camera and loads the map; Update does nothing until FinishedSetup
 * is set. Requests travel through static flags: ShowPlayDialog only stores a level, and a later
 * Update opens the dialog once the icon has stopped walking. The open dialog turns map touches
 * off, and ClosePlayDialog turns them on again after the panel has animated out. Delayed steps are
 * routines, and dialogClosing_ marks a dialog that still shows but is already on its way out.
 */
#include "meta/LevelSelectController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/AudioClipManager.h"
#include "board/GlobalData.h"
#include "board/LevelProgress.h"
#include "board/MovingQueue.h"
#include "board/PlayerPrefs.h"
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/FocusScope.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "meta/BoosterItem.h"
#include "meta/BranchPairSetup.h"
#include "meta/GameServices.h"
#include "meta/LoadingSceneController.h"
#include "meta/MetaEvents.h"
#include "meta/Popups.h"
#include "meta/SceneNames.h"
#include "meta/SelectLevel.h"
#include "meta/ShopHooks.h"
#include "meta/Texts.h"

using engine::GameObject;
using engine::Vector3;
using Item = Configurations::BoosterItem;

namespace {
// 300 levels with up to three stars each: 300 * 3 = 900.
constexpr int kMaxStars = 900;
constexpr float kIconWalkSeconds = 1.0f;
// A tenth of a second longer than the walk, so walking_ stays set while the icon moves.
constexpr float kIconWalkWait = 1.1f;
constexpr float kFadeInWait = 0.667f;
constexpr float kPlayTapDelay = 0.3f;
constexpr float kPlayFadeDelay = 0.2f;
constexpr float kBackDelay = 0.3f;
// The popup index of the free-coin popup on a visit and with the dialog.
constexpr int kFreeCoinOnVisit = 3;
constexpr int kFreeCoinWithDialog = 4;

// A zero condition returns false before the modulo could divide by it. A count of 0 passes with
// any positive condition, so callers test for Count 0 themselves.
bool MultipleOf(int count, int condition) { return condition > 0 && count % condition == 0; }
}  // namespace

// Static, so another scene can queue a dialog before the map exists: the request waits in the
// run-wide fields until Update finds the map set up and the icon at rest. A LastVisit of -1 plus 1
// gives 0, which is raised to level 1.
void LevelSelectController::ShowPlayDialog(int level) {
    popups::PopupSound();
    // LastVisit starts at -1 and callers add to it: the dialog is only
    // ever for a level of the game.
    level = std::clamp(level, 1, BranchPairSetup::MAXLEVEL);
    needShowPlayDialog = true;
    QueuedLevel = level;
    QueuedStar = Utilities::PlayerPrefs::GetInt(LevelProgress::StarKey(level), 0);
}

void LevelSelectController::AddStar(int s) {
    StarCounter += s;
    needUpdateStarCounterDisplay = true;
}

void LevelSelectController::Awake() {
    if (!camera) camera = GetComponent<engine::Camera>();
}

void LevelSelectController::OnDestroy() {
    // A button of this scene must not outlive it in the run-wide state.
    HighestButton = nullptr;
}

float LevelSelectController::CameraY() const { return camera ? camera->transform().position().y : 0; }

// std::clamp requires minCam <= maxCam, so code that changes one bound must keep the pair in
// order.
float LevelSelectController::ClampCamera(float y) const { return std::clamp(y, minCam, maxCam); }

void LevelSelectController::SetCameraY(float y) {
    if (!camera) return;
    const Vector3 p = camera->transform().position();
    camera->transform().setPosition({p.x, ClampCamera(y), p.z});
}

// Must run before the first SetCameraY of a visit, which clamps to these bounds.
void LevelSelectController::ComputeCameraBounds() {
    const engine::Vector2 screen = world().screenSize();
    // The ratio of the screen's shape to 480 x 800: 480 / (800 * 0.6) = 1, while 600 x 800 gives
    // 1.25.
    percentScale = screen.y > 0 ? screen.x / (screen.y * 0.6f) : 1;
    float s = 1;
    if (MapCanvas) {
        // Multiplies the scale the canvas already has, so a second call in the same visit would
        // enlarge the map again.
        MapCanvas->setLocalScale(MapCanvas->localScale() * percentScale);
        s = MapCanvas->localScale().x;
    }
    // With percentScale 1.25 the upper bound is (100 + 33600) * s and the lower one -100 * s +
    // 0.35.
    maxCam = ((percentScale - 1) * 400 + 33600) * s;
    minCam = (percentScale - 1) * -400 * s + 0.35f;
}

// Moves the keyboard's starting point, the shine and the icon together, so they agree on the
// level. A null button leaves all three where they were.
void LevelSelectController::PutIconOn(GameObject* button) {
    if (!button) return;
    if (mapScope) mapScope->firstSelected = button;
    const Vector3 at = button->transform().position();
    if (Shine) Shine->transform().setPosition(at + kShineOffset);
    if (SquirrelIcon) SquirrelIcon->transform().setPosition(at + ICON_OFFSET);
}

void LevelSelectController::Start() {
    GameServices& services = GameServices::Current();
    if (btFreeCoin) {
        btFreeCoin->interactable = services.FreeCoinsAvailable();
        btFreeCoin->gameObject().SetActive(btFreeCoin->interactable);
    }
    ComputeCameraBounds();
    FinishedPositioning = false;
    if (mapLoader) mapLoader->SetLastPos();

    if (NewUnlockedLevel != -1) StartRoutine(MoveSquirrelIcon());

    if (Shine) Shine->SetActive(true);
    // The icon stands on the level last chosen in this run, else on the
    // highest unlocked one.
    const SelectLevel* highest = HighestButton ? HighestButton->GetComponent<SelectLevel>() : nullptr;
    // A LastVisit of 12 wins over a highest level of 40; with LastVisit -1 the result is 40, and
    // with neither it is level 1.
    const int id = LastVisit != -1 ? LastVisit : highest ? highest->ID : 1;
    if (GameObject* at = mapLoader ? mapLoader->GetButtonObject(id, true) : nullptr) {
        PutIconOn(at);
        if (auto* s = at->GetComponent<SelectLevel>()) s->SetIcon(mapLoader->CurrentIcon[0]);
        IconPos = at;
        CurrentID = id;
    }

    // Without an icon the camera starts at the bottom of the map. CamStartPosY is taken after the
    // clamp, so it holds the position really reached.
    SetCameraY(SquirrelIcon ? SquirrelIcon->transform().position().y : minCam);
    FinishedPositioning = true;
    CamStartPosY = CameraY();

    // With a RateCondition of 5 the popup opens at Count 0, 5, 10 and so on. Count 0 qualifies
    // even when the condition is 0.
    if ((Count == 0 || MultipleOf(Count, services.RateCondition())) && services.FreeCoinsAvailable()) {
        AutoShowFreeCoinDone = true;
        ShopHooks::Current().OpenFreeCoinPopup(kFreeCoinOnVisit);
    }
    if (mapLoader) mapLoader->LoadMap(true);
    services.ShowBanner();

    if (AudioClipManager* audio = AudioClipManager::GetInstance(); audio && audio->music) {
        // Music that is already playing this clip is left alone; setting it again would restart
        // the tune on each visit.
        if (audio->music->clip != MenuBGM || !audio->music->isPlaying()) {
            audio->music->clip = MenuBGM;
            audio->music->loop = true;
            audio->Play();
        }
    }
}

// Walks the icon to the new level if a walk is pending, then settles the camera and the run-wide
// state. Without a pending walk there is no wait, and only the settling is done.
engine::Routine LevelSelectController::MoveSquirrelIcon() {
    if (needUpdateMoveSquirrelIcon) {
        // Cleared before the wait, so the same unlock is not walked twice.
        needUpdateMoveSquirrelIcon = false;
        if (auto& walk = MetaEvents::Current().onWalk) walk(NewUnlockedLevel - 1, NewUnlockedLevel);
        if (SquirrelIcon) {
            SquirrelIcon->transform().setPosition(LastButtonPos + ICON_OFFSET);
            // Holds back a queued dialog in Update until the walk is over, while walking_ makes
            // LateUpdate follow the icon.
            FinishedMoveSquirrelIcon = false;
            walking_ = true;
            MovingQueue* mover = SquirrelIcon->GetComponent<MovingQueue>();
            if (!mover) mover = &SquirrelIcon->AddComponent<MovingQueue>();
            mover->moveTo(newButtonPos + ICON_OFFSET, kIconWalkSeconds);
            co_await engine::WaitForSeconds{kIconWalkWait};
            walking_ = false;
            FinishedMoveSquirrelIcon = true;
        }
    }
    SetCameraY(SquirrelIcon ? SquirrelIcon->transform().position().y : CameraY());
    FinishedPositioning = FinishedMoveSquirrelIcon;
    CamStartPosY = CameraY();
    if (FinishedPositioning) {
        // The unlock is used up: -1 keeps the next Start from running this routine again, and
        // LastVisit makes that Start put the icon on the new level.
        NewUnlockedLevel = -1;
        LastVisit = newButtonID;
    }
    if (mapLoader) mapLoader->LoadMap(true);
}

void LevelSelectController::LateUpdate() {
    // The camera keeps the walking icon in view.
    if (walking_ && SquirrelIcon) SetCameraY(SquirrelIcon->transform().position().y);
}

engine::Routine LevelSelectController::PlayFadeIn() {
    if (FadeInScene) FadeInScene->Play("FadeIn");
    co_await engine::WaitForSeconds{kFadeInWait};
    // The catcher lets touches through to the map only now, after the fade has had its time.
    if (auto* catcher = gui ? gui->GetComponent<engine::Image>() : nullptr) catcher->raycastTarget = false;
}

void LevelSelectController::Update() {
    // The flags below stay set while the map is loading and are handled in the first frame after
    // it.
    if (!FinishedSetup) return;
    if (needPlayFadeIn) {
        needPlayFadeIn = false;
        // The map fades in once a visit; a later load (after the icon's
        // walk) happens in plain sight.
        if (!fadedIn_) StartRoutine(PlayFadeIn());
        fadedIn_ = true;
    }
    // The flag is kept while there is no text to write to, so the total is not lost. 45 stars read
    // "45/900".
    if (needUpdateStarCounterDisplay && StarCounterDisplay) {
        needUpdateStarCounterDisplay = false;
        StarCounterDisplay->text = std::to_string(StarCounter) + "/" + std::to_string(kMaxStars);
    }
    if (needShowPlayDialog && FinishedMoveSquirrelIcon) OpenQueuedDialog();
    RefreshCoins();
    if (NeedUpdateTouchInput && !ShopHooks::Current().IsShowing()) UpdateTouchInput();
}

void LevelSelectController::RefreshCoins() {
    const std::string coins = std::to_string(ShopHooks::Current().Coins());
    if (PlayDialogRemailCoinText) PlayDialogRemailCoinText->text = coins;
    if (FreeCoinRemainCoinText) FreeCoinRemainCoinText->text = coins;
}

// Moves the icon to the queued level and fills the dialog before showing it. If the level's button
// can't be found, the icon stays put but the dialog still opens for that level.
void LevelSelectController::OpenQueuedDialog() {
    needShowPlayDialog = false;
    GameObject* button = mapLoader ? mapLoader->GetButtonObject(QueuedLevel, true) : nullptr;
    if (button) {
        if (auto* s = button->GetComponent<SelectLevel>()) s->SetIcon(mapLoader->CurrentIcon[0]);
        // The button the icon leaves gets the other picture. The comparison keeps a dialog for the
        // same level from undoing the picture set just above.
        if (IconPos && IconPos != button)
            if (auto* s = IconPos->GetComponent<SelectLevel>()) s->SetIcon(mapLoader->CurrentIcon[1]);
        IconPos = button;
        PutIconOn(button);
    }
    CurrentID = QueuedLevel;
    if (LevelText) LevelText->text = Localized("Level") + " " + std::to_string(QueuedLevel);
    if (NeedUpdateBoosterItem) ShowBoosterItem();
    RefreshCoins();
    for (std::size_t i = 0; i < HighestStars.size(); ++i)
        if (HighestStars[i]) HighestStars[i]->SetActive(static_cast<int>(i) < QueuedStar);
    GameServices& services = GameServices::Current();
    // Skipped if the popup has already opened since the last game was started, because
    // PlayGameLater is what clears AutoShowFreeCoinDone here.
    if (Count > 0 && MultipleOf(Count, services.RateCondition()) && !AutoShowFreeCoinDone && services.FreeCoinsAvailable()) {
        AutoShowFreeCoinDone = true;
        ShopHooks::Current().OpenFreeCoinPopup(kFreeCoinWithDialog);
    }
    if (PlayButton) PlayButton->interactable = true;
    // Must be cleared for PlayDialogOpen to report the new dialog as open; otherwise Play and the
    // back key would ignore it.
    dialogClosing_ = false;
    if (ConfirmPlayMenu) ConfirmPlayMenu->SetActive(true);
    popups::Open(ConfirmPlayPopup);
    NeedUpdateTouchInput = false;
    if (auto& dialog = MetaEvents::Current().onDialog) {
        std::vector<int> offers;
        for (const BoosterItem* offer : {Item1, Item2})
            if (offer) offers.push_back(static_cast<int>(offer->item));
        dialog(QueuedLevel, QueuedStar, offers);
    }
}

// Clearing the flag keeps these offers until something asks for new ones, such as ClosePlayDialog.
void LevelSelectController::ShowBoosterItem() {
    NeedUpdateBoosterItem = false;
    // Two different boosters of the first four (rainbow, super aim, super
    // swap, dragon egg).
    const int first = engine::Random::Range(0, 4);
    // Drawn again until it differs: 2 and 2, then 0, gives the offers 2 and 0.
    int second = engine::Random::Range(0, 4);
    while (second == first) second = engine::Random::Range(0, 4);
    const auto show = [this](BoosterItem* offer, int which) {
        if (offer)
            offer->Show(static_cast<Item>(which), helps[static_cast<std::size_t>(which)],
                        descs[static_cast<std::size_t>(which)]);
    };
    show(Item1, first);
    show(Item2, second);
}

// False as soon as closing begins, so a second tap during the animation does nothing.
bool LevelSelectController::PlayDialogOpen() const { return popups::IsOpen(ConfirmPlayMenu) && !dialogClosing_; }

void LevelSelectController::ClosePlayDialog() {
    if (!PlayDialogOpen()) return;
    popups::Release();
    NeedUpdateBoosterItem = true;
    dialogClosing_ = true;
    popups::AnimateOut(ConfirmPlayPopup);
    StartRoutine(HideDialogLater(true));
}

// Unlike ClosePlayDialog, this leaves map touches off and keeps the offers.
void LevelSelectController::ShowBuyBoosterPopup(BoosterItem& /*offer*/) {
    if (!PlayDialogOpen()) return;
    dialogClosing_ = true;
    popups::AnimateOut(ConfirmPlayPopup);
    StartRoutine(HideDialogLater(false));
}

engine::Routine LevelSelectController::HideDialogLater(bool backToTouch) {
    co_await engine::WaitForSeconds{popups::kDelay};
    // Holds off the glide left from an earlier drag: UpdateTouchInput glides only while isSwiping
    // is false, and the next press and release sets a new velocity.
    if (backToTouch) isSwiping = true;
    popups::Hide(ConfirmPlayMenu);
    dialogClosing_ = false;
    if (backToTouch) NeedUpdateTouchInput = true;
}

// Only starts the animation; HidePlayDialog has to follow to hide the dialog and clear
// dialogClosing_.
void LevelSelectController::AnimatePlayDialogOut() {
    if (!PlayDialogOpen()) return;
    dialogClosing_ = true;
    popups::AnimateOut(ConfirmPlayPopup);
}

void LevelSelectController::HidePlayDialog() {
    popups::Hide(ConfirmPlayMenu);
    dialogClosing_ = false;
    // The map takes touches again once the shop has gone, unless the shop
    // brings the dialog back.
    NeedUpdateBoosterItem = true;
    NeedUpdateTouchInput = true;
}

// Call it after HidePlayDialog, which asks for new offers; keepOffers then has the last word.
// Touches go off again when Update opens the dialog.
void LevelSelectController::ReopenPlayDialog(bool keepOffers) {
    NeedUpdateBoosterItem = !keepOffers;
    // The dialog that was showing: its level is the queued one, which a
    // next-level dialog may have set without a button being chosen.
    ShowPlayDialog(QueuedLevel);
}

// The item numbers index helps, which has four entries, so an offer must be one of the first four
// boosters.
void LevelSelectController::BuyOffer(BoosterItem* offer) {
    if (!offer || !PlayDialogOpen()) return;
    ShopHooks::Current().BuyBooster(*offer);
    RefreshCoins();
    // Its count shows what the player has now.
    for (BoosterItem* o : {Item1, Item2})
        if (o) o->Show(o->item, helps[static_cast<std::size_t>(o->item)], descs[static_cast<std::size_t>(o->item)]);
}

void LevelSelectController::Item1_ShowBuyBoosterPopup() { BuyOffer(Item1); }

void LevelSelectController::Item2_ShowBuyBoosterPopup() { BuyOffer(Item2); }

void LevelSelectController::PlayGame() {
    if (!PlayDialogOpen() || (PlayButton && !PlayButton->interactable)) return;
    NeedUpdateTouchInput = false;
    popups::Release();
    // The disabled button makes a second tap return early, so only one departure is started.
    if (PlayButton) PlayButton->interactable = false;
    StartRoutine(PlayGameLater());
}

// Leaves 0.3 seconds for the tap and 0.2 for the fade. The mode and level are set before the
// transition scene is requested, ready for the game scene to read.
engine::Routine LevelSelectController::PlayGameLater() {
    co_await engine::WaitForSeconds{kPlayTapDelay};
    if (FadeInScene) FadeInScene->Play("FadeOut");
    co_await engine::WaitForSeconds{kPlayFadeDelay};
    GlobalData::gameMode = GlobalData::PUZZLE_MODE;
    GlobalData::SetCurrentLevel(QueuedLevel);
    AutoShowFreeCoinDone = false;
    LoadingSceneController::AsyncLoadScene(std::string(SceneNames::kGame), true);
}

void LevelSelectController::BackToHomeScene() {
    popups::Tap();
    sceneobjects::PlayAnimation(BackButton, "ButtonEffect100");
    StartRoutine(HomeLater());
}

engine::Routine LevelSelectController::HomeLater() {
    co_await engine::WaitForSeconds{kBackDelay};
    popups::Tap();
    world().scenes().LoadScene(std::string(SceneNames::kHome));
}
