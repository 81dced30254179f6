// The shop's popups and the order they open and close in: the store, the
// not-enough-coins warning, the buy-coins and the free-coins popups, and the
// steps they share. Where a chain began is kept in IndexPopup (warning,
// coin popups) and popupidx (free coins), and read when it closes.
#include <algorithm>
#include <string>

#include "board/CoinManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "meta/CartController.h"
#include "meta/ShopEvents.h"
#include "meta/ShopServices.h"
#include "play/GameplayController.h"
#include "play/SceneObjects.h"

using State = Configurations::State;

namespace {
constexpr float kDelay = CoinManager::POPUP_DELAY_TIME;
// The game scene's store closes a little quicker than its animation.
constexpr float kGameStoreClose = 0.5f;
}  // namespace

// --- the shared steps ---

bool CartController::IsOpen(const engine::GameObject* popup) const {
    // A popup left active under a hidden shop does not count as open, because the test looks at
    // the whole hierarchy. One that is animating out does not count either, so a second press on
    // its close button returns early instead of restarting the close.
    return popup && popup->activeInHierarchy() && !closing_.count(popup);
}

bool CartController::isActiveShop() const { return shop && shop->activeSelf(); }

engine::GameObject* CartController::TopPopup() const {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
        if (IsOpen(*it)) return *it;
    return nullptr;
}

// Also serves a popup that is already up: its closing mark goes, its show animation plays again
// and it moves to the end of shown_, which keeps one entry per popup. Listeners hear of it only
// when it was inactive before.
void CartController::Show(engine::GameObject* popup) {
    if (!popup) return;
    closing_.erase(popup);
    const bool was = popup->activeSelf();
    popup->SetActive(true);
    sceneobjects::PlayAnimation(popup, CoinManager::POPUP_SHOW_ANIMATION);
    if (popup == _10ExtraPopup || popup == BuyBoosterPopup) armed_.insert(popup);
    shown_.erase(std::remove(shown_.begin(), shown_.end(), popup), shown_.end());
    shown_.push_back(popup);
    if (!was)
        if (auto& onPopup = ShopEvents::Current().onPopup) onPopup(popup->name(), true);
}

// Only starts the exit: the popup stays active and in shown_ until Hide is called, so the caller
// has to schedule that. The closing_ mark makes IsOpen false from this moment, so a caller that
// needs the answer must test IsOpen first. Null and inactive popups are ignored.
void CartController::AnimateOut(engine::GameObject* popup) {
    if (!popup || !popup->activeSelf()) return;
    closing_.insert(popup);
    sceneobjects::PlayAnimation(popup, CoinManager::POPUP_HIDE_ANIMATION);
}

// Drops the popup from the three records before looking at whether it is active, so no stale mark
// survives on one that was switched off elsewhere. The listener is told only when the popup really
// was active.
void CartController::Hide(engine::GameObject* popup) {
    if (!popup) return;
    closing_.erase(popup);
    armed_.erase(popup);
    shown_.erase(std::remove(shown_.begin(), shown_.end(), popup), shown_.end());
    if (!popup->activeSelf()) return;
    popup->SetActive(false);
    if (auto& onPopup = ShopEvents::Current().onPopup) onPopup(popup->name(), false);
}

void CartController::ShowShop() {
    FollowCamera();
    if (shop) shop->SetActive(true);
}

void CartController::HideShop() {
    // Nothing stays up inside a hidden shop to show again with the next popup.
    for (engine::GameObject* p : {StorePopup, GetFreeCoinPopup, NotEnoughPopup, _10ExtraPopup, ConfirmPopup,
                                  BuyBoosterPopup, BuyCoinPopup})
        Hide(p);
    if (pn) pn->SetActive(false);
    if (shop) shop->SetActive(false);
}

// Copies only the camera's height to the shop, which keeps its own x and z.
void CartController::FollowCamera() {
    if (!shop) return;
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    for (const engine::Transform* t = &shop->transform(); t; t = t->parent())
        if (t == &cam->transform()) return;  // it moves with the camera already
    const engine::Vector3 p = shop->transform().position();
    shop->transform().setPosition({p.x, cam->transform().position().y, p.z});
}

