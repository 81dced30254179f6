/*
 * Reports shop activity from two sources: the ShopEvents slots that Install fills, and the stored
 * coin balance, which Poll compares with the last one seen. Install comes first, since it sets the
 * balance to compare with.
 */
#include "app/sim/ShopEventLog.h"

#include <string>

#include "board/LevelProgress.h"
#include "meta/ShopEvents.h"

ShopEventLog::ShopEventLog(MakeEvent event, Emit emit, bool reportPopups)
    : event_(std::move(event)), emit_(std::move(emit)), reportPopups_(reportPopups) {}

// The slots capture this, so they must be emptied before the object is gone.
ShopEventLog::~ShopEventLog() { ShopEvents::Current().Clear(); }

void ShopEventLog::Install() {
    ShopEvents& ev = ShopEvents::Current();
    ev.Clear();
    ev.onBuy = [this](const std::string& item, int price) {
        nlohmann::ordered_json e = event_("buy");
        e["item"] = item;
        e["price"] = price;
        emit_(e);
    };
    ev.onBooster = [this](const std::string& name) {
        nlohmann::ordered_json e = event_("booster");
        e["name"] = name;
        emit_(e);
    };
    if (reportPopups_)
        ev.onPopup = [this](const std::string& name, bool open) {
            nlohmann::ordered_json e = event_("popup");
            e["name"] = name;
            e["open"] = open;
            emit_(e);
        };
    // Noted without an event: with 100 coins here and 150 at the next Poll, one "coins" event goes
    // out with balance 150.
    balance_ = LevelProgress::GetCoins();
}

void ShopEventLog::Poll() {
    const int now = LevelProgress::GetCoins();
    if (now == balance_) return;
    balance_ = now;
    nlohmann::ordered_json e = event_("coins");
    e["balance"] = now;
    emit_(e);
}
