#pragma once
#include <string>
#include <vector>

#include "play/IBoosterBar.h"

// A booster bar that notes what level play asks of it; `shopShowing`
// stands for a shop popup over the level.
class FakeBoosterBar : public IBoosterBar {
public:
    bool shopShowing = false;
    int extraOffers = 0;
    int declines = 0;
    std::vector<int> hazards;
    struct Tint {
        int id;
        std::string part;
        int effectId;
    };
    std::vector<Tint> tints;

    void ShowBooster() override {}
    void SetInteractable(bool) override {}
    void SetActiveAntiBooster(int type) override { hazards.push_back(type); }
    void UpdateColor(int id, const std::string& name, int effectId) override { tints.push_back({id, name, effectId}); }
    void ShowAddExtraBubblePopup() override {
        ++extraOffers;
        shopShowing = true;
    }
    void DeclineAddExtraBubble() override {
        ++declines;
        shopShowing = false;
    }
    bool isActiveShop() const override { return shopShowing; }
};
