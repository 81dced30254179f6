#pragma once
#include <functional>
#include <string>

// Notifications of the shop and the booster bar, for observers outside the
// game (the simulator's and the game driver's event logs). An unset slot
// costs nothing. Balance changes are not announced here: an observer reads
// the stored balance, which every path (shop, win menu, rewards) writes.
struct ShopEvents {
    // A purchase went through: the item's name as Configurations names it
    // ("RAINBOW", "_10EXTRA", "LANDTERNFILL_BLUE") and what it cost.
    std::function<void(const std::string& item, int price)> onBuy;
    // A booster of the bar was applied ("RainbowBubble", "SuperAim", ...).
    std::function<void(const std::string& name)> onBooster;
    // A shop popup showed (open) or was hidden, by its object name.
    std::function<void(const std::string& name, bool open)> onPopup;

    static ShopEvents& Current() {
        static ShopEvents events;
        return events;
    }
    void Clear() { *this = ShopEvents{}; }
};
