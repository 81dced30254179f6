/*
 * Runs the ads controller against fake ad clients that record their calls and post SDK events on
 * demand. A show either reaches the client and stays open until an event settles it, or is turned
 * down at once through the caller's own callback, so a waiting game flow can go on. Interstitial
 * and full-screen ads share one set of parameterized tests built around a single close action.
 * Reward videos end in a reward or a failure, and a close without a reward becomes a failure only
 * after a grace period.
 */
#include "services/ads/AdsController.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/PreferenceStore.h"
#include "services/ads/Ads.h"
#include "services/ads/RewardAmount.h"
#include "tests/services/FakeAdClients.h"
#include "tests/services/ServicesTest.h"

namespace {

using Velmora::Api::AdEvents;
using Velmora::Api::AdPosition;
using Velmora::Api::EventArgs;
using Velmora::Api::FailedEventArgs;
using Velmora::Api::Reward;
using Velmora::Api::RewardVideoAdEvents;
using Velmora::Utils::AdsController;

class AdsControllerTest : public ServicesTest {
protected:
    // Installed before Start, because the controller makes its ad clients while starting.
    AdsControllerTest() { UsePlatform(platform); }

    AdsController& Start() {
        auto& object = world().CreateObject("Ads");
        // The SDK controller goes onto the object ahead of the ads controller, and the one step
        // below starts both.
        object.AddComponent<Velmora::Utils::SdkProxyController>();
        auto& ads = object.AddComponent<AdsController>();
        world().Step();
        return ads;
    }

    // What one reward-video show ended with.
    struct Outcome {
        int rewards = 0;
        std::vector<FailedEventArgs> failures;
    };
    // The callbacks keep a reference to the outcome, so it has to outlive every step in which the
    // show could still be answered.
    void Show(AdsController& ads, Outcome& o) {
        ads.ShowRewardVideo([&o](int amount) {
            EXPECT_EQ(amount, 0);  // the game grants its own coins
            ++o.rewards;
        }, [&o](const FailedEventArgs& e) { o.failures.push_back(e); });
    }

