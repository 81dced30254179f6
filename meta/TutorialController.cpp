/*
 * Shows a level's hints, gives the boosters that go with them and takes each hint down when its
 * wait ends. ShowTutorial raises the wait flag for the dismiss method and shows the text; after a
 * short lock, LockGamePlay calls HideTutorial, which starts the wait routines and Hide. The game
 * ends a wait by lowering its flag or count, the first wait to finish sets waitDone, and Hide then
 * clears the screen. Each shown hint gets a new number in hint_, so routines left from an older
 * one do nothing.
 */
#include "meta/TutorialController.h"

#include <algorithm>
#include <utility>

#include "board/BubbleCatalogue.h"
#include "board/BubblePrefabManager.h"
#include "board/Configurations.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PreferenceStore.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "meta/BoosterManager.h"
#include "meta/ShopStore.h"
#include "play/Bottle.h"
#include "play/GameplayController.h"
#include "play/SceneObjects.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The four boosters a tutorial can give: its `sui`, the count's key, the
// once-ever flag, the bar's item number.
struct Gift {
    const char* sui;
    const char* key;
    const char* promotion;
    Configurations::BoosterItem item;
};
constexpr Gift kGifts[] = {
    {"RainbowBubble", "rainbow", "Promo_Rainbow", Configurations::BoosterItem::RAINBOW},
    {"PrecisionReticle", "superaim", "Promo_SuperAim", Configurations::BoosterItem::SUPERAIM},
    {"BubbleQueue", "superswap", "Promo_SuperSwap", Configurations::BoosterItem::SUPERSWAP},
    {"DragonBubble", "dragonegg", "Promo_DragonEgg", Configurations::BoosterItem::DRAGONEGG},
};

// How far the arrow's centre stands from what it points at, past the
// thing's own half size.
constexpr float kArrowGap = 0.35f;
// Arrows placed from the list stand this far below their given point.
constexpr float kListArrowDrop = 0.4f;
// A booster button's arrow stands this far above the button.
constexpr float kButtonArrowRise = 0.5f;
// The board's dimming while aiming is refused, and how fast it comes and goes.
constexpr float kDimAlpha = 0.6f;
// Counted in full fades per second: 3.0 * 0.6 moves the alpha by 1.8 a second, so a whole fade
// takes a third of a second.
constexpr float kDimPerSecond = 3.0f;
// The box grows in from this scale over this time, overshooting a little.
constexpr float kAppearFrom = 0.6f;
constexpr float kAppearSeconds = 0.25f;

// An exact test is enough: arrowPos is reset to Vector3::zero(), which stands for "no button to
// point at".
bool IsZero(Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// Half the size of an object in world units along a direction, when it has
// a rectangle; a guess for a world object.
float HalfExtent(const GameObject& o, int direction) {
    // The rectangle's size is in its own units, so the world scale converts it: a height of 48 at
    // scale 0.01 gives half a size of 0.24.
    const auto* rect = o.GetComponent<engine::RectTransform>();
    if (!rect) return 0.3f;
    const Vector3 scale = o.transform().lossyScale();
    const bool vertical = direction == TutorialController::up || direction == TutorialController::down;
    return vertical ? rect->sizeDelta().y * scale.y / 2 : rect->sizeDelta().x * scale.x / 2;
}

}  // namespace

void TutorialController::Awake() {
    instance = this;
    if (cat) cat->SetActive(false);
}

void TutorialController::Start() {
    GlobalData::LoadTutorial();
    // A list set from outside (a test) stays.
    if (list.empty()) list = GlobalData::lstTutorial;
}

void TutorialController::OnDestroy() {
    // Another controller may have taken over instance before this one goes, and its pointer must
    // stay.
    if (instance == this) instance = nullptr;
}

