/*
 * Answers the shop from the promotion library and the ads controller, both looked up at the time
 * of the call. When the library is absent, amounts are 0, its checks are false and events are
 * dropped. Callbacks still run when there is no ads controller, so the shop is not left waiting: a
 * reward video fails at once, and an interstitial counts as closed.
 */
#include "app/platform/PlatformShopServices.h"

#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "services/ads/AdsController.h"
#include "services/promotion/KorbLib.h"
#include "services/promotion/VungleController.h"

using Korb::KorbLib;
using Velmora::Utils::AdsController;

bool PlatformShopServices::IsInternetConnection() const { return KorbLib::IsInternetConnection(); }

int PlatformShopServices::VideoRewardCoins() const {
    KorbLib* korb = KorbLib::korbLib;
    // The library can exist without its video part, so both pointers are tested.
    return korb && korb->VideoAds ? korb->VideoAds->RewardCoins() : 0;
}

int PlatformShopServices::RateRewardCoins() const {
    return KorbLib::korbLib ? KorbLib::korbLib->rewardInfo.rate_reward.coin : 0;
}

bool PlatformShopServices::FreeCoinAvailable() const {
    return KorbLib::korbLib && KorbLib::korbLib->CheckFreeCoinAvailable();
}

bool PlatformShopServices::InstallOffersAvailable() const {
    return KorbLib::korbLib && KorbLib::korbLib->checkAllAppInstall();
}

void PlatformShopServices::ShowRewardVideo(std::function<void()> onReward, std::function<void()> onFail) {
    AdsController* ads = AdsController::Instance();
    if (!ads) {
        if (onFail) onFail();
        return;
    }
    // The callbacks are captured by copy because they may run after this method has returned. Each
    // is tested before use, since calling an empty std::function throws. The number passed with
    // the reward is ignored.
    ads->ShowRewardVideo([onReward](int) {
        if (onReward) onReward();
    }, [onFail](const Velmora::Api::FailedEventArgs&) {
        if (onFail) onFail();
    });
}

bool PlatformShopServices::RewardVideoReady() const {
    AdsController* ads = AdsController::Instance();
    // A loaded video still counts as not ready once ads are removed.
    return ads && !ads->IsAdRemoved() && ads->IsRewardVideoLoaded();
}

// Only letters, digits, dots and underscores pass, so the name can be appended to the address
// without escaping. "com.example.game" gives a page, "a&b" gives an empty string.
std::string PlatformShopServices::StorePage(std::string_view packageName) {
    if (packageName.empty() || packageName.size() > 255) return {};
    for (char c : packageName) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!ok) return {};
    }
    return std::string(STORE_DETAILS) + std::string(packageName);
}

void PlatformShopServices::OpenRatePage() {
    const KorbLib* korb = KorbLib::korbLib;
    const std::string page = korb ? StorePage(korb->packageName) : "";
    // Empty covers both a missing library and a package name that StorePage refuses; neither opens
    // a page.
    if (page.empty()) {
        engine::Log::Write("No store page to rate the game on: the app has no package name");
        return;
    }
    engine::Application::OpenURL(page);
}

void PlatformShopServices::SendEvent(const std::string& label, const std::string& category, const std::string& action) {
    if (KorbLib* korb = KorbLib::korbLib) korb->SendEvent(label, category, action);
}

void PlatformShopServices::LogScreen(const std::string& name) {
    if (KorbLib* korb = KorbLib::korbLib) korb->LogScreen(name);
}

void PlatformShopServices::ShowInterstitial(std::function<void()> onClosed) {
    if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitial(std::move(onClosed));
    else if (onClosed) onClosed();
}
