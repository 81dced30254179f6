/*
 * Holds the shop's prices, keys and labels as compile-time constants and looks up price and store
 * key by BoosterItem. Both lookups use the enumerator's number as an index, so the order of
 * KEYITEM and BOOSTER_PRICE must follow that enum. There is no state, and everything can be used
 * without an instance.
 */
#pragma once
#include <array>
#include <string_view>

#include "board/Configurations.h"

// Shop constants: prices, engine-store keys, popup timing and the names
// given to the usage event log.
class CoinManager {
public:
    // Engine-store keys of the seven booster counts, by BoosterItem 0..6.
    // "none" marks an item whose purchase stores no count.
    static constexpr std::array<std::string_view, 8> KEYITEM = {
        "rainbow", "superaim", "superswap", "dragonegg", "antibandit", "antideath", "antilaterndrain", "none"};

    // Prices in coins. BOOSTER_PRICE below is built from these constants, so a price is changed
    // here and not in the table.
    static constexpr int COST_RAINBOW = 20;
    static constexpr int COST_SUPERAIM = 25;
    static constexpr int COST_SUPERSWAP = 10;
    static constexpr int COST_DRAGONEGG = 100;
    static constexpr int COST_ANTI_BANDIT = 20;
    static constexpr int COST_ANTI_DEATH = 20;
    static constexpr int COST_ANTI_LATERNDRAIN = 20;
    static constexpr int COST_10EXTRA = 40;
    // The lantern prices stand for BoosterItem 8 to 11 in the order blue, red, yellow, green.
    static constexpr int COST_BLUE_LANTERN = 15;
    static constexpr int COST_RED_LANTERN = 15;
    static constexpr int COST_YELLOW_LANTERN = 15;
    static constexpr int COST_GREEN_LANTERN = 15;

    // Coin price by BoosterItem.
    static constexpr std::array<int, 12> BOOSTER_PRICE = {
        COST_RAINBOW,     COST_SUPERAIM,   COST_SUPERSWAP,        COST_DRAGONEGG,
        COST_ANTI_BANDIT, COST_ANTI_DEATH, COST_ANTI_LATERNDRAIN, COST_10EXTRA,
        COST_BLUE_LANTERN, COST_RED_LANTERN, COST_YELLOW_LANTERN, COST_GREEN_LANTERN};

    static constexpr std::string_view KEY_COIN = "coin";
    static constexpr std::string_view KEY_INSTALL = "installed-";
    static constexpr std::string_view PROMOTION = "Promotion";
    static constexpr std::string_view PROMOTION_RAINBOW = "Promo_Rainbow";
    static constexpr std::string_view PROMOTION_SUPERAIM = "Promo_SuperAim";
    static constexpr std::string_view PROMOTION_SUPERSWAP = "Promo_SuperSwap";
    static constexpr std::string_view PROMOTION_DRAGONEGG = "Promo_DragonEgg";

    static constexpr float POPUP_DELAY_TIME = 0.55f;  // seconds
    static constexpr std::string_view POPUP_SHOW_ANIMATION = "OpenCoinPopup";
    static constexpr std::string_view POPUP_HIDE_ANIMATION = "HideCoinPopup";

    static constexpr std::string_view SHOP_CATELORY = "Shop";
    static constexpr std::string_view BUY_ACTION = "Buy Item";
    static constexpr std::string_view RATING_CATEGORY = "Rating";
    static constexpr std::string_view CLICK_ACTION = "Click";
    static constexpr std::string_view MOREAPP_CATEGORY = "More App";
    static constexpr std::string_view ADS_CATELORY = "Advertisment";
    static constexpr std::string_view DOWNLOAD_ACTION = "Download";

    // Expects an enumerator from 0 to 11, as the index is not checked: DRAGONEGG is 3 and costs
    // 100. A new item needs its own entry in BOOSTER_PRICE.
    static constexpr int PriceOf(Configurations::BoosterItem item) { return BOOSTER_PRICE[static_cast<int>(item)]; }
    // "none" for the items that are not counted (extra shots, lantern fills).
    static constexpr std::string_view KeyOf(Configurations::BoosterItem item) {
        const int i = static_cast<int>(item);
        // The last entry is the fallback, so the limit is 8 - 1 = 7: ANTI_LATERNDRAIN (6) gives
        // "antilaterndrain", while _10EXTRA (7) and the lantern fills (8 to 11) give "none". A key
        // for a further counted item must go before "none". The returned view points at a string
        // literal and stays valid for the whole run.
        return i < static_cast<int>(KEYITEM.size()) - 1 ? KEYITEM[i] : KEYITEM.back();
    }
};