void TutorialController::Update() {
    const float dt = world().time().deltaTime;
    // A hint outlives nothing of the level: the end menus come clean.
    if (_gamePlayController && _gamePlayController->gameEnded && (IsWaiting() || !shownKey_.empty())) HideNow();
    // Seconds of refused aiming without a break; one frame of free aiming starts the count again.
    // TapWhileAimRefused and HoldsPause measure their patience by it.
    heldFor_ = RefusesAim() ? heldFor_ + dt : 0;
    // The board darkens only when a hint is on show to explain the refusal; a wait without one
    // leaves it bright.
    const float target = RefusesAim() && !shownKey_.empty() ? kDimAlpha : 0;
    // The clamps stop each step at the target: with frames of 0.1 seconds the level goes 0.18,
    // 0.36, 0.54, 0.6. On the way down it lands on exactly 0, which is what switches the dimmer
    // off below.
    if (dimLevel_ < target) dimLevel_ = std::min(target, dimLevel_ + kDimPerSecond * kDimAlpha * dt);
    if (dimLevel_ > target) dimLevel_ = std::max(target, dimLevel_ - kDimPerSecond * kDimAlpha * dt);
    SetDimmed(dimLevel_ > 0);
}

void TutorialController::SetDimmed(bool on) {
    if (!dim) return;
    dim->SetActive(on);
    if (auto* image = dim->GetComponent<engine::Image>()) image->color.a = dimLevel_;
}

// Degrees about z, anticlockwise from an arrow that points up at 0.
float TutorialController::ArrowAngle(int direction) {
    switch (direction) {
        case up: return 0;
        case down: return 180;
        case left: return 90;
        case right: return 270;
        default: return -1;
    }
}

bool TutorialController::IsWaiting() const {
    return isWaitingTime || isWaitingClick || isWaitingSwap || isWaitingCoin || FillLantern > 0;
}

bool TutorialController::LocksGamePlay() const { return world().time().time < lockedUntil_; }

// Uses up one tap: true for the tap that ends the wait, false afterwards so that later taps reach
// the game. A tap during the lock counts too, since WaitToClick finds the flag already lowered
// when it starts.
bool TutorialController::TakeTap() {
    if (!isWaitingClick) return false;
    isWaitingClick = false;
    return true;
}

// Lets a stuck player go on: once aiming has been refused for kGiveInSeconds, a tap drops the
// swap, coin and lantern waits. Their routines see this and close the hint in the usual way.
void TutorialController::TapWhileAimRefused() {
    if (heldFor_ < kGiveInSeconds) return;
    isWaitingSwap = false;
    isWaitingCoin = false;
    FillLantern = 0;
}

// Besides answering, this can end the waits: after kGiveInSeconds, with no time or click wait
// left, it gives them up and lets the pause through.
bool TutorialController::HoldsPause() {
    if (!IsWaiting()) return false;
    if (RefusesAim() && heldFor_ >= kGiveInSeconds && !isWaitingTime && !isWaitingClick) {
        TapWhileAimRefused();
        return false;
    }
    return true;
}

// The key is taken by value because callers pass shownKey_ itself, which is overwritten before the
// hook runs; a reference would hand the hook an empty key.
void TutorialController::Announce(std::string key, const std::string& text, bool shown) {
    // Reports the old hint as gone before a different one appears, so listeners never have two
    // open. The inner call has shown false and so goes no deeper.
    if (shown && !shownKey_.empty() && shownKey_ != key) Announce(shownKey_, "", false);
    shownKey_ = shown ? key : "";
    if (auto& hook = GameEvents::Current().onTutorial) hook(key, text, shown);
}

// --- showing ---

