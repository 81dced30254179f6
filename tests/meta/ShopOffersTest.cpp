// The game scene's offers: ten extra shots when a level is about to be lost
// (and the popups it leads to), and a lantern's refill.
#include <gtest/gtest.h>

#include <string>

#include "board/GameEvents.h"
#include "board/LevelProgress.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "meta/CartController.h"
#include "play/Bottle.h"
#include "play/GameplayController.h"
#include "tests/meta/FakeShopServices.h"
#include "tests/meta/ShopScene.h"

using Item = Configurations::BoosterItem;

namespace {

// Seconds allowed after a popup is asked to open or close before its state is checked.
constexpr float kPopupStep = 0.6f;

// `kids` is passed on as the last argument and comes back in the offer's wording: 1 gives "1 pet",
// 3 gives "3 pets".
MapData TwoShotBoard(int kids = 1) {
    return TestScene::Level({{0, 1, 1, 0, -1}, {1, 1, 2, 0, -1}, {0, 0, 1, 0, -1}}, 2, {1000, 2000, 4000}, 1, 2, kids);
}

// Each test calls LoseWithCoins first, which fills `s`, `c` and `cart`. Before that call the three
// are null, and a second call replaces them, so no pointer into the old scene may be kept across
// it.
class ExtraShotsTest : public ::testing::Test {
protected:
    // Out of shots: the defeat sequence runs until the offer shows.
    void LoseWithCoins(int coins, int kids = 1) {
        s.reset();  // one scene at a time: each resets the shared statics
        s = std::make_unique<ShopScene>(TwoShotBoard(kids));
        ASSERT_TRUE(s->Play());
        ShopScene::SetCoins(coins);
        // The count belongs to the fixture, not to the scene, and is not cleared here. A test that
        // loses more than once sets it back to zero itself if it checks the count.
        GameEvents::Current().onEndMenu = [this] { ++endMenus; };
        c = s->c;
        cart = s->shop;
        // The defeat is announced directly, without firing the level's shots.
        c->AnnounceDefeated();
        // A failed ASSERT leaves this helper but not the test that called it, so the test body
        // still runs on after the failure is reported.
        ASSERT_TRUE(s->scene->StepUntil([this] { return cart->IsOpen(cart->_10ExtraPopup); }, 60 * 5));
    }
    // Waits up to 900 frames and returns false if the menu has not shown by then, so callers wrap
    // it in ASSERT_TRUE.
    bool LoseMenuShown() { return s->scene->StepUntil([this] { return c->LoseMenu->activeSelf(); }, 60 * 15); }
    std::string Message() const {
        // The text is found by position, as child 7 of the popup. Adding or moving children in the
        // popup's template shifts that index.
        return cart->_10ExtraPopup->transform().GetChild(7)->gameObject().GetComponent<engine::Text>()->text;
    }

    // Declared before `s` so that it is destroyed after it: members go in reverse order, and the
    // fake services are still installed while the scene is torn down.
    FakeShopServices::Installed services;
    std::unique_ptr<ShopScene> s;
    GameplayController* c = nullptr;
    CartController* cart = nullptr;
    int endMenus = 0;
};

}  // namespace

TEST_F(ExtraShotsTest, TheOfferNamesTheKidsLeftAndItsPrice) {
    LoseWithCoins(0);
    EXPECT_EQ(Message(), "The only 1 pet to save\r\nGet 10 bubbles to save it");
    EXPECT_EQ(cart->txtPrice10Extra->text, "Buy 40");
    EXPECT_TRUE(c->extraShotOfferOpen);
    // A fresh scene with three kids checks the plural, "them" instead of "it".
    LoseWithCoins(0, 3);
    EXPECT_EQ(Message(), "The only 3 pets to save\r\nGet 10 bubbles to save them");
}

