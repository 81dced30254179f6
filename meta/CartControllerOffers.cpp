// The game scene's offers: ten extra shots when a level is about to be
// lost, their confirmation, and the single-item popup (a lantern refill, or
// an offer of the map's play dialog), with the coin tutorial's grant.
#include <string>

#include "board/CoinManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "meta/CartController.h"
#include "meta/ShopCatalogue.h"
#include "meta/ShopServices.h"
#include "meta/ShopStore.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"

namespace {
constexpr float kDelay = CoinManager::POPUP_DELAY_TIME;
// The offer's message is its eighth child.
constexpr int kExtraMessageChild = 7;

std::string ExtraShotsMessage(int kidsLeft) {
    const bool one = kidsLeft < 2;
    return "The only " + std::to_string(kidsLeft) + (one ? " pet" : " pets") + " to save\r\nGet 10 bubbles to save " +
           (one ? "it" : "them");
}

void SetText(engine::Text* t, const std::string& text) {
    if (t) t->text = text;
}
}  // namespace

// --- ten extra shots ---

void CartController::ShowAddExtraBubblePopup() {
    const GameManager* gm = GameManager::currentInstance;
    const int kidsLeft = gm ? gm->targetKid - gm->result : 0;
    extraOfferPending_ = true;
    extraOfferDeclined_ = false;
    ShowShop();
    Hide(StorePopup);
    Show(_10ExtraPopup);
    if (_10ExtraPopup && _10ExtraPopup->transform().childCount() > kExtraMessageChild)
        if (auto* message =
                _10ExtraPopup->transform().GetChild(kExtraMessageChild)->gameObject().GetComponent<engine::Text>())
            message->text = ExtraShotsMessage(kidsLeft);
    SetText(txtPrice10Extra, "Buy " + std::to_string(CoinManager::COST_10EXTRA));
}

void CartController::CloseAddExtraBubble() {
    if (!IsOpen(_10ExtraPopup)) return;
    extraOfferPending_ = false;
    AnimateOut(_10ExtraPopup);
    waitToDo(kDelay, [this] { HideShop(); });
}

void CartController::CloseConfirmPopup() {
    if (!IsOpen(ConfirmPopup)) return;
    AnimateOut(ConfirmPopup);
    waitToDo(kDelay, [this] { HideShop(); });
}

void CartController::BackToExtraOffer() {
    if (Balance() >= CoinManager::COST_10EXTRA) {
        ShowAddExtraBubblePopup();
    } else {
        extraOfferPending_ = false;
        StartAnnounceDefeated(kDelay);
    }
}

void CartController::StartAnnounceDefeated(float delayTime) { StartRoutine(AnnounceDefeated(delayTime)); }

engine::Routine CartController::AnnounceDefeated(float delay) {
    co_await engine::WaitForSeconds{delay};
    extraOfferPending_ = false;
    if (pending_) StopRoutine(pending_);
    pending_ = {};
    // The defeat sequence sees the shop gone with no shots added and shows
    // the lose menu; the ad comes first, and the shop goes when it has.
    for (engine::GameObject* p : shown_) Hide(p);
    ShopServices::Current().ShowInterstitial([this, alive = alive_] {
        if (*alive) HideShop();
    });
}

void CartController::DeclineExtraOffer() {
    if (extraOfferDeclined_ || !isActiveShop()) return;
    extraOfferDeclined_ = true;
    extraOfferPending_ = false;
    for (engine::GameObject* p : shown_) AnimateOut(p);
    waitToDo(kDelay, [this] { HideShop(); });
}

// --- the single-item popup ---

void CartController::ShowBuyBoosterPopup(Configurations::BoosterItem it, int itemPrice, const std::string& iconSprite,
                                         const std::string& description) {
    // The coin tutorial's first purchase is on the house, once ever.
    bonusCoin = 0;
    // The hint that waits for this popup is over once it opens, grant or not.
    if (link.tutorialWaitingCoin && link.tutorialWaitingCoin()) {
        if (shopstore::Flag(CoinManager::PROMOTION) == 0) {
            bonusCoin = itemPrice;
            shopstore::SetFlag(CoinManager::PROMOTION, 1);
        }
        if (link.endTutorialWaitingCoin) link.endTutorialWaitingCoin();
    }
    item = it;
    SetText(price, bonusCoin >= itemPrice && itemPrice > 0 ? "Free" : std::to_string(itemPrice));
    if (icon) icon->sprite = iconSprite;
    SetText(desc, description);
    SetText(title, std::string(ShopCatalogue::Of(it).title));
    ShowShop();
    Hide(StorePopup);
    Show(BuyBoosterPopup);
}

void CartController::CloseBuyBoosterPopup(bool isInnsideBuyItemMethod) {
    if (!IsOpen(BuyBoosterPopup)) return;
    // The grant was never added to the balance, so closing without a
    // purchase has nothing to take back: it simply lapses.
    (void)isInnsideBuyItemMethod;
    bonusCoin = 0;
    AnimateOut(BuyBoosterPopup);
    waitToDo(kDelay, [this] {
        HideShop();
        if (SceneIndex() == kMapScene && link.reopenPlayDialog) link.reopenPlayDialog(true);
    });
}
