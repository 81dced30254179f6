// Purchases, the balance and the popup flows of the shop in the home and
// map scenes (no level), and the rewards.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "board/CoinManager.h"
#include "board/LevelProgress.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"
#include "meta/CartController.h"
#include "tests/meta/FakeShopServices.h"
#include "tests/meta/ShopScene.h"

using Item = Configurations::BoosterItem;
using State = Configurations::State;

namespace {

// Waiting this long after an action lets one popup animation finish, so a check that follows sees
// the settled state and not one in between.
constexpr float kPopupStep = 0.6f;  // a little more than the 0.55 s of an animation

int Balance() { return LevelProgress::GetCoins(); }

// What the store file holds after a fresh start of the game.
int StoredAfterRestart(const TempDataFolder& data, const char* key) {
    // Reloading first makes the read come from the file. A key that was not saved reads as 0, so
    // an expected count of 1 can be met only by a saved value.
    data.Reload();
    return engine::PreferenceStore::GetInt(key, 0);
}

std::string Shown(engine::Text* t) { return t ? t->text : "<none>"; }

}  // namespace

TEST(CartControllerTest, APurchasePaysThePriceCountsOneAndIsSavedAtOnce) {
    struct Case {
        Item item;
        const char* key;
        int coins, left;
    };
    // The difference between coins and left is the price: 300 - 280 = 20 for the rainbow, 25 for
    // the super aim, 10, 100, 20 and 20 for the rest. Three rows end on 0, so a balance equal to
    // the price must be enough. A change of price has to be made here too.
    const Case cases[] = {{Item::RAINBOW, "rainbow", 300, 280},   {Item::SUPERAIM, "superaim", 300, 275},
                          {Item::SUPERSWAP, "superswap", 10, 0}, {Item::DRAGONEGG, "dragonegg", 100, 0},
                          {Item::ANTI_BANDIT, "antibandit", 25, 5}, {Item::ANTI_LATERNDRAIN, "antilaterndrain", 20, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        BareShop s(CartController::kMapScene);
        ShopScene::SetCoins(k.coins);
        s.shop->OpenStorePopup();
        s.shop->BuyItem(k.item);
        EXPECT_EQ(Balance(), k.left);
        EXPECT_EQ(Shown(s.shop->coinNumbers.front()), std::to_string(k.left));
        EXPECT_EQ(Shown(s.shop->boosterTextCount.Of(static_cast<int>(k.item))), "1");
        // No time is stepped between the purchase and these reads, so the count and the new
        // balance must have been written inside BuyItem itself and not by a later frame.
        EXPECT_EQ(StoredAfterRestart(s.data, k.key), 1);
        EXPECT_EQ(StoredAfterRestart(s.data, "coin"), k.left);
    }
}

TEST(CartControllerTest, TooFewCoinsRefuseThePurchaseAndOpenTheBuyCoinsPopup) {
    FakeShopServices::Installed services;
    BareShop s(CartController::kMapScene);
    // One coin short of the rainbow's price of 20, the highest balance that must still be refused.
    ShopScene::SetCoins(19);
    s.shop->OpenStorePopup();
    s.shop->BuyRainbow();
    EXPECT_EQ(Balance(), 19);
    EXPECT_EQ(ShopScene::Count("rainbow"), 0);
    // The refusal itself is checked before any time passes. The change of popups is animated, so
    // it is checked only after this wait.
    s.Seconds(kPopupStep);
    EXPECT_FALSE(s.shop->IsOpen(s.shop->StorePopup));
    EXPECT_TRUE(s.shop->IsOpen(s.shop->BuyCoinPopup));
    EXPECT_EQ(s.shop->IndexPopup, CartController::PopupIndex::BuyCoins);
    EXPECT_TRUE(services->events.empty()) << "nothing bought, nothing logged";
}

TEST(CartControllerTest, PurchasesAreLoggedWithTheirLabels) {
    FakeShopServices::Installed services;
    BareShop s(CartController::kHomeScene);
    // Enough for both purchases, 100 + 20, so neither is turned away and both reach the log.
    ShopScene::SetCoins(1000);
    s.shop->OpenStorePopup();
    s.shop->BuyDragon();
    s.shop->BuyAntiLaternDrain();
    // The fake joins label, category and action with bars. Comparing the whole list also fixes the
    // order and fails on an extra event, such as one for opening the store.
    EXPECT_EQ(services->events,
              (std::vector<std::string>{"Buy Item Dragon|Shop|Buy Item", "Buy Item AntiLaternDrain|Shop|Buy Item"}));
}

TEST(CartControllerTest, ShotsAndLanternFillsAreRefusedOutsideALevelBeforeAnythingIsPaid) {
    // The game scene's index is in the list too, so the index alone must not be what permits these
    // purchases.
    for (const int scene : {CartController::kHomeScene, CartController::kMapScene, CartController::kGameScene}) {
        SCOPED_TRACE(scene);
        BareShop s(scene);
        // The lantern fill below costs 15, so its refusal cannot come from a lack of coins. An
        // unchanged 100 shows that nothing was taken and then given back short.
        ShopScene::SetCoins(100);
        s.shop->OpenStorePopup();
        s.shop->Buy10Extra();
        s.shop->ShowBuyBoosterPopup(Item::LANDTERNFILL_RED, 15, "booster_fill_red", "");
        s.shop->BuyBooster();
        s.Seconds(kPopupStep);
        EXPECT_EQ(Balance(), 100);
        EXPECT_FALSE(s.shop->IsOpen(s.shop->ConfirmPopup));
        // The assertion ends the test on a missing button, before the next line would dereference
        // a null pointer.
        ASSERT_NE(s.shop->buy10ExtraButton, nullptr);
        EXPECT_FALSE(s.shop->buy10ExtraButton->interactable);
    }
}

TEST(CartControllerTest, TheBalanceNeverGoesBelowZeroOrOverflows) {
    BareShop s(CartController::kHomeScene);
    ShopScene::SetCoins(10);
    // 10 - 25 would be -15. The balance stops at 0 instead.
    s.shop->MinusCoin(25);
    EXPECT_EQ(Balance(), 0);
    // Three below the maximum plus 10 would pass INT_MAX by 7, and signed overflow is undefined in
    // C++. The sum therefore has to be limited before it is formed, not corrected afterwards.
    ShopScene::SetCoins(INT_MAX - 3);
    s.shop->AddCoin(10);
    EXPECT_EQ(Balance(), INT_MAX);
    // The balance is still INT_MAX from the step before, so the purchase is not refused for its
    // price and the item count is what has to stop at the limit.
    ShopScene::SetCount("superaim", INT_MAX);
    s.shop->OpenStorePopup();
    s.shop->BuySuperAim();
    EXPECT_EQ(ShopScene::Count("superaim"), INT_MAX);
}

TEST(CartControllerTest, AddCoinCountsTheDisplayUpAndTwoQuickRewardsEndOnTheFullBalance) {
    BareShop s(CartController::kHomeScene);
    ShopScene::SetCoins(5);
    engine::Text* shown = s.shop->coinNumbers.front();
    s.shop->AddCoin(3);
    EXPECT_EQ(Balance(), 8) << "stored at once";
    EXPECT_EQ(shown->text, "5");
    // The text is on its way from 5 to 8 and has reached 6, while the stored balance has been 8
    // since the call. Code that needs the balance must not read it from the display.
    s.Seconds(0.1f);
    EXPECT_EQ(shown->text, "6");
    // The second reward comes while the text shows 6. The text jumps to 8, the balance before this
    // call, and then counts to 8 + 4 = 12. The first count-up must not go on writing, or it could
    // leave 8 on the display.
    s.shop->AddCoin(4);
    EXPECT_EQ(shown->text, "8") << "the new count-up starts from the balance stored before it";
    s.Seconds(0.45f);
    EXPECT_EQ(shown->text, "12");
    EXPECT_EQ(Balance(), 12);
}

TEST(CartControllerTest, PressingCloseTwiceClosesTheStoreOnce) {
    BareShop s(CartController::kHomeScene);
    s.shop->OpenStorePopup();
    s.Seconds(kPopupStep);
    // Opening has recorded states of its own. Clearing them leaves only what the close reports.
    s.homeStates.clear();
    s.shop->CloseStorePopup();
    // 0.2 s is well inside the 0.55 s animation, so the second press arrives while the first close
    // is still running.
    s.Seconds(0.2f);
    s.shop->CloseStorePopup();
    s.Seconds(kPopupStep);
    EXPECT_FALSE(s.shop->isActiveShop());
    // The log holds "+" for a popup that opens and "-" for one that closes. A close that ran twice
    // would add a second "-StorePopup" here or a second NOTHING in the line below.
    EXPECT_EQ(s.popups, (std::vector<std::string>{"+StorePopup", "-StorePopup"}));
    EXPECT_EQ(s.homeStates, (std::vector<int>{static_cast<int>(State::NOTHING)}));
}

// A refused purchase in the store opens the buy-coins popup; free coins from
// there close back to it, with the home screen shopping again.
TEST(CartControllerTest, FreeCoinsFromARefusedPurchaseCloseBackToTheBuyCoinsPopup) {
    for (const int scene : {CartController::kHomeScene, CartController::kMapScene}) {
        SCOPED_TRACE(scene);
        FakeShopServices::Installed services;
        BareShop s(scene);
        s.shop->OpenStorePopup();
        // No coins were set, so the dragon egg at 100 is refused, and this is what brings up the
        // buy-coins popup.
        s.shop->BuyDragon();
        s.Seconds(kPopupStep);
        ASSERT_TRUE(s.shop->IsOpen(s.shop->BuyCoinPopup));
        s.shop->OpenFreeCoinPopup(2);
        s.Seconds(kPopupStep);
        ASSERT_TRUE(s.shop->IsOpen(s.shop->GetFreeCoinPopup));
        EXPECT_FALSE(s.shop->IsOpen(s.shop->BuyCoinPopup));
        // From here on only the states of the way back are recorded, so the last one can be told
        // from those of the store's opening.
        s.homeStates.clear();
        s.shop->CloseFreeCoinPopup();
        // Two steps leave time for the free-coins popup to close and for the buy-coins popup to
        // open after it.
        s.Seconds(2 * kPopupStep);
        EXPECT_TRUE(s.shop->IsOpen(s.shop->BuyCoinPopup));
        EXPECT_FALSE(s.shop->IsOpen(s.shop->GetFreeCoinPopup));
        if (scene == CartController::kHomeScene) {
            // Calling back() on an empty vector is undefined, so an empty list has to end the test
            // first.
            ASSERT_FALSE(s.homeStates.empty());
            EXPECT_EQ(s.homeStates.back(), static_cast<int>(State::SHOPPING));
        } else {
            EXPECT_TRUE(s.homeStates.empty()) << "only the home screen keeps a state";
        }
    }
}

TEST(CartControllerTest, OnTheMapFreeCoinsOpenedWithThePlayDialogReopenItWithItsOffers) {
    BareShop s(CartController::kMapScene);
    s.dialogOpen = true;
    // The popup is checked straight after this call, with no time stepped, while the tests that go
    // through OpenFreeCoinPopup wait for an animation first.
    s.shop->ShowFreeCoinPopup(4);
    ASSERT_TRUE(s.shop->IsOpen(s.shop->GetFreeCoinPopup)) << "no wait for an automatic opening";
    s.shop->CloseFreeCoinPopup();
    s.Seconds(kPopupStep);
    EXPECT_FALSE(s.shop->isActiveShop());
    // Exactly one entry, and it is true: the dialog comes back once, with its offers.
    EXPECT_EQ(s.dialogReopened, std::vector<bool>{true});
}

TEST(CartControllerTest, AWarningFromThePlayDialogGoesBackToTheDialog) {
    BareShop s(CartController::kMapScene);
    s.dialogOpen = true;
    // This call sets the item and the price. BuyBooster without an argument then acts on them, so
    // the order of the two matters.
    s.shop->ShowBuyBoosterPopup(Item::SUPERAIM, 25, "booster_superaim", "");
    s.shop->BuyBooster();  // no coins
    s.Seconds(kPopupStep);
    ASSERT_TRUE(s.shop->IsOpen(s.shop->NotEnoughPopup));
    // The index records that the flow began at the play dialog. Closing the warning has to lead
    // back there, which the reopened dialog below confirms.
    EXPECT_EQ(s.shop->IndexPopup, CartController::PopupIndex::StartFromLevelSelect);
    s.shop->CloseWarning();
    s.Seconds(kPopupStep);
    EXPECT_FALSE(s.shop->isActiveShop());
    EXPECT_EQ(s.dialogReopened, std::vector<bool>{true});
}

TEST(CartControllerTest, ThePlayDialogsOfferIsBoughtAtOnceOrSendsToTheBuyCoinsPopup) {
    BareShop s(CartController::kMapScene);
    ShopScene::SetCoins(30);
    // Given an item, BuyBooster buys without a confirming popup: 30 - 20 = 10. The second call
    // finds only 10 coins, takes nothing and leads to the buy-coins popup.
    s.shop->BuyBooster(Item::RAINBOW);
    EXPECT_EQ(Balance(), 10);
    EXPECT_EQ(ShopScene::Count("rainbow"), 1);
    s.shop->BuyBooster(Item::RAINBOW);
    s.Seconds(kPopupStep);
    EXPECT_EQ(Balance(), 10);
    EXPECT_TRUE(s.shop->IsOpen(s.shop->BuyCoinPopup));
}

// The tutorial's grant makes the first purchase free without ever putting
// coins in the balance, and lapses when the popup closes unused.
TEST(CartControllerTest, TheCoinTutorialsFirstPurchaseIsFreeAndClosingWithoutBuyingChangesNothing) {
    for (const bool buy : {true, false}) {
        SCOPED_TRACE(buy ? "bought" : "closed");
        BareShop s(CartController::kMapScene);
        bool waiting = true;
        // The two hooks share one flag: the first reports that the tutorial is waiting, the second
        // ends the wait. Opening the booster popup must call the second, which is why the flag is
        // false right after it.
        s.shop->link.tutorialWaitingCoin = [&waiting] { return waiting; };
        s.shop->link.endTutorialWaitingCoin = [&waiting] { waiting = false; };
        // 3 coins cannot pay 100, so a dragon egg in the count can only have come from the grant.
        ShopScene::SetCoins(3);
        s.shop->ShowBuyBoosterPopup(Item::DRAGONEGG, 100, "booster_dragonegg", "");
        EXPECT_FALSE(waiting);
        EXPECT_EQ(Balance(), 3) << "no free coins to spend elsewhere";
        EXPECT_EQ(Shown(s.shop->price), "Free");
        // The grant is marked as used in the file as soon as the popup shows, before it is known
        // whether the player buys. This is why the second popup charges in the "closed" run as
        // well.
        EXPECT_EQ(StoredAfterRestart(s.data, "Promotion"), 1);
        if (buy) s.shop->BuyBooster();
        else s.shop->CloseBuyBoosterPopup(false);
        s.Seconds(kPopupStep);
        EXPECT_EQ(Balance(), 3);
        EXPECT_EQ(ShopScene::Count("dragonegg"), buy ? 1 : 0);
        // The grant is once: the next popup charges. The hint that waits for
        // the popup still ends with it, or it would wait for good.
        waiting = true;
        s.shop->ShowBuyBoosterPopup(Item::DRAGONEGG, 100, "booster_dragonegg", "");
        EXPECT_EQ(Shown(s.shop->price), "100");
        EXPECT_FALSE(waiting);
    }
}

TEST(CartControllerTest, ARewardIsCreditedOnceEvenAfterItsSceneHasGone) {
    FakeShopServices::Installed services;
    {
        // The inner block destroys the shop while the video is still unanswered. The callbacks
        // outlive it in the services' log, so they must not depend on the shop being there.
        BareShop s(CartController::kHomeScene);
        ShopScene::SetCoins(2);
        s.shop->PlayVideo();
        EXPECT_TRUE(s.shop->pn->activeSelf()) << "waiting for the video";
        ASSERT_EQ(services->rewards.size(), 1u);
    }
    EXPECT_EQ(CartController::cartcontroller, nullptr);
    // The same request is answered three times: granted twice, then failed. Only the first answer
    // counts, so the balance is 2 + 7 = 9, where 7 is the fake's videoCoins.
    services->rewards[0]();
    services->rewards[0]();
    services->failures[0]();
    EXPECT_EQ(Balance(), 2 + 7);
}

TEST(CartControllerTest, AFailedRewardGrantsNothingAndTakesTheWaitingPanelAway) {
    FakeShopServices::Installed services;
    BareShop s(CartController::kHomeScene);
    ShopScene::SetCoins(2);
    s.shop->ShowFreeCoinPopup(3);
    s.shop->ShowVideoVungle();
    // Unlike activeSelf, this also needs the panel's parents to be active, so the panel is really
    // on the screen.
    ASSERT_TRUE(s.shop->pn->activeInHierarchy());
    // The failure settles the request. The grant that follows comes too late and pays nothing, so
    // the balance stays at 2.
    services->failures[0]();
    services->rewards[0]();
    EXPECT_FALSE(s.shop->pn->activeSelf());
    EXPECT_EQ(Balance(), 2);
}

TEST(CartControllerTest, TheDelayedVideoIsSavedAtOnceAndShownFiveSecondsLater) {
    FakeShopServices::Installed services;
    BareShop s(CartController::kHomeScene);
    ShopScene::SetCoins(0);
    // This video pays the shop's own coinVideoVL, here 2, and not the 7 that the fake reports for
    // the other video.
    s.shop->coinVideoVL = 2;
    s.shop->ShowVideoVungle();
    services->rewards[0]();
    EXPECT_EQ(Balance(), 2);
    // The coins are already stored, but just before the five seconds are over the text still shows
    // 0 and the waiting panel is still up.
    s.Seconds(4.9f);
    EXPECT_EQ(Shown(s.shop->coinNumbers.front()), "0");
    EXPECT_TRUE(s.shop->pn->activeSelf());
    // This makes 5.25 s in all, which is past the delay and leaves the text a quarter of a second
    // to reach 2.
    s.Seconds(0.35f);
    EXPECT_EQ(Shown(s.shop->coinNumbers.front()), "2");
    EXPECT_FALSE(s.shop->pn->activeSelf());
}

TEST(CartControllerTest, AVideoThatCannotPlayShowsItsButtonsDisabledAndInstallsTheirOwnRow) {
    FakeShopServices::Installed services;
    services->videoReady = false;
    services->installOffers = true;
    BareShop s(CartController::kMapScene);
    s.shop->ShowFreeCoinPopup(3);
    // A video that is not ready leaves its buttons on show but not pressable. Being offline is a
    // different case, in which watchVideo is hidden altogether, as the next test checks.
    for (engine::GameObject* b : {s.shop->watchVideo, s.shop->watchVideoVL}) {
        EXPECT_TRUE(b->activeSelf());
        EXPECT_FALSE(b->GetComponent<engine::Button>()->interactable);
    }
    EXPECT_TRUE(s.shop->installApp->activeSelf());
    EXPECT_FALSE(s.shop->noFreeCoins->activeSelf());
    services->installOffers = false;
    // The popup stays open while the offer goes away, so the buttons have to be worked out again
    // from the services and not only when the popup opens.
    s.shop->SetEnableButton();
    EXPECT_FALSE(s.shop->installApp->activeSelf());
}

TEST(CartControllerTest, RewardsNeedTheNetworkAndTheFreeCoinButtonsShowOnlyWhatIsThere) {
    FakeShopServices::Installed services;
    services->online = false;
    BareShop s(CartController::kHomeScene);
    ShopScene::SetCoins(0);
    s.shop->ShowVideoVungle();
    s.shop->GetRewardRateApp();
    // An empty list means that the video was not even requested, and the rate page below was not
    // opened either, so nothing can be credited later.
    EXPECT_TRUE(services->rewards.empty());
    EXPECT_EQ(services->ratePages, 0);
    s.shop->ShowFreeCoinPopup(3);
    EXPECT_FALSE(s.shop->watchVideo->activeSelf());
    EXPECT_TRUE(s.shop->noFreeCoins->activeSelf());
    for (engine::GameObject* b : s.shop->btnGetCoins) EXPECT_FALSE(b->activeSelf());

    services->online = true;
    // Back online, the first rating opens the page, adds the fake's rateCoins of 5 to a balance of
    // 0, logs its event and disables the button.
    s.shop->GetRewardRateApp();
    EXPECT_EQ(services->ratePages, 1);
    EXPECT_EQ(Balance(), 5);
    EXPECT_FALSE(s.shop->rateApp->GetComponent<engine::Button>()->interactable);
    ASSERT_FALSE(services->events.empty());
    EXPECT_EQ(services->events.back(), "Home Rating|Rating|Click");
    s.shop->GetRewardRateApp();  // rated already: the page again, no coins
    EXPECT_EQ(services->ratePages, 2);
    EXPECT_EQ(Balance(), 5);
}
