/*
 * Puts the shop into a front-end scene and joins the two through callbacks. Build comes first,
 * because the other three functions take the controller it returns. CoinBox then adds a balance
 * display that also opens the store, and LinkHome or LinkMap fills the hooks in the shop's link
 * for the scene at hand. The lambdas hold the shop, home and map by reference, so each of these
 * must outlive the callbacks.
 */
#include "app/scenes/FrontShopParts.h"

#include <stdexcept>

#include "app/scenes/UiKit.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "meta/CartController.h"
#include "meta/HomeScene.h"
#include "meta/LevelSelectController.h"
#include "meta/ShopTemplates.h"

namespace {
constexpr engine::Vector2 kBoxSize{150, 48};
}  // namespace

CartController& FrontShopParts::Build(engine::World& w, int sceneIndex) {
    ShopTemplates::Register();
    // A root screen canvas: its popups cover the screen whatever the
    // camera (the map's scrolls) does.
    CartController* shop = ShopTemplates::CreateShop(w, nullptr, sceneIndex);
    // The function returns a reference, so a null shop has to stop the scene's build here.
    if (!shop) throw std::logic_error("the shop's template builds no shop");
    return *shop;
}

engine::Text& FrontShopParts::CoinBox(engine::World& w, engine::Transform& parent, engine::Vector2 at,
                                      CartController& shop) {
    engine::Button& box = uikit::MakeButton(w, "OpenStorePopup", parent, at, kBoxSize, "ui_coin_box", "", 0,
                                            [&shop] { shop.OpenStorePopup(); });
    uikit::Picture(w, "Coin", box.transform(), {-52, 1}, {44, 44}, "icon_coin");
    engine::Text& number = uikit::Label(w, "CoinText", box.transform(), {8, 0}, {84, 40}, "0", 24);
    // The "+" says a tap buys more.
    uikit::Picture(w, "Plus", box.transform(), {60, 0}, {28, 28}, "ui_buy_mark");
    shop.coinNumbers.push_back(&number);
    // Comes after the push_back, so the new label is already in the list when the balance is set;
    // until then it shows the "0" it was made with.
    shop.SetcoinNumber(CartController::Balance());
    return number;
}

void FrontShopParts::LinkHome(CartController& shop, HomeScene& home) {
    shop.link.setHomeState = [&home](Configurations::State s) { home.state = s; };
}

void FrontShopParts::LinkMap(CartController& shop, LevelSelectController& map) {
    // Up, even on its way out: the shop hides it once its panel has gone.
    shop.link.playDialogOpen = [&map] { return map.ConfirmPlayMenu && map.ConfirmPlayMenu->activeInHierarchy(); };
    shop.link.animatePlayDialogOut = [&map] { map.AnimatePlayDialogOut(); };
    shop.link.hidePlayDialog = [&map] { map.HidePlayDialog(); };
    shop.link.reopenPlayDialog = [&map](bool keepOffers) { map.ReopenPlayDialog(keepOffers); };
}
