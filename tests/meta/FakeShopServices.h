#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/ShopServices.h"

// Services a test answers by hand: a reward video waits until the test
// grants or fails it (or answers twice, as a broken platform might).
class FakeShopServices : public ShopServices {
public:
    struct Log {
        bool online = true;
        int videoCoins = 7;
        int rateCoins = 5;
        bool freeCoins = false;
        bool videoReady = true;
        bool installOffers = false;
        std::vector<std::function<void()>> rewards, failures;
        std::vector<std::string> events, screens;
        int interstitials = 0;
        // Interstitials stay up until the test closes them (their callbacks).
        bool holdInterstitials = false;
        std::vector<std::function<void()>> openInterstitials;
        int ratePages = 0;
    };

    // Installs a fake and returns what it records; the destructor of the
    // returned guard puts the default services back.
    struct Installed {
        std::shared_ptr<Log> log = std::make_shared<Log>();
        Installed() { ShopServices::Install(std::make_unique<FakeShopServices>(log)); }
        ~Installed() { ShopServices::Install(nullptr); }
        Log* operator->() const { return log.get(); }
    };

    explicit FakeShopServices(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    bool IsInternetConnection() const override { return log_->online; }
    int VideoRewardCoins() const override { return log_->videoCoins; }
    int RateRewardCoins() const override { return log_->rateCoins; }
    bool FreeCoinAvailable() const override { return log_->freeCoins; }
    bool InstallOffersAvailable() const override { return log_->installOffers; }
    bool RewardVideoReady() const override { return log_->videoReady; }
    void ShowRewardVideo(std::function<void()> onReward, std::function<void()> onFail) override {
        log_->rewards.push_back(std::move(onReward));
        log_->failures.push_back(std::move(onFail));
    }
    void OpenRatePage() override { ++log_->ratePages; }
    void SendEvent(const std::string& label, const std::string& category, const std::string& action) override {
        log_->events.push_back(label + "|" + category + "|" + action);
    }
    void LogScreen(const std::string& name) override { log_->screens.push_back(name); }
    void ShowInterstitial(std::function<void()> onClosed) override {
        ++log_->interstitials;
        if (log_->holdInterstitials) log_->openInterstitials.push_back(std::move(onClosed));
        else if (onClosed) onClosed();
    }

private:
    std::shared_ptr<Log> log_;
};
