#pragma once
#include "services/promotion/IKorbHost.h"

// The promotion library's coins are the shop's: the balance through
// LevelProgress (saved at once, never below 0), the labels of the shop on
// screen, and the saved "Rated" flag.
class GameKorbHost : public Korb::IKorbHost {
public:
    int Balance() override;
    int Credit(int coins) override;
    void ShowCoins(int coins) override;
    bool IsRated() override;
};
