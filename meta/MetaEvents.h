#pragma once
#include <functional>
#include <string>
#include <vector>

// Notifications of what happens around the levels, for observers outside
// the game (the headless driver's event log). The scenes call these at
// fixed points; an unset slot costs nothing.
struct MetaEvents {
    // The play dialog opened for a level, with its best stars and the two
    // booster offers (Configurations::BoosterItem values).
    std::function<void(int level, int stars, const std::vector<int>& offers)> onDialog;
    // The player icon started walking from one level's button to another's.
    std::function<void(int from, int to)> onWalk;
    // The map's star counter was set for this visit.
    std::function<void(int total)> onStars;
    // The back key was handled by the rule of this name (or by none: "").
    std::function<void(const std::string& rule)> onBack;

    static MetaEvents& Current() {
        static MetaEvents events;
        return events;
    }
    void Clear() { *this = MetaEvents{}; }
};
