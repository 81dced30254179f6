/*
 * Runs the game's ads from request to callback. Start reads the purchase flag, creates the ad
 * objects and loads them; a show call then stores the caller's callback in a slot and shows the
 * ad, and the ad's events empty that slot and run what it held. Whole-screen ads share ShowPage
 * and SubscribePage, while the rewarded video has its own handlers and two slots, one for the
 * reward and one for the failure. Timed routines carry a show number so that they can tell whether
 * a newer show has begun.
 */
#include "services/ads/AdsController.h"

#include <charconv>
#include <string>
#include <utility>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "services/ListenerEventQueue.h"
#include "services/SdkProxy.h"
#include "services/SdkProxyController.h"
#include "services/Toast.h"
#include "services/ads/BannerAd.h"
#include "services/ads/FullScreenAd.h"
#include "services/ads/InterstitialAd.h"
#include "services/ads/RewardVideoAd.h"

namespace Velmora::Utils {
namespace {

// A plain pointer that owns nothing; Awake fills it and OnDestroy clears it.
AdsController*& Slot() {
    static AdsController* instance = nullptr;
    return instance;
}

// Takes what a slot holds and empties it, so it can run only once.
template <class F>
F Take(F& slot) {
    F taken = std::move(slot);
    // A moved-from std::function is not guaranteed to be empty, so it is cleared here. Emptying
    // the slot before the caller runs the callback also lets that callback start another show and
    // fill the slot again.
    slot = nullptr;
    return taken;
}

// The interstitial's and the full-screen ad's handlers: the stored close
// action runs once, when the ad closes or its show fails.
template <class Ad>
void SubscribePage(Ad& ad, AdsController::Action& onClose, engine::Event<>& opened, engine::Event<>& closed,
                   std::string closedLine, std::string failedLine) {
    // The lambdas hold references to the controller's own members, which works because the
    // controller also owns the ad. The two text lines are captured by value, as they are gone once
    // this function returns.
    ad.events.OnAdOpened.AddListener([&opened](const void*, const Api::EventArgs&) { opened.Invoke(); });
    ad.events.OnAdClosed.AddListener([&onClose, &closed, closedLine](const void*, const Api::EventArgs&) {
        engine::Log::Write(closedLine);
        // The caller's action runs before the listeners of the closed event, and a second close
        // event finds the slot empty.
        if (auto run = Take(onClose)) run();
        closed.Invoke();
    });
    ad.events.OnAdFailed.AddListener([&onClose, failedLine](const void*, const Api::FailedEventArgs& e) {
        if (!onClose) return;  // a load failure: nothing waits for it
        engine::Log::Write(failedLine + e.Message);
        Take(onClose)();
    });
}

}  // namespace

AdsController* AdsController::Instance() { return Slot(); }

// Defined here rather than in the header because the unique_ptr members need the complete ad
// types, which the header only declares.
AdsController::AdsController() = default;
AdsController::~AdsController() = default;

void AdsController::Awake() {
    if (Slot() && Slot() != this) {
        // Slot() is left alone, so the first controller stays in charge.
        world().Destroy(&gameObject());
        return;
    }
    Slot() = this;
    world().DontDestroyOnLoad(&gameObject());
}

void AdsController::Start() {
    // A duplicate that Awake has sent for destruction must not request ads of its own.
    if (Slot() != this) return;
    // Must come before the requests, which all look at this flag. A missing key counts as not
    // purchased.
    isAdsPurchased = engine::PreferenceStore::GetInt(NO_ADS_KEY, 0) == 1;
    RequestBanner();
    RequestInterstitial();
    RequestFullScreen();
    InitRewardVideo();
    RequestRewardVideo();
}

void AdsController::Update() {
    // Callbacks queued by the SDK reach the ad events through this call, so without it shows could
    // stay unanswered.
    if (Slot() == this) Common::ListenerEventQueue::Main().Drain();
}

void AdsController::OnDestroy() {
    // The check keeps a dying duplicate from clearing the real instance.
    if (Slot() == this) Slot() = nullptr;
}

// --- requests, once each at start ---

void AdsController::RequestBanner() {
    if (isAdsPurchased) return;
    banner = std::make_unique<Api::BannerAd>(Api::AdPosition::Bottom, "");
    banner->LoadAd();
}

void AdsController::RequestInterstitial() {
    if (isAdsPurchased) return;
    interstitial = std::make_unique<Api::InterstitialAd>("");
    // The handlers are attached before LoadAd so that no event raised by the load is missed.
    SubscribePage(*interstitial, _OnInterstitialAdClosed, OnInterstitialAdOpened, OnInterstitialAdClosed,
                  "HandleInterstitialClosed event received", "The interstitial did not show: ");
    interstitial->LoadAd();
}

void AdsController::RequestFullScreen() {
    if (isAdsPurchased) return;
    fullscreen = std::make_unique<Api::FullScreenAd>("");
    SubscribePage(*fullscreen, _OnFullScreenAdClosed, OnFullScreenAdOpened, OnFullScreenAdClosed,
                  "HandleFullScreenClosed event received", "The full-screen ad did not show: ");
    fullscreen->LoadAd();
}

void AdsController::InitRewardVideo() {
    // Made even when ads are removed, because RequestRewardVideo and other code use the pointer;
    // only the load is skipped. OnAdCompleted gets no handler, since the reward event is what
    // settles a show.
    rewardVideo = std::make_unique<Api::RewardVideoAd>("");
    Api::RewardVideoAdEvents& e = rewardVideo->events;
    e.OnAdLoaded.AddListener([this](const void*, const Api::EventArgs&) { HandleRewardVideoLoaded(); });
    e.OnAdFailed.AddListener([this](const void*, const Api::FailedEventArgs& f) { HandleRewardVideoFailed(f); });
    e.OnAdOpened.AddListener([this](const void*, const Api::EventArgs&) { HandleRewardVideoOpened(); });
    e.OnAdStarted.AddListener([this](const void*, const Api::EventArgs&) { HandleRewardVideoStarted(); });
    e.OnAdRewarded.AddListener([this](const void*, const Api::Reward& r) { HandleRewardVideoRewarded(r); });
    e.OnAdClosed.AddListener([this](const void*, const Api::EventArgs&) { HandleRewardVideoClosed(); });
    e.OnAdLeavingApplication.AddListener(
        [this](const void*, const Api::EventArgs&) { HandleRewardVideoLeftApplication(); });
}

void AdsController::RequestRewardVideo() {
    if (!isAdsPurchased) rewardVideo->LoadAd();
}

// --- banner ---

void AdsController::ShowBanner() {
    // There is no banner before Start has run, or when ads were already removed at that time.
    if (!banner) return;
    if (isAdsPurchased) banner->HideAd();
    else banner->ShowAd();
}

void AdsController::ShowBanner(Api::AdPosition position) {
    if (!banner) return;
    if (isAdsPurchased) banner->HideAd();
    else banner->ShowAd(position);
}

void AdsController::HideBanner() {
    if (banner) banner->HideAd();
}

bool AdsController::IsBannerLoaded() { return banner && banner->IsLoaded(); }

// --- interstitial and full-screen ---

// Shows a loaded whole-screen ad and keeps onClose for its close; without
// one (or with ads removed) runs onClose at once.
template <class Ad>
void AdsController::ShowPage(Ad* ad, Action& slot, std::string_view format, Action onClose) {
    const bool shown = !isAdsPurchased && ad && ad->IsLoaded();
    // Listeners hear of the request before onClose can run, whichever way it goes.
    OnShowAsked.Invoke(format, shown);
    if (!shown) {
        if (onClose) onClose();
        return;
    }
    // Stored before ShowAd, so that a close or failure raised during the call already finds it.
    slot = std::move(onClose);
    ad->ShowAd();
}

void AdsController::ShowInterstitial(Action onClose) {
    ShowPage(interstitial.get(), _OnInterstitialAdClosed, "interstitial", std::move(onClose));
}

bool AdsController::IsInterstitialLoaded() { return interstitial && interstitial->IsLoaded(); }

void AdsController::ShowFullScreen(Action onClose) {
    ShowPage(fullscreen.get(), _OnFullScreenAdClosed, "fullScreen", std::move(onClose));
}

bool AdsController::IsFullScreenLoaded() { return fullscreen && fullscreen->IsLoaded(); }

// --- rewarded video ---

bool AdsController::IsRewardVideoLoaded() {
    if (SdkProxyController* sdk = SdkProxyController::Instance(); sdk && sdk->IsDemoAd()) return true;
    return rewardVideo && rewardVideo->IsLoaded();
}

bool AdsController::IsChinese() { return engine::Application::SystemLanguage() == "zh"; }

void AdsController::ShowRewardVideoNotReadyToast() { Toast::ShowMessage(IsChinese() ? NOT_READY_CHINESE : NOT_READY); }

void AdsController::ShowRewardVideo(onReward cbreward, onFail onfail) {
    OnShowAsked.Invoke("rewardVideo", !isAdsPurchased && IsRewardVideoLoaded());
    if (isAdsPurchased) {
        // Nothing will ever answer; the caller must not wait for it.
        if (onfail) onfail(Api::FailedEventArgs{ADS_REMOVED_CODE, "ads removed"});
        return;
    }
    // Gives this show its number; a delayed routine holding an older number leaves the newer
    // show's callbacks alone.
    const std::uint64_t show = ++rewardShow_;
    if (SdkProxyController* sdk = SdkProxyController::Instance(); sdk && sdk->IsDemoAd()) {
        _cbReward = std::move(cbreward);
        // A demo show has no failure path, so onfail is dropped; a leftover one would make the
        // show look pending after the reward.
        _cbFail = nullptr;
        StartRoutine(DemoRewardVideo(show));
        return;
    }
    if (IsRewardVideoLoaded()) {
        _cbReward = std::move(cbreward);
        // Both callbacks are in place before ShowAd, in case it raises an event at once.
        _cbFail = std::move(onfail);
        rewardVideo->ShowAd();
        return;
    }
    ShowRewardVideoNotReadyToast();
    engine::Log::Write(std::string(NOT_READY));
    if (onfail) onfail(Api::FailedEventArgs{NOT_READY_CODE, ""});
}

// Imitates a real video: the reward comes after 0.1 s and the close 0.5 s later, about 0.6 s in.
// The waits use real time, so a paused or slowed game does not hold them up.
engine::Routine AdsController::DemoRewardVideo(std::uint64_t show) {
    co_await engine::WaitForSecondsRealtime(DEMO_REWARD_DELAY);
    if (show == rewardShow_)
        if (auto reward = Take(_cbReward)) reward(0);
    co_await engine::WaitForSecondsRealtime(DEMO_CLOSE_DELAY);
    HandleRewardVideoClosed();
}

void AdsController::FailRewardVideo(const Api::FailedEventArgs& e) {
    // Cleared first, so a reward arriving after the failure cannot pay as well. With nothing
    // pending, as after a failed load, both slots are empty and nothing runs.
    _cbReward = nullptr;
    if (auto fail = Take(_cbFail)) fail(e);
}

void AdsController::HandleRewardVideoLoaded() { engine::Log::Write("HandleRewardVideoLoaded event received"); }

void AdsController::HandleRewardVideoFailed(const Api::FailedEventArgs& e) {
    engine::Log::Write("HandleRewardVideoFailed event received with message: " + e.Message);
    FailRewardVideo(e);
}

void AdsController::HandleRewardVideoOpened() {
    engine::Log::Write("HandleRewardVideoOpened event received");
    OnRewardVideoAdOpened.Invoke();
}

void AdsController::HandleRewardVideoStarted() { engine::Log::Write("HandleRewardVideoStarted event received"); }

void AdsController::HandleRewardVideoRewarded(const Api::Reward& reward) {
    char amount[32];
    const auto [end, ec] = std::to_chars(amount, amount + sizeof amount, reward.Amount);
    // to_chars writes no terminating zero, so the string is built from the range up to end; an
    // amount that does not fit is logged as "?".
    engine::Log::Write("HandleRewardVideoRewarded event received for " +
                       (ec == std::errc{} ? std::string(amount, end) : std::string("?")) + " " + reward.Type);
    if (_cbReward) {
        // Dropped before the reward runs, for two reasons: the close that follows must not fail a
        // paid show, and a new show started inside the callback must keep its own onfail.
        _cbFail = nullptr;
        // The callback always gets 0; the reported amount is only logged.
        Take(_cbReward)(0);
        return;
    }
    // Reached when no reward callback is waiting, for example on a repeated report; the routine
    // only writes to the log.
    StartRoutine(ShowRewardedPopUp());
}

engine::Routine AdsController::ShowRewardedPopUp() {
    engine::Log::Write("admanager: ShowRewardedPopUp");
    co_await engine::WaitForSecondsRealtime(POPUP_DELAY);
    engine::Log::Write("admanager: ShowRewardedPopUp1");
}

void AdsController::HandleRewardVideoClosed() {
    engine::Log::Write("HandleRewardVideoClosed event received");
    OnRewardVideoAdClosed.Invoke();
    // A show that has already paid is no longer pending, so no timer starts for it.
    if (RewardVideoPending()) StartRoutine(FailIfStillUnsettled(rewardShow_));
}

engine::Routine AdsController::FailIfStillUnsettled(std::uint64_t show) {
    co_await engine::WaitForSecondsRealtime(CLOSE_GRACE);
    // Both tests are needed. If the reward came 0.4 s after the close, nothing is pending at 1.0
    // s; if another show began meanwhile, the numbers differ and its callbacks are left alone.
    if (show == rewardShow_ && RewardVideoPending())
        FailRewardVideo(Api::FailedEventArgs{CLOSED_WITHOUT_REWARD_CODE, "the video closed without a reward"});
}

void AdsController::HandleRewardVideoLeftApplication() {
    engine::Log::Write("HandleRewardVideoLeftApplication event received");
}

// --- ads removed, float ad ---

void AdsController::RemoveAds() {
    // Takes effect at once: an interstitial or full-screen ad already loaded stays in memory, but
    // ShowPage no longer shows it.
    isAdsPurchased = true;
    engine::PreferenceStore::SetInt(NO_ADS_KEY, 1);
    // Written out right away so that the purchase does not depend on a later save.
    engine::PreferenceStore::Save();
    HideBanner();
}

void AdsController::ShowFloatAd(int position) { Api::SdkProxy::Instance().ShowFloatAd(position); }
void AdsController::HideFloatAd() { Api::SdkProxy::Instance().HideFloatAd(); }

}  // namespace Velmora::Utils
