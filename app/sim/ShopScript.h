#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SimCommand;

namespace engine {
class World;
}  // namespace engine

// The shop's script commands, as a player would use the shop:
//   press NAME     tap the button of that name: a shop button ("BuyRainbow",
//                  "Buy10Extra", "CloseWarning", ...), a bar button
//                  ("RainbowBubble") or the balance ("OpenStorePopup").
//                  While a shop popup shows only its buttons can be reached.
//                  Waits up to 10 s for the button to show.
//   buy ITEM       buy an item where it is offered: the store (opened first
//                  when needed), the extra-shots offer or the single-item
//                  popup. ITEM is a count key ("rainbow"), an item name
//                  ("SUPERAIM", "_10EXTRA", "LANDTERNFILL_RED"), a store
//                  button ("BuySuperSwap"), "10extra" or "fill-blue".
//   booster NAME   use a bar booster ("RainbowBubble", "SuperAim",
//                  "SuperSwap", "DragonEgg", "AntiBandit", "AntiDeath",
//                  "AntiLanternDrain"); also written "UseBooster NAME". Waits
//                  for the shooter to be ready, like a shot.
class ShopScript {
public:
    static constexpr double kPressPatience = 10;  // simulated seconds

    // Reads one line; false when its first word is not a shop command.
    // Throws SimScriptError for a shop command it cannot read.
    static bool Parse(int line, const std::vector<std::string_view>& words, SimCommand& out);
    static bool NeedsShooter(const SimCommand& command);

    // One attempt in the current frame: true when the command is over
    // (done, or impossible now; `error` then says why). False: try again
    // next frame.
    static bool Try(const SimCommand& command, engine::World& world, std::string& error);
};