void CartController::SetHomeState(State state) const {
    if (SceneIndex() == kHomeScene && link.setHomeState) link.setHomeState(state);
}

// Uses the single pending slot, so it drops whatever was still waiting there. Outside the home
// scene it returns first and leaves the slot untouched.
void CartController::HomeStateAfterDelay(State state) {
    if (SceneIndex() != kHomeScene) return;
    waitToDo(kDelay, [this, state] { SetHomeState(state); });
}

void CartController::waitToDo(float delayTime, std::function<void()> next) {
    // One slot holds the next step of a popup flow. A new step replaces the one still waiting,
    // whose closure then does not run, so work that must happen together belongs in one closure.
    if (pending_) StopRoutine(pending_);
    pending_ = StartRoutine(Delayed(delayTime, std::move(next)));
}

engine::Routine CartController::Delayed(float delay, std::function<void()> next) {
    co_await engine::WaitForSeconds{delay};
    if (next) next();
}

// Runs outside pending_, so a later waitToDo neither cancels it nor is cancelled by it.
engine::Routine CartController::HideAfter(engine::GameObject* popup, float delay) {
    co_await engine::WaitForSeconds{delay};
    Hide(popup);
}

bool CartController::CloseOpenPopup() {
    if (!isActiveShop()) return false;
    engine::GameObject* top = TopPopup();
    if (top == StorePopup) {
        if (SceneIndex() == kGameScene) ClosePopup();
        else CloseStorePopup();
    } else if (top == NotEnoughPopup) {
        CloseWarning();
    } else if (top == GetFreeCoinPopup) {
        CloseFreeCoinPopup();
    } else if (top == BuyCoinPopup) {
        CloseBuyCoinsPopup();
    } else if (top == _10ExtraPopup) {
        CloseAddExtraBubble();
    } else if (top == ConfirmPopup) {
        CloseConfirmPopup();
    } else if (top == BuyBoosterPopup) {
        CloseBuyBoosterPopup(false);
    }
    // A popup on its way out still takes the key: nothing behind it reacts.
    return true;
}

// --- store ---

void CartController::OpenStorePopup() {
    if (IsOpen(StorePopup)) return;
    // The store is not for sale while a level is ending.
    if (SceneIndex() == kGameScene)
        if (const GameplayController* level = GameplayController::Instance; level && level->gameEnded) return;
    // At home the state is DELAY while the store animates in and becomes SHOPPING after kDelay.
    // The last call of this method schedules that, and at home it also cancels a close still
    // waiting to hide the shop.
    SetHomeState(State::DELAY);
    IndexPopup = PopupIndex::StorePopup;
    ShowShop();
    Show(StorePopup);
    Hide(GetFreeCoinPopup);
    SetTextItem();
    SetEnableButton();
    ShopServices::Current().LogScreen("Shop Screen");
    HomeStateAfterDelay(State::SHOPPING);
}

void CartController::CloseStorePopup() {
    if (!IsOpen(StorePopup)) return;
    AnimateOut(StorePopup);
    waitToDo(kDelay, [this] {
        HideShop();
        SetHomeState(State::NOTHING);
    });
}

void CartController::ClosePopup() {
    if (!IsOpen(StorePopup)) return;
    AnimateOut(StorePopup);
    waitToDo(kGameStoreClose, [this] { HideShop(); });
}

// --- not-enough-coins warning ---

