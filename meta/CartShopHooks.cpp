/*
 * Passes hook calls on to the newest shop, read from CartController::cartcontroller on every call,
 * so nothing here keeps a pointer between calls. With no shop, the queries answer false and the
 * other calls do nothing. The three named closes share one helper that falls back to the shop's
 * innermost popup.
 */
#include "meta/CartShopHooks.h"

#include "meta/BoosterItem.h"
#include "meta/CartController.h"

namespace {
CartController* Shop() { return CartController::cartcontroller; }

// Closes that popup with its own close when it is the one open, else the
// innermost one.
void CloseNamed(engine::GameObject* CartController::*popup, void (CartController::*close)()) {
    CartController* shop = Shop();
    if (!shop) return;
    // CloseStore while only the warning is open therefore closes the warning.
    if (shop->IsOpen(shop->*popup)) (shop->*close)();
    else shop->CloseOpenPopup();
}
}  // namespace

bool CartShopHooks::IsShowing() const { return Shop() && Shop()->isActiveShop(); }

bool CartShopHooks::CloseInnermostPopup() { return Shop() && Shop()->CloseOpenPopup(); }

void CartShopHooks::CloseStore() { CloseNamed(&CartController::StorePopup, &CartController::CloseStorePopup); }

void CartShopHooks::CloseFreeCoinPopup() {
    CloseNamed(&CartController::GetFreeCoinPopup, &CartController::CloseFreeCoinPopup);
}

void CartShopHooks::CloseWarning() { CloseNamed(&CartController::NotEnoughPopup, &CartController::CloseWarning); }

void CartShopHooks::OpenStore() {
    if (CartController* shop = Shop()) shop->OpenStorePopup();
}

void CartShopHooks::OpenFreeCoinPopup(int popupIndex) {
    if (CartController* shop = Shop()) shop->ShowFreeCoinPopup(popupIndex);
}

void CartShopHooks::BuyBooster(BoosterItem& offer) {
    if (CartController* shop = Shop()) shop->BuyBooster(offer.item);
}
