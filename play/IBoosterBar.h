#pragma once
#include <string>

#include "engine/Component.h"

// The booster bar of the game scene as level play sees it. The bar itself
// (its buttons, the counts, the shop behind it) sits above level play; the
// gameplay controller finds it on its `booster` object and calls it at the
// moments the level's rules name. Every call may come while the bar's own
// object is hidden.
class IBoosterBar : public engine::Component {
public:
    // A puzzle level starts: the counts are read and the buttons refreshed.
    virtual void ShowBooster() = 0;
    // Play begins (true) or the intro runs (false).
    virtual void SetInteractable(bool enable) = 0;
    // The board built a hazard bubble: 13 death, 64 lantern drain, 14 bandit.
    virtual void SetActiveAntiBooster(int type) = 0;
    // The super-aim tint for the loaded bubble's kind, the name of its shown
    // part and its power value.
    virtual void UpdateColor(int id, const std::string& name, int effectId) = 0;
    // The defeat sequence offers ten more shots through the shop.
    virtual void ShowAddExtraBubblePopup() = 0;
    // The offer is declined from outside the shop (a script that ended):
    // whatever the shop shows closes, as its close buttons would.
    virtual void DeclineAddExtraBubble() = 0;
    // One of the shop's popups is showing (input to the level waits).
    virtual bool isActiveShop() const = 0;
};