void CartController::Warning() {
    ShowShop();
    SetEnableButton();
    const int scene = SceneIndex();
    // IndexPopup is not set at home, because CloseWarning always returns to the store there.
    if (scene == kHomeScene) {
        SetHomeState(State::DELAY);
        AnimateOut(StorePopup);
        waitToDo(kDelay, [this] {
            Hide(StorePopup);
            Show(NotEnoughPopup);
            HomeStateAfterDelay(State::WARNING);
        });
        return;
    }
    if (scene == kMapScene) {
        // Has to be read before AnimateOut, which makes IsOpen(StorePopup) false. CloseWarning
        // uses the choice stored here to go back to the store or to the play dialog.
        const bool fromStore = IsOpen(StorePopup);
        IndexPopup = fromStore ? PopupIndex::StartFromStorePopupInLevelSelect : PopupIndex::StartFromLevelSelect;
        if (fromStore) AnimateOut(StorePopup);
        else if (IsOpen(BuyBoosterPopup)) AnimateOut(BuyBoosterPopup);
        else if (link.animatePlayDialogOut) link.animatePlayDialogOut();
        waitToDo(kDelay, [this] {
            Hide(StorePopup);
            Hide(BuyBoosterPopup);
            if (link.playDialogOpen && link.playDialogOpen() && link.hidePlayDialog) link.hidePlayDialog();
            Show(NotEnoughPopup);
        });
        return;
    }
    // Stays null when none of the three is open. IndexPopup then keeps its earlier value, and
    // AnimateOut and Hide accept null, so the warning still comes after the delay.
    engine::GameObject* from = nullptr;
    if (IsOpen(StorePopup)) {
        IndexPopup = PopupIndex::StorePopup;
        from = StorePopup;
    } else if (IsOpen(_10ExtraPopup)) {
        IndexPopup = PopupIndex::ExtraPopup;
        from = _10ExtraPopup;
    } else if (IsOpen(BuyBoosterPopup)) {
        IndexPopup = PopupIndex::BuyBooster;
        from = BuyBoosterPopup;
    }
    AnimateOut(from);
    waitToDo(kDelay, [this, from] {
        Hide(from);
        Show(NotEnoughPopup);
    });
}

void CartController::CloseWarning() {
    if (!IsOpen(NotEnoughPopup)) return;
    AnimateOut(NotEnoughPopup);
    waitToDo(kDelay, [this] {
        Hide(NotEnoughPopup);
        // The way back depends on the scene first. In the map, IndexPopup chooses between store
        // and play dialog; in the game, an unanswered extra-shots offer comes first, even when
        // IndexPopup names another popup.
        const int scene = SceneIndex();
        if (scene == kHomeScene) {
            Show(StorePopup);
            HomeStateAfterDelay(State::SHOPPING);
        } else if (scene == kMapScene) {
            if (IndexPopup == PopupIndex::StartFromStorePopupInLevelSelect) {
                Show(StorePopup);
            } else {
                HideShop();
                if (link.reopenPlayDialog) link.reopenPlayDialog(true);
            }
        } else if (IndexPopup == PopupIndex::ExtraPopup || ExtraOfferPending()) {
            BackToExtraOffer();
        } else if (IndexPopup == PopupIndex::BuyBooster) {
            HideShop();
        } else {
            Show(StorePopup);
        }
    });
}

// --- buy coins ---

void CartController::OpenBuyCoinsPopup(int popupIndex) {
    ShowShop();
    ShopServices::Current().LogScreen("Get Coins Screen");
    SetEnableButton();
    // 1 means the warning and 2 the store; another value has nothing to animate away, so the popup
    // opens at once instead of after kDelay.
    engine::GameObject* from = popupIndex == 2 ? StorePopup : popupIndex == 1 ? NotEnoughPopup : nullptr;
    const auto open = [this] {
        // Overwrites where the chain began. A pending extra-shots offer survives this because
        // extraOfferPending_ keeps it separately, and CloseBuyCoinsPopup checks that flag.
        IndexPopup = PopupIndex::BuyCoins;
        Show(BuyCoinPopup);
        SetHomeState(State::BUYCOINS);
    };
    if (!from) {
        open();
        return;
    }
    SetHomeState(State::DELAY);
    AnimateOut(from);
    waitToDo(kDelay, [this, from, open] {
        Hide(from);
        open();
    });
}

