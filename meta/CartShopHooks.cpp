#include "meta/CartShopHooks.h"

#include "meta/BoosterItem.h"
#include "meta/CartController.h"

namespace {
CartController* Shop() { return CartController::cartcontroller; }
}  // namespace

bool CartShopHooks::IsShowing() const { return Shop() && Shop()->isActiveShop(); }

bool CartShopHooks::CloseInnermostPopup() { return Shop() && Shop()->CloseOpenPopup(); }

void CartShopHooks::CloseStore() {
    CartController* shop = Shop();
    if (!shop) return;
    if (shop->IsOpen(shop->StorePopup)) shop->CloseStorePopup();
    else shop->CloseOpenPopup();
}

void CartShopHooks::CloseFreeCoinPopup() {
    CartController* shop = Shop();
    if (!shop) return;
    if (shop->IsOpen(shop->GetFreeCoinPopup)) shop->CloseFreeCoinPopup();
    else shop->CloseOpenPopup();
}

void CartShopHooks::CloseWarning() {
    CartController* shop = Shop();
    if (!shop) return;
    if (shop->IsOpen(shop->NotEnoughPopup)) shop->CloseWarning();
    else shop->CloseOpenPopup();
}

void CartShopHooks::OpenStore() {
    if (CartController* shop = Shop()) shop->OpenStorePopup();
}

void CartShopHooks::OpenFreeCoinPopup(int popupIndex) {
    if (CartController* shop = Shop()) shop->ShowFreeCoinPopup(popupIndex);
}

void CartShopHooks::BuyBooster(BoosterItem& offer) {
    if (CartController* shop = Shop()) shop->BuyBooster(offer.item);
}
