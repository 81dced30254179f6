// The shop in every scene, played through the run driver: the store from
// the home screen and the map, the play dialog's offers, the back key that
// closes the innermost popup before the scene's own rules, and the shop's
// events and commands in a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "tests/app/GameRunHarness.h"

namespace {

using gamerun::Json;
using gamerun::Play;
using gamerun::Played;

// Seeds a save, plays a scripted run of the game with Play() and compares the events it logged.
// Each test makes its data folder first, then writes coins and unlocks, and only then plays; a
// purchase is afterwards checked both in the events, through Buys() and Popups(), and in the
// store, through Count() or GetCoins(). The scripts need their waits, since a press or back key
// acts on whatever is on the screen at that moment.
void Coins(int n) {
    engine::PreferenceStore::SetInt("coin", n);
    engine::PreferenceStore::Save();
}

// A key that was never stored counts as 0, so a booster never bought and one bought and used up
// give the same answer.
int Count(const std::string& key) { return engine::PreferenceStore::GetInt(key, 0); }

// Decides where PlayHome leads: the tests that call this find the map behind that button, while
// the test in a level leaves it out and is playing after the same press.
void UnlockLevel2() {
    Utilities::PlayerPrefs::SetBool(LevelProgress::UnlockedKey(2), true);
    Utilities::PlayerPrefs::Flush();
}

// The popups that opened (+) and closed (-), in order, leaving out those named.
std::vector<std::string> Popups(const Played& p, const std::vector<std::string>& except = {}) {
    std::vector<std::string> out;
    for (const Json& e : p.All("popup")) {
        const std::string name = e["name"];
        if (std::find(except.begin(), except.end(), name) == except.end())
            out.push_back((e["open"].get<bool>() ? "+" : "-") + name);
    }
    return out;
}

// One string for each purchase, such as "SUPERAIM 25", so that item, price and order are checked
// in a single comparison.
std::vector<std::string> Buys(const Played& p) {
    std::vector<std::string> out;
    for (const Json& e : p.All("buy")) out.push_back(e["item"].get<std::string>() + " " + std::to_string(e["price"].get<int>()));
    return out;
}

TEST(ShopScenesTest, TheHomeStoreOpensFromItsButtonAndTheBalanceAndTheBackKeyClosesItBeforeAskingToQuit) {
    // Both buttons must open the same store. The folder is made inside the loop, so the second
    // pass starts again with 60 coins and no booster.
    for (const char* opener : {"ShopBTN", "OpenStorePopup"}) {
        SCOPED_TRACE(opener);
        TempDataFolder data;
        Coins(60);
        const Played p = Play(data, std::string("wait 5\npress ") + opener +
                                        "\nwait 1\npress BuySuperAim\nwait 0.5\nback\nwait 1\nback\nwait 1\n");
        ASSERT_EQ(p.code, 0) << p.failure;
        EXPECT_EQ(Buys(p), std::vector<std::string>{"SUPERAIM 25"});
        ASSERT_FALSE(p.All("coins").empty());
        // 60 coins less the price of 25.
        EXPECT_EQ(p.All("coins").back()["balance"], 35);
        EXPECT_EQ(Count("superaim"), 1);
        EXPECT_EQ(Popups(p), (std::vector<std::string>{"+StorePopup", "-StorePopup", "+QuitDialog"}));
        // At home both presses are logged under the scene's own rule, whether it closes the store
        // or asks to quit. The map and the level log ShopPopup for the first of these.
        EXPECT_EQ(p.BackRules(), (std::vector<std::string>{"BackPress", "BackPress"}));
    }
}

TEST(ShopScenesTest, AtHomeTooFewCoinsLeadToTheBuyCoinsPopupWhoseBackKeyReturnsToTheStore) {
    TempDataFolder data;
    Coins(5);
    // Five coins do not cover the rainbow's price of 20. The first back closes the coins popup and
    // brings the store back, the second closes the store, and the third finds nothing open and
    // asks to quit.
    const Played p = Play(data, "wait 5\npress ShopBTN\nwait 1\npress BuyRainbow\nwait 1\n"
                                "back\nwait 1\nback\nwait 1\nback\nwait 1\n");
    ASSERT_EQ(p.code, 0) << p.failure;
    EXPECT_TRUE(Buys(p).empty());
    EXPECT_EQ(LevelProgress::GetCoins(), 5);
    EXPECT_EQ(Popups(p), (std::vector<std::string>{"+StorePopup", "-StorePopup", "+BuyCoinPopup", "-BuyCoinPopup",
                                                   "+StorePopup", "-StorePopup", "+QuitDialog"}));
}

TEST(ShopScenesTest, TheRunsBuyCommandOpensTheStoreWhereverThePlayerIs) {
    TempDataFolder data;
    Coins(100);
    // No button is pressed here: the buy line opens the store itself, which is why the popup event
    // is expected. The 100 coins are exactly the price.
    const Played p = Play(data, "wait 5\nbuy dragonegg\nwait 1\n");
    ASSERT_EQ(p.code, 0) << p.failure;
    EXPECT_EQ(Buys(p), std::vector<std::string>{"DRAGONEGG 100"});
    EXPECT_EQ(Count("dragonegg"), 1);
    EXPECT_EQ(Popups(p), std::vector<std::string>{"+StorePopup"});

    // One it cannot do ends the run as an error, with why.
    TempDataFolder again;
    const Played refused = Play(again, "wait 5\nbuy fill-blue\nwait 1\n");
    // The refusal is about the item, which belongs to a lantern's offer, and not about the
    // balance.
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.failure.find("is bought from its lantern's offer"), std::string::npos) << refused.failure;
}

