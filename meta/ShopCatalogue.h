#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "board/Configurations.h"

// What the shop shows for each item: its name in the event log and in
// Configurations, its title, picture and one line saying what it does.
// Prices and count keys stay in CoinManager.
struct ShopItemInfo {
    Configurations::BoosterItem item;
    std::string_view enumName;  // "RAINBOW", as events and scripts name it
    std::string_view logName;   // the end of the event label "Buy Item ..."
    std::string_view title;
    std::string_view icon;  // sprite
    std::string_view description;
};

class ShopCatalogue {
public:
    static constexpr int kItemCount = 12;
    // The seven boosters of the bar, by BoosterItem 0..6.
    static constexpr int kBoosterCount = 7;

    static const ShopItemInfo& Of(Configurations::BoosterItem item);
    // By enum name ("RAINBOW"), count key ("rainbow") or store button
    // ("BuyRainbow"), case-insensitively; also "10extra" and
    // "fill-blue"/"fill-red"/"fill-yellow"/"fill-green".
    static std::optional<Configurations::BoosterItem> Find(std::string_view name);
    // The bar button's object name of booster 0..6 ("RainbowBubble"), empty for the others.
    static std::string_view BarButtonName(Configurations::BoosterItem item);
    static std::optional<Configurations::BoosterItem> FromBarButtonName(std::string_view name);
    // The store button of items 0..7 ("BuyRainbow", "Buy10Extra"), empty for the fills.
    static std::string_view StoreButtonName(Configurations::BoosterItem item);
    // The lantern fill of bubble colour 0 blue, 1 red, 2 yellow, 3 green.
    static Configurations::BoosterItem FillOfColour(int colour);
    // The bubble colour a fill item fills, or -1.
    static int ColourOfFill(Configurations::BoosterItem item);
};
