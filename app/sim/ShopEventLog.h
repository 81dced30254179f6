#pragma once
#include <functional>
#include <nlohmann/json.hpp>

// The shop's lines of a run's event log, for `sim` and the game driver:
//   {"event":"coins","balance":N}           the stored balance changed
//   {"event":"buy","item":NAME,"price":P}   a purchase went through
//   {"event":"booster","name":NAME}         a bar booster took effect
//   {"event":"popup","name":NAME,"open":B}  a shop popup showed or went
//                                           (unless left to a menu watcher)
// The balance is read from the store after every step, so coins from any
// path (purchases, the win menu, rewards) are seen, once per change.
class ShopEventLog {
public:
    // `event(name)` makes an event object with its "event" and "frame";
    // `emit` writes it.
    using MakeEvent = std::function<nlohmann::ordered_json(const char* name)>;
    using Emit = std::function<void(const nlohmann::ordered_json& event)>;

    // reportPopups false: the popups are left to an observer that reports
    // every menu (the shop's popups are focus scopes, see PopupWatch).
    ShopEventLog(MakeEvent event, Emit emit, bool reportPopups = true);
    ~ShopEventLog();
    ShopEventLog(const ShopEventLog&) = delete;
    ShopEventLog& operator=(const ShopEventLog&) = delete;

    // Takes the shop's notifications and notes the balance to compare with.
    void Install();
    // After each step.
    void Poll();

private:
    MakeEvent event_;
    Emit emit_;
    bool reportPopups_ = true;
    int balance_ = 0;
};