    std::shared_ptr<FakeAdPlatform> platform = std::make_shared<FakeAdPlatform>();
};

TEST_F(AdsControllerTest, EachFormatIsRequestedOnceAtStartWithNoUnitId) {
    AdsController& ads = Start();
    EXPECT_EQ(platform->made, (std::vector<std::string>{"banner", "interstitial", "fullScreen", "rewardVideo"}));
    // The empty quotes are the unit id: none is passed. The other formats record it as nothing
    // after "Create ".
    EXPECT_EQ(platform->banner->calls, (std::vector<std::string>{"Create Bottom ''", "LoadAd"}));
    EXPECT_EQ(platform->interstitial->calls, (std::vector<std::string>{"Create ", "LoadAd"}));
    EXPECT_EQ(platform->fullScreen->calls, (std::vector<std::string>{"Create ", "LoadAd"}));
    EXPECT_EQ(platform->rewardVideo->calls, (std::vector<std::string>{"Create ", "LoadAd"}));
    // Failures and closes later on ask for nothing more.
    platform->interstitial->Post(&AdEvents::OnAdFailed, FailedEventArgs{0, "no fill"});
    world().Steps(3);
    // Still only Create and LoadAd, so the controller does not ask for another ad after a failure.
    EXPECT_EQ(platform->interstitial->calls.size(), 2u);
    EXPECT_FALSE(ads.IsAdRemoved());
}

TEST_F(AdsControllerTest, WithAdsRemovedOnlyTheRewardVideoIsMadeAndItFailsAtOnceInsteadOfNeverAnswering) {
    // Set before the start, since the flag decides there which clients are made.
    engine::PreferenceStore::SetInt(AdsController::NO_ADS_KEY, 1);
    AdsController& ads = Start();
    EXPECT_EQ(platform->made, (std::vector<std::string>{"rewardVideo"}));
    EXPECT_EQ(platform->rewardVideo->calls, (std::vector<std::string>{"Create "}));  // never loaded
    EXPECT_FALSE(ads.banner);
    // Even a video that reports itself loaded is refused; the removed flag is what counts.
    platform->rewardVideo->loaded = true;
    Outcome o;
    Show(ads, o);
    EXPECT_EQ(o.rewards, 0);
    // No step has run since the show, so the failure came within the call itself.
    ASSERT_EQ(o.failures.size(), 1u);
    EXPECT_EQ(o.failures[0].Code, AdsController::ADS_REMOVED_CODE);
    bool closed = false;
    ads.ShowInterstitial([&] { closed = true; });
    EXPECT_TRUE(closed);
}

TEST_F(AdsControllerTest, RemovingAdsHidesTheBannerSavesTheFlagAndRefusesLaterShows) {
    AdsController& ads = Start();
    platform->interstitial->loaded = true;
    ads.ShowBanner(AdPosition::TopCenter);
    EXPECT_EQ(platform->banner->calls.back(), "ShowAd TopCenter");
    ads.RemoveAds();
    EXPECT_EQ(platform->banner->calls.back(), "HideAd");
    // The last call staying "HideAd" shows that this request never reached the client.
    ads.ShowBanner();
    EXPECT_EQ(platform->banner->calls.back(), "HideAd");
    // Reading the store again from its file proves that the flag was saved and not just held in
    // memory.
    engine::PreferenceStore::Reload();
    EXPECT_EQ(engine::PreferenceStore::GetInt(AdsController::NO_ADS_KEY), 1);
    int closes = 0;
    ads.ShowInterstitial([&] { ++closes; });
    // The close action still runs although no ad appears, as the caller may be waiting for it to
    // continue.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(platform->interstitial->calls.back(), "LoadAd");  // never shown
}

// The interstitial and the full-screen ad behave alike.
class PageAdTest : public AdsControllerTest, public ::testing::WithParamInterface<bool> {
protected:
    bool interstitial() const { return GetParam(); }
    void SetLoaded(bool loaded) {
        if (interstitial()) platform->interstitial->loaded = loaded;
        else platform->fullScreen->loaded = loaded;
    }
    // The member pointer chooses which event to raise, so one helper serves all events that carry
    // plain EventArgs.
    void Post(Velmora::Api::SdkEvent<EventArgs> AdEvents::*e) {
        if (interstitial()) platform->interstitial->Post(e, EventArgs{});
        else platform->fullScreen->Post(e, EventArgs{});
    }
    // Failures need a helper of their own because their event carries FailedEventArgs, a different
    // type from the one Post accepts.
    void PostFailed() {
        if (interstitial()) platform->interstitial->Post(&AdEvents::OnAdFailed, FailedEventArgs{0, "no fill"});
        else platform->fullScreen->Post(&AdEvents::OnAdFailed, FailedEventArgs{0, "no fill"});
    }
    void ShowPage(AdsController& ads, std::function<void()> onClose) {
        if (interstitial()) ads.ShowInterstitial(std::move(onClose));
        else ads.ShowFullScreen(std::move(onClose));
    }
    const std::vector<std::string>& Calls() {
        return interstitial() ? platform->interstitial->calls : platform->fullScreen->calls;
    }
};

TEST_P(PageAdTest, NothingLoadedRunsTheCloseActionAtOnceAndANullOneIsHarmless) {
    AdsController& ads = Start();
    int closes = 0;
    ShowPage(ads, [&] { ++closes; });
    // Counted before any step: with no ad to wait for, the action runs inside the show call.
    EXPECT_EQ(closes, 1);
    ShowPage(ads, nullptr);
    EXPECT_EQ(Calls().back(), "LoadAd");
}

TEST_P(PageAdTest, ALoadedAdRunsTheCloseActionWhenItClosesAndOnlyOnce) {
    AdsController& ads = Start();
    SetLoaded(true);
    int closes = 0, closedEvents = 0, opened = 0;
    (interstitial() ? ads.OnInterstitialAdClosed : ads.OnFullScreenAdClosed).AddListener([&] { ++closedEvents; });
    (interstitial() ? ads.OnInterstitialAdOpened : ads.OnFullScreenAdOpened).AddListener([&] { ++opened; });
    ShowPage(ads, [&] { ++closes; });
    EXPECT_EQ(Calls().back(), "ShowAd");
    Post(&AdEvents::OnAdOpened);
    world().Steps(2);
    EXPECT_EQ(opened, 1);
    // Opening the ad must not run the close action, or the game would go on behind it.
    EXPECT_EQ(closes, 0);
    Post(&AdEvents::OnAdClosed);
    Post(&AdEvents::OnAdClosed);  // the SDK says it twice
    world().Steps(2);
    EXPECT_EQ(closes, 1);
    // Listeners hear both close events, while the action is used up by the first. Work that must
    // happen once belongs in the action.
    EXPECT_EQ(closedEvents, 2);
    EXPECT_TRUE(engine::Log::Contains(interstitial() ? "HandleInterstitialClosed event received"
                                                     : "HandleFullScreenClosed event received"));
}

TEST_P(PageAdTest, AShowThatFailsStillRunsItsCloseActionOnce) {
    AdsController& ads = Start();
    SetLoaded(true);
    int closes = 0;
    ShowPage(ads, [&] { ++closes; });
    PostFailed();
    // A close following the failure must find the action already spent, whichever of the two
    // events ran it.
    Post(&AdEvents::OnAdClosed);
    world().Steps(2);
    EXPECT_EQ(closes, 1);
}

// Bool gives false and true, so each test runs once per format; the lambda turns the value into a
// readable test name.
INSTANTIATE_TEST_SUITE_P(InterstitialAndFullScreen, PageAdTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Interstitial" : "FullScreen"; });

TEST_F(AdsControllerTest, ARewardPaysOnceAndNeitherARepeatNorALaterFailureReachesTheShowAgain) {
    AdsController& ads = Start();
    platform->rewardVideo->loaded = true;
    Outcome o;
    Show(ads, o);
    EXPECT_EQ(platform->rewardVideo->calls.back(), "ShowAd");
    auto& video = *platform->rewardVideo;
    video.Post(&RewardVideoAdEvents::OnAdRewarded, Reward{"coins", 10});
    // The first reward settles the show, so this one has no caller left to pay.
    video.Post(&RewardVideoAdEvents::OnAdRewarded, Reward{"coins", 10});
    video.Post(&RewardVideoAdEvents::OnAdClosed, EventArgs{});
    video.Post(&RewardVideoAdEvents::OnAdFailed, FailedEventArgs{0, "reload failed"});
    // Stepping past the grace period shows that the close after a reward does not turn into a late
    // failure.
    StepSeconds(AdsController::CLOSE_GRACE + 0.5);
    EXPECT_EQ(o.rewards, 1);
    EXPECT_TRUE(o.failures.empty());
    EXPECT_TRUE(engine::Log::Contains("HandleRewardVideoRewarded event received for 10 coins"));
    EXPECT_TRUE(engine::Log::Contains("admanager: ShowRewardedPopUp"));  // the repeat, with no one to pay
    EXPECT_FALSE(ads.RewardVideoPending());
}

TEST_F(AdsControllerTest, AFailedVideoReportsItsFailureOnceAndPaysNothing) {
    AdsController& ads = Start();
    platform->rewardVideo->loaded = true;
    Outcome o;
    Show(ads, o);
    platform->rewardVideo->Post(&RewardVideoAdEvents::OnAdFailed, FailedEventArgs{7, "network"});
    platform->rewardVideo->Post(&RewardVideoAdEvents::OnAdFailed, FailedEventArgs{7, "network"});
    // The failure has already settled the show, so a reward behind it pays nothing.
    platform->rewardVideo->Post(&RewardVideoAdEvents::OnAdRewarded, Reward{"coins", 10});  // too late
    world().Steps(3);
    EXPECT_EQ(o.rewards, 0);
    ASSERT_EQ(o.failures.size(), 1u);
    EXPECT_EQ(o.failures[0].Code, 7);
    EXPECT_EQ(o.failures[0].Message, "network");
}

TEST_F(AdsControllerTest, AVideoClosedWithoutARewardFailsAfterTheGraceButARewardWithinItStillPays) {
    AdsController& ads = Start();
    platform->rewardVideo->loaded = true;
    Outcome cancelled;
    Show(ads, cancelled);
    platform->rewardVideo->Post(&RewardVideoAdEvents::OnAdClosed, EventArgs{});
    // Stops 0.2 s before the grace period ends. The next 0.4 s crosses the end, and only then does
    // the close count as a failure.
    StepSeconds(AdsController::CLOSE_GRACE - 0.2);
    EXPECT_TRUE(cancelled.failures.empty());
    StepSeconds(0.4);
    ASSERT_EQ(cancelled.failures.size(), 1u);
    EXPECT_EQ(cancelled.failures[0].Code, AdsController::CLOSED_WITHOUT_REWARD_CODE);
    EXPECT_EQ(cancelled.rewards, 0);

    Outcome late;
    Show(ads, late);
    platform->rewardVideo->Post(&RewardVideoAdEvents::OnAdClosed, EventArgs{});
    // Ten frames are about 0.17 s, so the reward comes after the close but before the show has
    // been given up.
    world().Steps(10);
    platform->rewardVideo->Post(&RewardVideoAdEvents::OnAdRewarded, Reward{"coins", 10});
    // Waits out the rest of the grace period to show that the reward also called off the pending
    // failure.
    StepSeconds(AdsController::CLOSE_GRACE + 0.5);
    EXPECT_EQ(late.rewards, 1);
    EXPECT_TRUE(late.failures.empty());
}

TEST_F(AdsControllerTest, ANewShowReplacesAnUnsettledOneWhoseCallbacksThenNeverRun) {
    AdsController& ads = Start();
    platform->rewardVideo->loaded = true;
    Outcome first, second;
    Show(ads, first);
    // Only one show can be open, since a reward event does not say which show it belongs to. The
    // newer one takes its place.
    Show(ads, second);
    platform->rewardVideo->Post(&RewardVideoAdEvents::OnAdRewarded, Reward{"coins", 5});
    world().Steps(2);
    EXPECT_EQ(first.rewards, 0);
    EXPECT_EQ(second.rewards, 1);
}

TEST_F(AdsControllerTest, NotReadyToastsInTheSystemLanguageAndFailsWithCodeOne) {
    struct Case {
        const char* lang;
        std::string toast;
    };
    const char* saved = getenv("LC_ALL");
    // Copied because setenv may overwrite or release the text that getenv points to. Later on,
    // saved is only tested for null.
    const std::string restore = saved ? saved : "";
    for (const Case& c : {Case{"en_GB.UTF-8", "Toast Reward video ad is not ready yet"},
                          Case{"zh_TW.UTF-8", "Toast 广告暂未准备好"}}) {
        setenv("LC_ALL", c.lang, 1);
        platform->host.calls.clear();
        // The controller made in the first pass is used again in the second, so the language has
        // to be looked up at each show and not once at the start.
        AdsController& ads = *(AdsController::Instance() ? AdsController::Instance() : &Start());
        Outcome o;
        Show(ads, o);
        EXPECT_EQ(platform->host.calls, std::vector<std::string>{c.toast}) << c.lang;
        ASSERT_EQ(o.failures.size(), 1u);
        EXPECT_EQ(o.failures[0].Code, AdsController::NOT_READY_CODE);
        EXPECT_EQ(o.failures[0].Message, "");
        EXPECT_EQ(platform->rewardVideo->calls.back(), "LoadAd");  // nothing shown
    }
    // A variable that was unset must be unset again, because an empty LC_ALL is not the same as
    // none.
    if (saved) setenv("LC_ALL", restore.c_str(), 1);
    else unsetenv("LC_ALL");
    EXPECT_TRUE(engine::Log::Contains("Reward video ad is not ready yet"));
}

TEST_F(AdsControllerTest, TheDemoVideoPaysAfterATenthOfASecondAndClosesHalfASecondLaterWithoutTheSdk) {
    // The demo flag comes from the SDK's app info and is in place before the controllers start.
    platform->client->appInfo["demoAd"] = "y";
    AdsController& ads = Start();
    world().setTimeScale(0);  // real time only
    // True although the fake video was never marked as loaded: the demo needs no ad from the SDK.
    EXPECT_TRUE(ads.IsRewardVideoLoaded());
    int closed = 0;
    ads.OnRewardVideoAdClosed.AddListener([&] { ++closed; });
    Outcome o;
    Show(ads, o);
    world().Steps(5);  // 5/60 s
    EXPECT_EQ(o.rewards, 0);
    // Seven frames in total, 0.117 s, are just past the 0.1 s at which the demo pays.
    world().Steps(2);
    EXPECT_EQ(o.rewards, 1);
    // The close is timed from the reward. This stops about 0.05 s short of it, and the next 0.1 s
    // passes it.
    StepSeconds(AdsController::DEMO_CLOSE_DELAY - 0.05);
    EXPECT_EQ(closed, 0);
    StepSeconds(0.1);
    EXPECT_EQ(closed, 1);
    // There is no "ShowAd" among the calls, so the whole demo ran without the ad client.
    EXPECT_EQ(platform->rewardVideo->calls, (std::vector<std::string>{"Create ", "LoadAd"}));
    StepSeconds(AdsController::CLOSE_GRACE + 0.2);
    EXPECT_TRUE(o.failures.empty());
}

TEST_F(AdsControllerTest, TheFirstRewardAmountEverReportedIsWhatEveryVideoIsWorth) {
    using Velmora::Common::RewardAmount;
    EXPECT_EQ(RewardAmount::Stored(), RewardAmount::ABSENT);
    EXPECT_DOUBLE_EQ(RewardAmount::Settle(10), 10);
    // The stored 10 wins over the 20 reported later, so the worth of a video stays fixed once it
    // is known.
    EXPECT_DOUBLE_EQ(RewardAmount::Settle(20), 10);
    engine::PreferenceStore::Reload();  // it was saved
    EXPECT_FLOAT_EQ(engine::PreferenceStore::GetFloat(RewardAmount::KEY, -1), 10);
    engine::PreferenceStore::DeleteKey(RewardAmount::KEY);
    // The key was deleted just above, so this counts as a first report. A negative amount is worth
    // 0 and is not stored, which leaves the place free for a later valid one.
    EXPECT_DOUBLE_EQ(RewardAmount::Settle(-3), 0);  // not a reward: worth nothing, nothing kept
    EXPECT_EQ(RewardAmount::Stored(), RewardAmount::ABSENT);
}

TEST_F(AdsControllerTest, TheLegacyComponentShowsTheBannerWhenItsSceneStartsAndAnInterstitialWithNoCallback) {
    Start();
    platform->interstitial->loaded = true;
    auto& legacy = AddOnObject<Velmora::Utils::Ads>("Map");
    world().Step();
    // Recorded without a position, unlike "ShowAd TopCenter", so the banner stays where it was
    // created.
    EXPECT_EQ(platform->banner->calls.back(), "ShowAd");
    legacy.ShowInadsAdmob();
    EXPECT_EQ(platform->interstitial->calls.back(), "ShowAd");
    platform->interstitial->Post(&AdEvents::OnAdClosed, EventArgs{});
    // The close event finds no action to run and must pass without a crash.
    world().Steps(2);  // nothing to run, nothing breaks
    EXPECT_TRUE(engine::Log::Contains("HandleInterstitialClosed event received"));
}

TEST_F(AdsControllerTest, WithoutAPlatformNothingIsLoadedAndEveryWaitingFlowGoesOnAtOnce) {
    // Takes away the platform that the fixture's constructor installed, before any controller
    // could use it.
    UsePlatform(nullptr);
    AdsController& ads = Start();
    EXPECT_FALSE(ads.IsBannerLoaded());
    EXPECT_FALSE(ads.IsInterstitialLoaded());
    EXPECT_FALSE(ads.IsRewardVideoLoaded());
    int closes = 0;
    ads.ShowInterstitial([&] { ++closes; });
    ads.ShowFullScreen([&] { ++closes; });
    // Both actions ran without a step, so a game with no ad service is never held up.
    EXPECT_EQ(closes, 2);
    Outcome o;
    Show(ads, o);
    ASSERT_EQ(o.failures.size(), 1u);
    // Having no platform looks to the caller like a video that is not ready, so it needs no extra
    // case for it.
    EXPECT_EQ(o.failures[0].Code, AdsController::NOT_READY_CODE);
}

}  // namespace
