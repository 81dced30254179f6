#pragma once
#include <optional>
#include <set>
#include <string>

#include "app/bot/BotLevel.h"

// The bot's use of the booster bar (`bot --boosters`): every run starts
// with kStock of each booster, and before the bot plans a shot it may use
// one, as a player would at that moment:
//   - the protector the bar shows, as soon as its hazard is on the board;
//   - super swap at the first shot, for a third bubble to choose from;
//   - the rainbow when three shots or fewer are left, the dragon egg at the
//     last shot, while kids are still to be freed.
// Each booster once per level. Super aim only draws a longer guide, which
// the bot, tracing its shots, does not need.
class BotBoosters {
public:
    static constexpr int kStock = 3;

    // Gives the data folder's store kStock of every booster.
    static void Stock();

    // The booster to use now, or nothing; the bot calls it when the shooter
    // is ready and it is about to plan.
    std::optional<BotAction> Next(const BotLevel& level);

private:
    std::set<std::string> used_;
};