void TutorialController::ShowTutorial(int level, int value) {
    if (!tutorialsEnabled) return;
    isWaitingCoin = false;
    isWaitingClick = false;
    isWaitingSwap = false;
    FillLantern = 0;
    // Several items can match one level and moment. Each is handled in turn, and a later text
    // replaces the earlier one.
    for (const TutorialItem& t : list) {
        if (!t.IsFor(level) || t.tutorialAppear != value) continue;
        // Kept because LockGamePlay and HideNow need the item after this loop has ended.
        ItemShowing = t;
        // Must come before ShowText: it records the booster button's position, which
        // CreateTutorialArrow uses for the first arrow.
        Give(t.sui);
        switch (t.dismissMethod) {
            case afterFiveSecond:
                isWaitingTime = true;
                // The pause button stays off until Hide turns it on again. Click waits leave it
                // usable.
                sceneobjects::SetInteractable(PauseButton, false);
                break;
            case afterClick:
            case eitherFiveSecondOrClick: isWaitingClick = true; break;
            case swapClick:
                isWaitingSwap = true;
                sceneobjects::SetInteractable(PauseButton, false);
                break;
            case laternToFill:
                setFillLantern(t);
                sceneobjects::SetInteractable(PauseButton, false);
                break;
            case buySomething:
                isWaitingCoin = true;
                sceneobjects::SetInteractable(PauseButton, false);
                break;
            default: break;
        }
        // A negative card means plain text in helpContent; otherwise it is the picture's index in
        // TutorialIcon.
        const int card = t.useArtPrefab.empty() ? -1 : BubblePrefabManager::GetIndexOf(t.useArtPrefab);
        if (card < 0 && value == LANTERN_FILL) {
            // Lanterns filled for the hint that follows; nothing to read.
            if (_gamePlayController) {
                // A lantern is filled by the colour of its bubbles.
                using C = BubbleCatalogue;
                if (t.fillHorz) _gamePlayController->UpdateBottleStatus(C::BLUE, true);
                if (t.fillBomb) _gamePlayController->UpdateBottleStatus(C::RED, true);
                if (t.fillFirework) _gamePlayController->UpdateBottleStatus(C::YELLOW, true);
                if (t.fillSnake) _gamePlayController->UpdateBottleStatus(C::GREEN, true);
            }
            // No new hint was shown, so the lock carries the present number.
            StartRoutine(LockGamePlay(hint_));
            continue;
        }
        ShowText(t, card);
        if (value == LANTERN_IS_FULL) {
            Bottle::isShowed = true;
            Bottle::lastLevel = GlobalData::GetCurrentLevel();
        }
        StartRoutine(LockGamePlay(hint_));
    }
}

void TutorialController::ShowText(const TutorialItem& t, int card) {
    const std::string text = BubblePrefabManager::GetTutorialText(t.text).value_or("");
    // A later hint takes the place of the one before, and of its waits.
    StopWaits();
    // Stops what StopWaits cannot reach: LockGamePlay is not in waits_, so it compares numbers
    // when its time is up.
    ++hint_;
    // The Hide that would have cleared these arrows may just have been stopped, so they are
    // removed here.
    for (GameObject* a : extraArrows_) world().Destroy(a);
    extraArrows_.clear();
    if (card < 0) {
        if (tutorial) tutorial->SetActive(false);
        if (cat) cat->SetActive(false);
        if (txt) txt->text = text;
        if (helpContent) {
            const Vector3 at = helpContent->transform().position();
            helpContent->transform().setPosition({t.xloc, t.yloc, at.z});
            helpContent->SetActive(true);
            StartRoutine(Appear(helpContent));
        }
    } else {
        if (helpContent) helpContent->SetActive(false);
        // An index past the end of TutorialIcon leaves the sprite unchanged.
        if (tutorialSprite && card < static_cast<int>(TutorialIcon.size()))
            tutorialSprite->sprite = TutorialIcon[static_cast<std::size_t>(card)];
        if (tutorialText) tutorialText->text = text;
        if (tutorial) {
            tutorial->SetActive(true);
            StartRoutine(Appear(tutorial));
        }
        StartRoutine(ShowCat());
    }
    CreateTutorialArrow(t);
    // True from here until HideTutorial or HideNow takes over, which keeps the hiding from being
    // started twice.
    isShowingHelp = true;
    Announce(t.text, text, true);
}

engine::Routine TutorialController::Appear(GameObject* box) {
    // Grows in with a small overshoot; the text is readable at once.
    for (float s = 0; s < kAppearSeconds; s += world().time().deltaTime) {
        const float k = s / kAppearSeconds;
        // The bump is 1 at both ends and 1.12 halfway, where the scale is 0.8 * 1.12 = 0.896; only
        // near the end does it pass 1.
        const float back = 1.0f + 0.12f * 4.0f * k * (1.0f - k);
        const float scale = (kAppearFrom + (1.0f - kAppearFrom) * k) * back;
        box->transform().setLocalScale({scale, scale, 1});
        co_await engine::NextFrame{};
    }
    // The loop stops before k reaches 1, so the final size is set exactly here.
    box->transform().setLocalScale({1, 1, 1});
}

engine::Routine TutorialController::ShowCat() {
    co_await engine::WaitForSeconds{kCatDelay};
    // The flag falls as soon as the waits start, so a cat due later than that stays hidden.
    if (cat && isShowingHelp) cat->SetActive(true);
}

