/*
 * Holds the shop's fixed tables and translates between an item, its names and a lantern colour.
 * The tables rest on position: an item's number is its row in kItems, and the shorter name tables
 * cover the first items or the fills. Going from item to text is indexing with a range check;
 * going from text to item is a search that answers nullopt when nothing matches.
 */
#include "meta/ShopCatalogue.h"

#include <algorithm>
#include <array>
#include <cctype>

using Item = Configurations::BoosterItem;

namespace {

// Rows stand in BoosterItem order, since Of takes the item's number as the row; a row out of place
// would show another item's title and picture.
constexpr std::array<ShopItemInfo, ShopCatalogue::kItemCount> kItems = {{
    {Item::RAINBOW, "RAINBOW", "Rainbow", "Rainbow bubble", "booster_rainbow",
     "Turns the next bubble into a rainbow that matches every colour it touches"},
    {Item::SUPERAIM, "SUPERAIM", "Superaim", "Super aim", "booster_superaim",
     "Extends your aim, which gives you expert accuracy"},
    {Item::SUPERSWAP, "SUPERSWAP", "Superswap", "Super swap", "booster_superswap",
     "Lets you see an extra bubble in your queue"},
    {Item::DRAGONEGG, "DRAGONEGG", "Dragon", "Dragon egg", "booster_dragonegg",
     "The next bubble hatches a dragon that bursts a wide band of the board"},
    {Item::ANTI_BANDIT, "ANTI_BANDIT", "AntiBandit", "Bandit chaser", "booster_antibandit",
     "Chases every bandit off the board so no more shots are stolen"},
    {Item::ANTI_DEATH, "ANTI_DEATH", "AntiDeath", "Skull charm", "booster_antideath",
     "Makes every death bubble on the board harmless"},
    {Item::ANTI_LATERNDRAIN, "ANTI_LATERNDRAIN", "AntiLaternDrain", "Lantern guard", "booster_antidrain",
     "Makes every lantern-drain bubble on the board harmless"},
    {Item::_10EXTRA, "_10EXTRA", "10 Extral Bubbles", "10 extra bubbles", "booster_extra10",
     "Ten more bubbles to shoot in this level"},
    {Item::LANDTERNFILL_BLUE, "LANDTERNFILL_BLUE", "Blue Landtern Fill", "Blue lantern", "booster_fill_blue",
     "Fills the blue lantern at once: water on your next shot"},
    {Item::LANDTERNFILL_RED, "LANDTERNFILL_RED", "Red Landtern Fill", "Red lantern", "booster_fill_red",
     "Fills the red lantern at once: fire on your next shot"},
    {Item::LANDTERNFILL_YELLOW, "LANDTERNFILL_YELLOW", "Yellow Landtern Fill", "Yellow lantern",
     "booster_fill_yellow", "Fills the yellow lantern at once: sun on your next shot"},
    {Item::LANDTERNFILL_GREEN, "LANDTERNFILL_GREEN", "Green Landtern Fill", "Green lantern", "booster_fill_green",
     "Fills the green lantern at once: vine on your next shot"},
}};

// By BoosterItem 0..6. "AntiLanternDrain" is spelled unlike the store's "BuyAntiLaternDrain", so
// neither table can be derived from the other.
constexpr std::array<std::string_view, ShopCatalogue::kBoosterCount> kBarButtons = {
    "RainbowBubble", "SuperAim", "SuperSwap", "DragonEgg", "AntiBandit", "AntiDeath", "AntiLanternDrain"};

constexpr std::array<std::string_view, 8> kStoreButtons = {"BuyRainbow",    "BuySuperAim",  "BuySuperSwap",
                                                           "BuyDragon",     "BuyAntiBandit", "BuyAntiDeath",
                                                           "BuyAntiLaternDrain", "Buy10Extra"};

// Runs parallel to kStoreButtons: entry i of both means item i, and Find walks them with one
// index, so they must keep the same length and order.
constexpr std::array<std::string_view, 8> kKeys = {"rainbow",    "superaim",  "superswap",       "dragonegg",
                                                   "antibandit", "antideath", "antilaterndrain", "10extra"};
constexpr std::array<std::string_view, 4> kFills = {"fill-blue", "fill-red", "fill-yellow", "fill-green"};

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower needs a value that fits an unsigned char, so a negative char has to
               // be cast first.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int Index(Item item) { return static_cast<int>(item); }

}  // namespace

const ShopItemInfo& ShopCatalogue::Of(Item item) {
    // Numbers out of range are pulled to the nearest row, so the reference is valid for any value:
    // -1 gives row 0, 15 gives row 11.
    const int i = std::clamp(Index(item), 0, kItemCount - 1);
    return kItems[static_cast<std::size_t>(i)];
}

std::optional<Item> ShopCatalogue::Find(std::string_view name) {
    // Enum names go first, over all twelve items; the later loops add the short spellings of items
    // 0..7 and of the fills.
    for (const ShopItemInfo& info : kItems)
        if (SameLetters(name, info.enumName)) return info.item;
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (SameLetters(name, kKeys[i]) || SameLetters(name, kStoreButtons[i])) return static_cast<Item>(i);
    // The fills follow one another from LANDTERNFILL_BLUE in the order of kFills: "fill-yellow" is
    // entry 2, so blue + 2.
    for (std::size_t i = 0; i < kFills.size(); ++i)
        if (SameLetters(name, kFills[i])) return static_cast<Item>(Index(Item::LANDTERNFILL_BLUE) + static_cast<int>(i));
    return std::nullopt;
}

std::string_view ShopCatalogue::BarButtonName(Item item) {
    const int i = Index(item);
    return i >= 0 && i < kBoosterCount ? kBarButtons[static_cast<std::size_t>(i)] : std::string_view{};
}

std::optional<Item> ShopCatalogue::FromBarButtonName(std::string_view name) {
    // Exact case here, unlike Find: "superaim" is not the bar's "SuperAim" and gives nullopt.
    for (std::size_t i = 0; i < kBarButtons.size(); ++i)
        if (name == kBarButtons[i]) return static_cast<Item>(i);
    return std::nullopt;
}

std::string_view ShopCatalogue::StoreButtonName(Item item) {
    const int i = Index(item);
    return i >= 0 && i < static_cast<int>(kStoreButtons.size()) ? kStoreButtons[static_cast<std::size_t>(i)]
                                                                : std::string_view{};
}

Item ShopCatalogue::FillOfColour(int colour) {
    switch (colour) {
        case 1: return Item::LANDTERNFILL_RED;
        case 2: return Item::LANDTERNFILL_YELLOW;
        case 3: return Item::LANDTERNFILL_GREEN;
        // Blue answers for 0 and for every colour outside 1..3, so ColourOfFill undoes this only
        // for 0..3: colour 7 becomes the blue fill, which comes back as 0.
        default: return Item::LANDTERNFILL_BLUE;
    }
}

int ShopCatalogue::ColourOfFill(Item item) {
    switch (item) {
        case Item::LANDTERNFILL_BLUE: return 0;
        case Item::LANDTERNFILL_RED: return 1;
        case Item::LANDTERNFILL_YELLOW: return 2;
        case Item::LANDTERNFILL_GREEN: return 3;
        // Marks an item that fills no lantern; test for it before using the result as a colour or
        // an index.
        default: return -1;
    }
}
