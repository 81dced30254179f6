#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "services/SdkEventArgs.h"
#include "services/ads/AdPosition.h"

namespace Velmora::Api {
class BannerAd;
class FullScreenAd;
class InterstitialAd;
class RewardVideoAd;
}  // namespace Velmora::Api

namespace Velmora::Utils {

// The ads of the game: one banner, one interstitial, one full-screen ad and
// one rewarded video, each requested once when the controller starts, and
// the "ads removed" purchase ("No_Ads" = 1), which leaves only the rewarded
// video made (but never loaded).
//
// One lives for the whole run: the first one made becomes Instance() and
// survives scene loads; a later copy destroys its own object.
//
// Threads: the ad clients raise their events on the game thread (the SDK's
// callbacks are queued; the controller drains the queue every frame, as the
// SDK controller does), so every handler and callback here runs in the
// frame loop.
//
// Every callback given to a show belongs to that show and runs at most
// once:
// - ShowInterstitial / ShowFullScreen: onClose runs when the ad closes, when
//   its show fails, or at once when there is nothing to show.
// - ShowRewardVideo: exactly one of onReward and onFail runs, once. A reward
//   the SDK reports twice pays once; a video closed without a reward fails
//   (after CLOSE_GRACE, since some SDKs report the reward after the close);
//   with ads removed or nothing loaded it fails at once. A later show's
//   callbacks replace an unsettled earlier show's, which then never run.
class AdsController : public engine::Component {
public:
    using onReward = std::function<void(int)>;
    using onFail = std::function<void(const Api::FailedEventArgs&)>;
    using Action = std::function<void()>;

    static constexpr std::string_view NO_ADS_KEY = "No_Ads";
    static constexpr std::string_view NOT_READY = "Reward video ad is not ready yet";
    static constexpr std::string_view NOT_READY_CHINESE = "广告暂未准备好";
    static constexpr int NOT_READY_CODE = 1;
    static constexpr int ADS_REMOVED_CODE = 2;
    static constexpr int CLOSED_WITHOUT_REWARD_CODE = 3;
    static constexpr double DEMO_REWARD_DELAY = 0.1;  // seconds of real time
    static constexpr double DEMO_CLOSE_DELAY = 0.5;
    static constexpr double POPUP_DELAY = 0.1;
    static constexpr double CLOSE_GRACE = 1.0;

    static AdsController* Instance();

    std::unique_ptr<Api::BannerAd> banner;
    std::unique_ptr<Api::InterstitialAd> interstitial;
    std::unique_ptr<Api::FullScreenAd> fullscreen;
    std::unique_ptr<Api::RewardVideoAd> rewardVideo;
    bool isAdsPurchased = false;

    engine::Event<> OnInterstitialAdOpened;
    engine::Event<> OnInterstitialAdClosed;
    engine::Event<> OnFullScreenAdOpened;
    engine::Event<> OnFullScreenAdClosed;
    engine::Event<> OnRewardVideoAdOpened;
    engine::Event<> OnRewardVideoAdClosed;
    // Every show asked for: the format ("interstitial", "fullScreen",
    // "rewardVideo") and whether an ad is showing for it.
    engine::Event<std::string_view, bool> OnShowAsked;

    AdsController();
    ~AdsController() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowBanner();
    void ShowBanner(Api::AdPosition position);
    void HideBanner();
    bool IsBannerLoaded();

    void ShowInterstitial(Action onClose);
    bool IsInterstitialLoaded();
    void ShowFullScreen(Action onClose);
    bool IsFullScreenLoaded();

    void ShowRewardVideo(onReward cbreward, onFail onfail);
    bool IsRewardVideoLoaded();
    void ShowRewardVideoNotReadyToast();
    // A show is waiting for its reward or its failure.
    bool RewardVideoPending() const { return static_cast<bool>(_cbReward) || static_cast<bool>(_cbFail); }

    void RemoveAds();
    bool IsAdRemoved() const { return isAdsPurchased; }

    void ShowFloatAd(int position);
    void HideFloatAd();

    // The system language is Chinese (simplified or traditional).
    static bool IsChinese();

private:
    void RequestBanner();
    void RequestInterstitial();
    void RequestFullScreen();
    void InitRewardVideo();
    void RequestRewardVideo();

    void HandleRewardVideoLoaded();
    void HandleRewardVideoFailed(const Api::FailedEventArgs& e);
    void HandleRewardVideoOpened();
    void HandleRewardVideoStarted();
    void HandleRewardVideoRewarded(const Api::Reward& reward);
    void HandleRewardVideoClosed();
    void HandleRewardVideoLeftApplication();

    template <class Ad>
    void ShowPage(Ad* ad, Action& slot, std::string_view format, Action onClose);
    // Runs the pending show's failure callback, once, and ends the show.
    void FailRewardVideo(const Api::FailedEventArgs& e);
    engine::Routine DemoRewardVideo(std::uint64_t show);
    engine::Routine ShowRewardedPopUp();
    engine::Routine FailIfStillUnsettled(std::uint64_t show);

    onReward _cbReward;
    onFail _cbFail;
    Action _OnInterstitialAdClosed;
    Action _OnFullScreenAdClosed;
    std::uint64_t rewardShow_ = 0;  // counts the rewarded-video shows
};

}  // namespace Velmora::Utils