// Adds one for each lantern kind the item names, so bomb and snake give 2, and WaitToFillLantern
// ends at 0. ShowTutorial resets the count first, as this only adds.
void TutorialController::setFillLantern(const TutorialItem& t) {
    for (bool fills : {t.fillBomb, t.fillFirework, t.fillHorz, t.fillSnake})
        if (fills) ++FillLantern;
}

// A name outside kGifts gives nothing. Without a bar the gift is still stored, but no button is
// refreshed or pointed at.
void TutorialController::Give(const std::string& sui) {
    for (const Gift& g : kGifts) {
        if (sui != g.sui) continue;
        GameObject* button = booster ? booster->ButtonOf(g.item) : nullptr;
        SetBoosterProperties(button, g.key, g.promotion, static_cast<int>(g.item));
    }
}

void TutorialController::SetBoosterProperties(GameObject* button, const std::string& keyitem,
                                              const std::string& promotion, int itemNumber) {
    const int count = shopstore::Count(keyitem);
    // Set before the flag is checked, so the arrow finds the button even when the gift was given
    // earlier.
    if (button) arrowPos = button->transform().position();
    if (shopstore::Flag(promotion) != 0) return;
    // The flag and the count go to the store in one save: a crash between
    // them must neither lose the gift nor give it twice.
    engine::PreferenceStore::SetInt(promotion, 1);
    // Written straight to the store because shopstore's SetFlag and SetCount each save on their
    // own, which would split the pair.
    engine::PreferenceStore::SetInt(keyitem, count + 1);
    engine::PreferenceStore::Save();
    if (booster && button) booster->UpdateBoosterItem(button, itemNumber);
}

void TutorialController::CreateTutorialArrow(const TutorialItem& t) {
    if (!arrow) return;
    arrow->SetActive(false);
    bool first = true;
    for (const TutorialArrowItem& a : t.tutorialArrows) {
        const float z = arrow->transform().position().z;
        Vector3 at{a.xloc, a.yloc - kListArrowDrop, z};
        GameObject* target = findAnchor ? findAnchor(a.hudAnchor, a.hudSUIButtonOverride) : nullptr;
        // A booster button recorded by SetBoosterProperties goes before both the anchor and the
        // listed point. It serves one arrow and is then cleared, so the next arrows use their own
        // targets.
        if (!IsZero(arrowPos)) {
            at = arrowPos + Vector3{0, kButtonArrowRise, 0};
            at.z = z;
            arrowPos = Vector3::zero();
        } else if (target) {
            // Point at the thing where the screen has it now.
            const Vector3 p = target->transform().position();
            // The arrow stands on the side opposite to where it points: an up arrow goes below its
            // target. With a half size of 0.24 the centres are 0.24 + 0.35 = 0.59 apart.
            const float d = HalfExtent(*target, a.direction) + kArrowGap;
            switch (a.direction) {
                case up: at = {p.x, p.y - d, z}; break;
                case down: at = {p.x, p.y + d, z}; break;
                case left: at = {p.x + d, p.y, z}; break;
                case right: at = {p.x - d, p.y, z}; break;
                default: break;
            }
        }
        const Vector3 rotation{0, 0, ArrowAngle(a.direction)};
        // The scene's own arrow serves the first entry; further entries get copies, kept in
        // extraArrows_ so that they can be destroyed.
        if (first) {
            arrow->transform().setPosition(at);
            arrow->transform().setEulerAngles(rotation);
            arrow->SetActive(true);
        } else {
            GameObject* copy = world().Instantiate(*arrow, at, rotation, arrow->transform().parent());
            copy->transform().setLocalScale({1, 1, 1});
            extraArrows_.push_back(copy);
        }
        first = false;
    }
}

engine::Routine TutorialController::LockGamePlay(int hint) {
    // Its own state, by the clock: the shot flag belongs to the shot in
    // flight, and a lock cut short by anything still runs out.
    lockedUntil_ = std::max(lockedUntil_, world().time().time + kLockSeconds);
    co_await engine::WaitForSeconds{kLockSeconds};
    // A different number means that a newer hint came during the lock, and that hint's own lock
    // will dismiss it.
    if (isShowingHelp && hint == hint_) HideTutorial(ItemShowing);
}

void TutorialController::StopWaits() {
    for (engine::RoutineHandle h : waits_) StopRoutine(h);
    waits_.clear();
}

// --- dismissing ---