// Three clicks, two in the same frame and one ten frames later, must count as a single purchase:
// 100 - 40 leaves 60 coins, one entry in `buys` and 10 bubbles in the queue rather than 20 or 30.
TEST_F(ExtraShotsTest, BuyingAddsTenShotsChargesOnceForADoubleTapAndPlayGoesOn) {
    LoseWithCoins(100);
    engine::Button* buy = s->ButtonNamed("Buy10Extra");
    ASSERT_NE(buy, nullptr);
    buy->Click();
    buy->Click();
    s->Step(10);
    buy->Click();
    EXPECT_EQ(LevelProgress::GetCoins(), 60);
    EXPECT_EQ(s->buys, std::vector<std::string>{"_10EXTRA 40"});
    EXPECT_EQ(c->lstQueueBubble.size(), 10u);
    s->Seconds(kPopupStep);
    ASSERT_TRUE(cart->IsOpen(cart->ConfirmPopup));
    // The confirmation is closed by hand, then up to two seconds are allowed for the level to
    // leave its ended state.
    cart->CloseConfirmPopup();
    ASSERT_TRUE(s->scene->StepUntil([this] { return !c->gameEnded; }, 60 * 2));
    EXPECT_FALSE(cart->isActiveShop());
    EXPECT_EQ(c->State, 0);
    // Eight more seconds give a lose menu still pending from the defeat time to appear, so its
    // absence means the purchase really called it off.
    s->Seconds(8.0f);
    EXPECT_FALSE(c->LoseMenu->activeSelf());
    EXPECT_EQ(endMenus, 0);
}

// 39 is one coin short of the price of 40, the closest balance that must still be refused.
TEST_F(ExtraShotsTest, TooFewCoinsOpenTheWarningAndThenExactlyOneLoseMenu) {
    LoseWithCoins(39);
    s->ButtonNamed("Buy10Extra")->Click();
    s->Seconds(kPopupStep);
    ASSERT_TRUE(cart->IsOpen(cart->NotEnoughPopup));
    // While the warning shows, IndexPopup names the offer as the popup it came from, and the
    // refused purchase has taken no coins.
    EXPECT_EQ(cart->IndexPopup, CartController::PopupIndex::ExtraPopup);
    EXPECT_EQ(LevelProgress::GetCoins(), 39);
    cart->CloseWarning();
    ASSERT_TRUE(LoseMenuShown());
    EXPECT_EQ(services->interstitials, 1);
    // The menu is already up here. The extra wait leaves room for a second onEndMenu, so a count
    // of 1 means exactly one.
    s->Seconds(5.0f);
    EXPECT_EQ(endMenus, 1);
    EXPECT_TRUE(c->lstQueueBubble.empty());
}

TEST_F(ExtraShotsTest, TheLoseMenuWaitsForTheInterstitialToClose) {
    // With this set, the fake keeps an interstitial open and stores its closing callback in
    // openInterstitials. It is set on the services, not the scene, so it holds for the scene built
    // next.
    services->holdInterstitials = true;
    LoseWithCoins(39);
    s->ButtonNamed("Buy10Extra")->Click();
    s->Seconds(kPopupStep);
    cart->CloseWarning();
    ASSERT_TRUE(s->scene->StepUntil([this] { return !services->openInterstitials.empty(); }, 60 * 3));
    s->Seconds(8.0f);
    EXPECT_FALSE(c->LoseMenu->activeSelf()) << "the ad is still up";
    // Calling the stored callback is what closes the ad.
    services->openInterstitials.front()();
    ASSERT_TRUE(LoseMenuShown());
    EXPECT_EQ(endMenus, 1);
}

