#pragma once
#include <functional>

#include "board/Configurations.h"

// What the shop needs of the scene it is in besides its own popups: the
// home screen's state and the map's play dialog. The home and map scenes
// fill in what they have; an unset hook does nothing (the game scene leaves
// them all unset, it talks to the level's controller instead).
struct ShopSceneLink {
    // Home: what the home screen shows now (DELAY while a popup animates,
    // then SHOPPING, GETFREECOIN, WARNING or NOTHING).
    std::function<void(Configurations::State state)> setHomeState;

    // Map: whether the play dialog is showing, its panel animated out, the
    // dialog hidden, and the dialog opened again for the last visited level
    // (keepOffers: with the two booster offers it had).
    std::function<bool()> playDialogOpen;
    std::function<void()> animatePlayDialogOut;
    std::function<void()> hidePlayDialog;
    std::function<void(bool keepOffers)> reopenPlayDialog;

    // The free-coins popup's "install an app": the promotion's list of apps
    // whose install pays coins, over the popup.
    std::function<void()> openInstallApps;

    // The coin tutorial waits for the first purchase, and that wait ends.
    std::function<bool()> tutorialWaitingCoin;
    std::function<void()> endTutorialWaitingCoin;
};