void CartController::CloseBuyCoinsPopup() {
    if (!IsOpen(BuyCoinPopup)) return;
    AnimateOut(BuyCoinPopup);
    waitToDo(kDelay, [this] {
        Hide(BuyCoinPopup);
        if (SceneIndex() == kMapScene) {
            HideShop();
        } else if (SceneIndex() == kGameScene && ExtraOfferPending()) {
            BackToExtraOffer();
        } else {
            Show(StorePopup);
            HomeStateAfterDelay(State::SHOPPING);
        }
    });
}

// --- free coins ---

void CartController::ShowFreeCoinPopup(int indx) {
    ShowShop();
    Hide(StorePopup);
    OpenFreeCoinPopup(indx);
}

void CartController::OpenFreeCoinPopup(int popupindex) {
    SetEnableButton();
    ShowShop();
    popupidx = popupindex;
    ShopServices::Current().LogScreen("Get Free Coins Screen");
    const bool home = SceneIndex() == kHomeScene;
    if (home) SetHomeState(State::DELAY);

    // What the free coins take the place of, animated out first.
    std::vector<engine::GameObject*> leaving;
    // At home index 2 covers two possible starting popups, and AnimateOut skips the inactive one.
    // With 0, 3 or 4 the list stays empty and the popup opens at once.
    if (popupindex == 2) leaving = home ? std::vector{StorePopup, NotEnoughPopup} : std::vector{BuyCoinPopup};
    else if (popupindex == 1) leaving = {NotEnoughPopup};
    for (engine::GameObject* p : leaving) AnimateOut(p);

    const auto open = [this, home, popupindex, leaving] {
        for (engine::GameObject* p : leaving) Hide(p);
        // The buy-coins popup is not in the home list, so it starts leaving only now. Its hiding
        // needs a routine of its own, since HomeStateAfterDelay takes the pending slot just below.
        // The free coins thus show at kDelay and the buy-coins popup is hidden at twice kDelay.
        if (home && popupindex == 2 && IsOpen(BuyCoinPopup)) {
            AnimateOut(BuyCoinPopup);
            StartRoutine(HideAfter(BuyCoinPopup, kDelay));
        }
        Show(GetFreeCoinPopup);
        HomeStateAfterDelay(State::GETFREECOIN);
    };
    if (popupindex == 1 || popupindex == 2) waitToDo(kDelay, open);
    else open();
}

void CartController::CloseFreeCoinPopup() {
    if (!IsOpen(GetFreeCoinPopup)) return;
    const bool home = SceneIndex() == kHomeScene;
    if (home) SetHomeState(State::DELAY);
    AnimateOut(GetFreeCoinPopup);
    waitToDo(kDelay, [this, home] {
        if (home) {
            // Index 1 or 2 leads back to the buy-coins popup; 3 and above ends the visit and
            // resets the home state.
            if (popupidx > 2) {
                SetHomeState(State::NOTHING);
                HideShop();
            } else {
                Hide(GetFreeCoinPopup);
                Show(BuyCoinPopup);
                HomeStateAfterDelay(State::SHOPPING);
            }
            return;
        }
        Hide(GetFreeCoinPopup);
        // Index 3 just closes the shop, 4 also brings the play dialog back. Lower values go on to
        // the switch, where IndexPopup decides.
        if (popupidx >= 3) {
            HideShop();
            if (popupidx == 4 && link.reopenPlayDialog) link.reopenPlayDialog(true);
            return;
        }
        switch (IndexPopup) {
            case PopupIndex::StorePopup:
            case PopupIndex::BuyCoins: Show(BuyCoinPopup); break;
            case PopupIndex::ExtraPopup: BackToExtraOffer(); break;
            case PopupIndex::StartFromLevelSelect:
                HideShop();
                if (link.reopenPlayDialog) link.reopenPlayDialog(true);
                break;
            default: HideShop(); break;
        }
    });
}

// Closes at once, without animation. The pending step is cancelled first, otherwise it could still
// show a popup after the shop is gone.
void CartController::HideFreeCoinPopup() {
    if (pending_) StopRoutine(pending_);
    pending_ = {};
    HideShop();
}