// Leaving the warning with the coins now there goes back to the offer rather
// than losing the level that could now be saved.
TEST_F(ExtraShotsTest, AWarningLeftWithEnoughCoinsReturnsToTheOffer) {
    struct Case {
        const char* name;
        bool throughFreeCoins;
    };
    for (const Case& k : {Case{"coins come in while the warning shows", false}, Case{"a reward video", true}}) {
        SCOPED_TRACE(k.name);
        // 35 coins are five short of the price, so both cases begin with the warning.
        LoseWithCoins(35);
        s->ButtonNamed("Buy10Extra")->Click();
        s->Seconds(kPopupStep);
        ASSERT_TRUE(cart->IsOpen(cart->NotEnoughPopup));
        if (k.throughFreeCoins) {
            cart->ShowFreeCoinPopup(1);
            s->Seconds(kPopupStep);
            ASSERT_TRUE(cart->IsOpen(cart->GetFreeCoinPopup));
            cart->PlayVideo();
            // Runs the newest reward callback, as a video watched to its end would. It has to come
            // before the popup is closed, since the balance at that moment decides between the
            // offer and the defeat.
            services->rewards.back()();
            cart->CloseFreeCoinPopup();
        } else {
            // 45 covers the price of 40, so closing the warning has to lead back to the offer.
            ShopScene::SetCoins(45);
            cart->CloseWarning();
        }
        s->Seconds(kPopupStep);
        ASSERT_TRUE(cart->IsOpen(cart->_10ExtraPopup));
        // Getting the offer back does not revive the level: it stays ended until the shots are
        // bought.
        EXPECT_TRUE(c->gameEnded);
        EXPECT_FALSE(c->LoseMenu->activeSelf());
        s->ButtonNamed("Buy10Extra")->Click();
        EXPECT_EQ(c->lstQueueBubble.size(), 10u);
        // The services outlive the scene of each pass, so zero here covers the cases run so far.
        EXPECT_EQ(services->interstitials, 0);
    }
}

TEST_F(ExtraShotsTest, DecliningTheOfferShowsTheLoseMenuOnce) {
    for (const bool fromOutside : {false, true}) {
        SCOPED_TRACE(fromOutside ? "the script ended" : "the close button");
        // Both passes share one fixture, so the count left by the first is cleared before the
        // second.
        endMenus = 0;
        LoseWithCoins(100);
        if (fromOutside) {
            // Declined twice on purpose: the second call must not bring another lose menu.
            c->DeclineExtraShotOffer();
            c->DeclineExtraShotOffer();
        } else {
            s->ButtonNamed("CloseAddExtraBubble")->Click();
        }
        ASSERT_TRUE(LoseMenuShown());
        s->Seconds(3.0f);
        EXPECT_EQ(endMenus, 1);
        // The player could have paid, so an unchanged balance shows that declining costs nothing.
        EXPECT_EQ(LevelProgress::GetCoins(), 100);
    }
}

TEST(LanternRefillTest, ALanternThatIsNotFullOffersItsRefillAndBuyingFillsIt) {
    MapData md = TestScene::Level({{0, 1, 1, 0, -1}, {1, 1, 2, 0, -1}, {0, 4, 0, 51, -1}}, 10, {1000, 2000, 4000}, 1, 2, 1);
    // Starts the lantern short of full; using it then opens the refill offer.
    md.bombFill = 0.25f;
    ShopScene s(std::move(md));
    ASSERT_TRUE(s.Play());
    ShopScene::SetCoins(20);
    s.lanterns->UseBottle(Bottle::RED);
    CartController& cart = *s.shop;
    ASSERT_TRUE(cart.IsOpen(cart.BuyBoosterPopup));
    EXPECT_EQ(cart.item, Item::LANDTERNFILL_RED);
    EXPECT_EQ(cart.price->text, "15");
    EXPECT_EQ(cart.icon->sprite, "booster_fill_red");
    EXPECT_TRUE(s.c->IsShopShowing());
    // The first call pays 15 of the 20 coins. The second could not be paid from the 5 left, and
    // the popup list checked at the end shows that it does not open a warning either.
    cart.BuyBooster();
    cart.BuyBooster();
    EXPECT_EQ(LevelProgress::GetCoins(), 5);
    EXPECT_FLOAT_EQ(s.lanterns->Fill(Bottle::RED), 1.0f);
    EXPECT_EQ(ShopScene::Count("none"), 0) << "a fill is used at once, never stored";
    s.Seconds(kPopupStep);
    EXPECT_FALSE(cart.isActiveShop());
    EXPECT_EQ(s.popups, (std::vector<std::string>{"+BuyBoosterPopup", "-BuyBoosterPopup"}));
}
