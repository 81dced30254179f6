#pragma once
#include <functional>
#include <memory>
#include <string>

// What the shop asks of the platform: the network, reward videos, the
// rating page, the cross-promotion library's amounts and its event log, and
// the interstitial after a lost level. This default answers "not available"
// to everything and logs nothing, so the shop hides or disables the buttons
// that need a service; the platform layer installs a real one.
//
// Callbacks must arrive on the game's thread (the platform layer hands its
// listener callbacks to the frame loop). They may come after the scene that
// asked has gone: the shop credits a reward without its scene.
class ShopServices {
public:
    virtual ~ShopServices() = default;

    // The device reaches the network (mobile data or a local network).
    virtual bool IsInternetConnection() const { return false; }
    // Coins one reward video grants (the video component's amount).
    virtual int VideoRewardCoins() const { return 0; }
    // Coins the rating reward grants.
    virtual int RateRewardCoins() const { return 0; }
    // The cross-promotion library has free-coin offers to show.
    virtual bool FreeCoinAvailable() const { return false; }
    // Among them, apps whose install still pays coins.
    virtual bool InstallOffersAvailable() const { return false; }
    // Plays a reward video. Exactly one of the two is called, at once or
    // later: onReward when the player has earned it, onFail when the video
    // failed, was cancelled or was not ready.
    virtual void ShowRewardVideo(std::function<void()> /*onReward*/, std::function<void()> onFail) {
        if (onFail) onFail();
    }
    // A reward video could play now; when not, its buttons show disabled.
    virtual bool RewardVideoReady() const { return false; }
    // Opens the store's app-details page of the game.
    virtual void OpenRatePage() {}
    // The usage event log and the screen log.
    virtual void SendEvent(const std::string& /*label*/, const std::string& /*category*/,
                           const std::string& /*action*/) {}
    virtual void LogScreen(const std::string& /*name*/) {}
    // An interstitial ad; onClosed runs when it has gone (at once when there is none).
    virtual void ShowInterstitial(std::function<void()> onClosed) {
        if (onClosed) onClosed();
    }

    // The services every shop uses; the default until Install is called.
    static ShopServices& Current();
    // Replaces them (null puts the default back).
    static void Install(std::unique_ptr<ShopServices> services);
};