void TutorialController::HideTutorial(const TutorialItem& t) {
    // Cleared before any wait starts, since a wait whose flag is already lowered has nothing left
    // to wait for and its result must not be wiped.
    waitDone = 0;
    isShowingHelp = false;
    StopWaits();
    // Every routine started here is kept in waits_, so that a later hint can stop them all.
    const auto wait = [this](engine::Routine r) { waits_.push_back(StartRoutine(std::move(r))); };
    switch (t.dismissMethod) {
        case afterFiveSecond: wait(WaitToFinishTime()); break;
        case afterClick: wait(WaitToClick()); break;
        case eitherFiveSecondOrClick:
            wait(WaitToFinishTime());
            wait(WaitToClick());
            break;
        case swapClick: wait(WaitToSwap()); break;
        case laternToFill: wait(WaitToFillLantern()); break;
        case buySomething: wait(WaitToCoinTutorial()); break;
        default: break;
    }
    // Hide runs next to the waits and sleeps until one of them sets waitDone. With a dismiss
    // method that has no wait, only HideNow or a new hint ends it.
    wait(Hide(t, hint_));
}

engine::Routine TutorialController::WaitToFinishTime() {
    co_await engine::WaitForSeconds{kShowSeconds};
    // Only the first wait to finish leaves its number: 1 time, 2 click, 3 swap, 4 lanterns, 5
    // coins, and 6 from HideNow. Hide tests only for nonzero.
    if (waitDone == 0) waitDone = 1;
    isWaitingTime = false;
}

engine::Routine TutorialController::WaitToClick() {
    co_await engine::WaitUntil{[this] { return !isWaitingClick; }};
    if (waitDone == 0) waitDone = 2;
}

engine::Routine TutorialController::WaitToSwap() {
    co_await engine::WaitUntil{[this] { return !isWaitingSwap; }};
    if (waitDone == 0) waitDone = 3;
}

engine::Routine TutorialController::WaitToFillLantern() {
    co_await engine::WaitUntil{[this] { return FillLantern <= 0; }};
    if (waitDone == 0) waitDone = 4;
}

engine::Routine TutorialController::WaitToCoinTutorial() {
    co_await engine::WaitUntil{[this] { return !isWaitingCoin; }};
    if (waitDone == 0) waitDone = 5;
}

// The item is taken by value because this routine outlives the call, and ItemShowing may be
// overwritten meanwhile.
engine::Routine TutorialController::Hide(TutorialItem t, int hint) {
    co_await engine::WaitUntil{[this] { return waitDone != 0; }};
    if (hint != hint_) co_return;
    if (!t.useArtPrefab.empty() && tutorial) {
        sceneobjects::PlayAnimation(tutorial, "CanvasScaleDown");
        if (cat) cat->SetActive(false);
        co_await engine::WaitForSeconds{kCardHideSeconds};
        // Checked again after the animation, as a newer hint may be using the same panel by then
        // and must not be switched off.
        if (hint != hint_) co_return;
        if (arrow) arrow->SetActive(false);
        tutorial->SetActive(false);
    } else {
        for (GameObject* a : extraArrows_) world().Destroy(a);
        extraArrows_.clear();
        if (helpContent) helpContent->SetActive(false);
        if (arrow) arrow->SetActive(false);
    }
    if (!shownKey_.empty()) Announce(shownKey_, "", false);
    // When time ran out first, the click wait is still up and would swallow the player's next tap
    // in TakeTap.
    isWaitingClick = false;
    sceneobjects::SetInteractable(PauseButton, true);
    // The other wait of "either" ends with it. Only this hint's routines:
    // a lock still running must run out.
    for (engine::RoutineHandle h : waits_)
        if (IsRoutineRunning(h)) StopRoutine(h);
    waits_.clear();
}

void TutorialController::HideNow() {
    isWaitingTime = isWaitingClick = isWaitingSwap = isWaitingCoin = false;
    FillLantern = 0;
    // If the waits are already running, this wakes their Hide. It is nonzero from here on in any
    // case, so a Hide started below goes ahead without waiting.
    if (waitDone == 0) waitDone = 6;
    if (isShowingHelp) {
        // Still in its first moments: no wait was started to end.
        isShowingHelp = false;
        // The lock still running finds isShowingHelp lowered and does not hide a second time.
        waits_.push_back(StartRoutine(Hide(ItemShowing, hint_)));
    }
}
