// What the scenes ask of the shop, on the shop of the current scene.
#include "meta/CartShopHooks.h"

#include <gtest/gtest.h>

#include "board/Configurations.h"
#include "meta/CartController.h"
#include "tests/meta/ShopScene.h"

namespace {

constexpr float kPopupStep = 0.6f;

TEST(CartShopHooksTest, AHomeStateThatNamesAnotherPopupClosesTheOneShowing) {
    BareShop s(CartController::kHomeScene);
    CartController& shop = *s.shop;
    CartShopHooks hooks;
    // 5 coins do not reach the rainbow's price, so the purchase below turns into the buy-coins
    // popup.
    ShopScene::SetCoins(5);
    hooks.OpenStore();
    ASSERT_TRUE(hooks.IsShowing());
    shop.BuyRainbow();  // too few coins: the buy-coins popup
    s.Seconds(kPopupStep);
    shop.OpenFreeCoinPopup(2);
    s.Seconds(kPopupStep);
    shop.CloseFreeCoinPopup();
    s.Seconds(2 * kPopupStep);
    // Back on the buy-coins popup, the home screen says "shopping".
    ASSERT_TRUE(shop.IsOpen(shop.BuyCoinPopup));
    ASSERT_FALSE(shop.IsOpen(shop.StorePopup));
    ASSERT_EQ(s.homeStates.back(), static_cast<int>(Configurations::State::SHOPPING));

    // CloseStore closes whichever popup is showing, not the store by name. It therefore takes two
    // calls: the first ends the buy-coins popup and brings the store back, the second ends the
    // store and sets the home state to NOTHING.
    hooks.CloseStore();
    s.Seconds(kPopupStep);
    EXPECT_FALSE(shop.IsOpen(shop.BuyCoinPopup)) << "the back key closed what showed";
    EXPECT_TRUE(shop.IsOpen(shop.StorePopup)) << "and the store came back";
    hooks.CloseStore();
    s.Seconds(kPopupStep);
    EXPECT_FALSE(hooks.IsShowing());
    EXPECT_EQ(s.homeStates.back(), static_cast<int>(Configurations::State::NOTHING));
    EXPECT_FALSE(hooks.CloseInnermostPopup()) << "nothing left to close";
}

TEST(CartShopHooksTest, WithoutAShopEveryHookDoesNothing) {
    // The hooks find the shop through this static pointer. One left over from another test would
    // give them a shop to act on, so the test stops if it is set.
    ASSERT_EQ(CartController::cartcontroller, nullptr);
    CartShopHooks hooks;
    // The store counts as available even while no shop exists, so a caller cannot take this answer
    // as proof that there is one.
    EXPECT_TRUE(hooks.StoreAvailable());
    EXPECT_FALSE(hooks.IsShowing());
    EXPECT_FALSE(hooks.CloseInnermostPopup());
    // These three return nothing to compare. They pass by running through without a shop to work
    // on.
    hooks.CloseStore();
    hooks.OpenStore();
    hooks.OpenFreeCoinPopup(3);
}

}  // namespace
