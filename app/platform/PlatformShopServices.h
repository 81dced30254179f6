#pragma once
#include "meta/ShopServices.h"

// What the shop asks of the platform, answered by the real services: reward
// videos by the ads controller, the amounts, the free-coin check, the event
// log and the rating page by the promotion library, the interstitial after
// a lost level by the ads controller. Without a service (a scene built
// without its object) the answer is the default's "not available".
class PlatformShopServices : public ShopServices {
public:
    // The store's page of an app: the details page of its package.
    static constexpr std::string_view STORE_DETAILS = "https://play.google.com/store/apps/details?id=";

    bool IsInternetConnection() const override;
    int VideoRewardCoins() const override;
    int RateRewardCoins() const override;
    bool FreeCoinAvailable() const override;
    bool InstallOffersAvailable() const override;
    void ShowRewardVideo(std::function<void()> onReward, std::function<void()> onFail) override;
    bool RewardVideoReady() const override;
    void OpenRatePage() override;
    void SendEvent(const std::string& label, const std::string& category, const std::string& action) override;
    void LogScreen(const std::string& name) override;
    void ShowInterstitial(std::function<void()> onClosed) override;

    // The store's page of a package; "" for a name a package cannot have.
    static std::string StorePage(std::string_view packageName);
};