TEST(ShopScenesTest, ThePlayDialogsOffersBuyThroughTheShopAndShowWhatThePlayerHasNow) {
    TempDataFolder data;
    UnlockLevel2();
    // Enough for whichever two boosters are offered: the dearest pair, 100 twice and 25 once,
    // comes to 225.
    Coins(300);
    const Played p = Play(data, "wait 5\npress PlayHome\nwait 3\npress Level-1\nwait 1\n"
                                "press Item1_ShowBuyBoosterPopup\nwait 0.2\npress Item2_ShowBuyBoosterPopup\nwait 0.2\n"
                                "press Item1_ShowBuyBoosterPopup\nwait 0.5\n");
    ASSERT_EQ(p.code, 0) << p.failure;
    const std::vector<Json> dialogs = p.All("dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    // The dialog event tells which boosters are on offer, as indexes into the three tables below.
    // Names, keys and prices must therefore stay in the same order.
    const std::vector<int> offers = dialogs[0]["offers"];
    ASSERT_EQ(offers.size(), 2u);
    const char* names[] = {"RAINBOW", "SUPERAIM", "SUPERSWAP", "DRAGONEGG"};
    const char* keys[] = {"rainbow", "superaim", "superswap", "dragonegg"};
    const int prices[] = {20, 25, 10, 100};
    // Turns a position in the dialog, 0 or 1, into the form Buys() uses: if offers[0] is 2,
    // bought(0) is "SUPERSWAP 10".
    const auto bought = [&](int offer) {
        return std::string(names[offers[static_cast<std::size_t>(offer)]]) + " " +
               std::to_string(prices[offers[static_cast<std::size_t>(offer)]]);
    };
    EXPECT_EQ(Buys(p), (std::vector<std::string>{bought(0), bought(1), bought(0)}));
    EXPECT_EQ(Count(keys[offers[0]]), 2);
    EXPECT_EQ(Count(keys[offers[1]]), 1);
    // With offers 0 and 2, for example, 300 - 2 * 20 - 10 leaves 250.
    EXPECT_EQ(LevelProgress::GetCoins(), 300 - 2 * prices[offers[0]] - prices[offers[1]]);
    // Bought at once: the dialog stays, and no popup of the shop opened.
    EXPECT_EQ(Popups(p), std::vector<std::string>{"+ConfirmPlayMenu"});
}

TEST(ShopScenesTest, OnTheMapTheBackKeyClosesTheShopsPopupOverTheDialogThenTheDialogThenLeaves) {
    TempDataFolder data;
    UnlockLevel2();
    // Below the cheapest booster's price of 10, so the press leads to the coins popup whatever the
    // dialog offers.
    Coins(5);
    const Played p = Play(data, "wait 5\npress PlayHome\nwait 3\npress Level-1\nwait 1\n"
                                "press Item1_ShowBuyBoosterPopup\nwait 1\nback\nwait 1\nback\nwait 1\nback\nwait 1\n");
    ASSERT_EQ(p.code, 0) << p.failure;
    EXPECT_TRUE(Buys(p).empty());
    // No store appears when the coins popup closes, unlike at home, because the offer was pressed
    // in the dialog and not in the store.
    EXPECT_EQ(Popups(p), (std::vector<std::string>{"+ConfirmPlayMenu", "+BuyCoinPopup", "-BuyCoinPopup",
                                                   "-ConfirmPlayMenu"}));
    // On the map each press is logged under the rule that took it, so the list proves the order
    // from the innermost popup outwards.
    EXPECT_EQ(p.BackRules(), (std::vector<std::string>{"ShopPopup", "ConfirmPlayMenu", "HomeScene"}));
    EXPECT_EQ(p.Scenes().back(), "HomeScene");
}

TEST(ShopScenesTest, TheMapsBalanceOpensTheStoreAndItsBackKeyClosesItBeforeLeaving) {
    TempDataFolder data;
    UnlockLevel2();
    Coins(30);
    const Played p = Play(data, "wait 5\npress PlayHome\nwait 3\npress OpenStorePopup\nwait 1\npress BuySuperSwap\n"
                                "wait 0.5\nback\nwait 1\nback\nwait 1\n");
    ASSERT_EQ(p.code, 0) << p.failure;
    EXPECT_EQ(Buys(p), std::vector<std::string>{"SUPERSWAP 10"});
    EXPECT_EQ(Popups(p), (std::vector<std::string>{"+StorePopup", "-StorePopup"}));
    // The scene's rule gets its turn only at the second press, once the store is gone.
    EXPECT_EQ(p.BackRules(), (std::vector<std::string>{"ShopPopup", "HomeScene"}));
}

TEST(ShopScenesTest, InALevelTheBackKeyClosesTheStoreWithoutPausingAndTheBoosterCommandUsesTheBar) {
    TempDataFolder data;
    Coins(50);
    const Played p = Play(data, "wait 5\npress PlayHome\nwait 6\npress OpenStorePopup\nwait 1\npress BuyRainbow\n"
                                "wait 0.5\nback\nwait 1\nbooster RainbowBubble\nwait 1\n");
    ASSERT_EQ(p.code, 0) << p.failure;
    EXPECT_EQ(Buys(p), std::vector<std::string>{"RAINBOW 20"});
    EXPECT_EQ(Popups(p), (std::vector<std::string>{"+StorePopup", "-StorePopup"}));
    // The single back press went to the store, so no rule of the level ran and no pause popup is
    // in the list above.
    EXPECT_EQ(p.BackRules(), std::vector<std::string>{"ShopPopup"});
    const std::vector<Json> boosters = p.All("booster");
    ASSERT_EQ(boosters.size(), 1u);
    EXPECT_EQ(boosters[0]["name"], "RainbowBubble");
    // The one rainbow bought in the store is the one the booster line used.
    EXPECT_EQ(Count("rainbow"), 0);
}

}  // namespace
