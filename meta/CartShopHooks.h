#pragma once
#include "meta/ShopHooks.h"

// The scenes' hooks on the shop of the current scene
// (CartController::cartcontroller). Installed for the whole game by the
// scene registry; in a scene without a shop every hook does nothing.
class CartShopHooks : public ShopHooks {
public:
    bool StoreAvailable() const override { return true; }
    bool IsShowing() const override;
    bool CloseInnermostPopup() override;
    // The home screen's states name a popup; when the one showing is
    // another (its free coins went back to the buy-coins popup with the
    // state still "shopping"), the innermost closes, so the key never
    // goes unanswered.
    void CloseStore() override;
    void CloseFreeCoinPopup() override;
    void CloseWarning() override;
    void OpenStore() override;
    void OpenFreeCoinPopup(int popupIndex) override;
    void BuyBooster(BoosterItem& offer) override;
};
