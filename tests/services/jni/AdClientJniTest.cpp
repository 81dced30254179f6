// The four ad formats over a real JVM against the Java double of the SDK:
// what the game asks the SDK, and the SDK's listener calls, from threads of
// its own, reaching the ads controller on the game thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/PreferenceStore.h"
#include "services/ads/AdPosition.h"
#include "services/ads/BannerAd.h"
#include "services/ads/AdsController.h"
#include "services/ads/RewardAmount.h"
#include "services/ads/RewardVideoAd.h"
#include "services/jni/JniPlatform.h"
#include "tests/services/ServicesTest.h"
#include "tests/services/jni/JavaDouble.h"

namespace {

using Velmora::Api::FailedEventArgs;
using Velmora::Utils::AdsController;

// Runs the ads controller on the JNI platform. The JVM is started once for the suite, because a
// process can hold only one, while the double is reset for each test.
class JniAdsTest : public ServicesTest {
protected:
    static void SetUpTestSuite() { JavaDouble::Start(); }
    JniAdsTest() {
        // The reset comes before the other settings, so that nothing scripted by an earlier test
        // is left and the lines below it stand.
        JavaDouble::Reset();
        JavaDouble::CallbackFromOwnThread(true);
        UsePlatform(std::make_shared<Velmora::Android::JniPlatform>());
    }
    // A test that depends on a stored preference sets it before this call, because the single step
    // here is enough for the controller to make its load requests.
    AdsController& Start() {
        auto& object = world().CreateObject("Services");
        object.AddComponent<Velmora::Utils::SdkProxyController>();
        auto& ads = object.AddComponent<AdsController>();
        world().Step();
        return ads;
    }
    // The calls the double saw, without the loaded-or-not questions.
    static std::vector<std::string> AdCalls() {
        // The filter goes by spelling: a name ending in "Loaded(" is a question and is dropped,
        // while "loadBannerAd(" has no such capital L and stays.
        std::vector<std::string> out;
        for (const std::string& c : JavaDouble::CallList())
            if (c.find("Ad") != std::string::npos && c.find("Loaded(") == std::string::npos) out.push_back(c);
        return out;
    }
    static bool Called(const std::string& call) {
        // One copy is held, because begin and end must come from the same vector and CallList
        // builds a new one each time.
        const auto calls = JavaDouble::CallList();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // The order matters: joining the double's threads first makes sure their calls have been
    // handed over, and the steps then run them on the game thread. The other way round, a late
    // call could miss the steps.
    void Deliver(double seconds = 0.2) {
        JavaDouble::AwaitCallbacks();
        StepSeconds(seconds);
    }
    struct Outcome {
        int rewards = 0;
        std::vector<FailedEventArgs> failures;
    };
    // Both callbacks hold a reference to o, so the Outcome has to live until the results have been
    // delivered.
    static void Show(AdsController& ads, Outcome& o) {
        ads.ShowRewardVideo([&o](int) { ++o.rewards; }, [&o](const FailedEventArgs& e) { o.failures.push_back(e); });
    }
};

TEST_F(JniAdsTest, EachFormatLoadsWithTheActivityAndItsClientAsListenerAndPositionsCrossByUpperCaseName) {
    AdsController& ads = Start();
    // The whole vector is compared, so the order of the loads counts and an additional ad call
    // would fail too.
    EXPECT_EQ(AdCalls(), (std::vector<std::string>{"loadBannerAd(activity,BOTTOM,listener)",
                                                   "loadInterstitialAd(activity,listener)",
                                                   "loadFullScreenAd(activity,listener)",
                                                   "loadRewardVideoAd(activity,listener)"}));
    EXPECT_EQ(JavaDouble::Instances(), 5);  // the SDK's client and one per ad client
    ads.ShowBanner(Velmora::Api::AdPosition::TopCenter);
    // Without a position the shorter Java overload is used, so no default position appears in the
    // recorded call.
    ads.ShowBanner();
    ads.HideBanner();
    ads.banner->Destroy();
    const std::vector<std::string> calls = AdCalls();
    // Fatal, because stepping back four from the end of a shorter vector would be undefined.
    ASSERT_GE(calls.size(), 4u);
    const std::vector<std::string> tail(calls.end() - 4, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"showBannerAd(activity,TOPCENTER)", "showBannerAd(activity)",
                                              "hideBannerAd(activity)", "destroyBannerAd(activity)"}));
    JavaDouble::AdLoaded("banner", true);
    EXPECT_TRUE(ads.IsBannerLoaded());
}

TEST_F(JniAdsTest, WithNoAdsSetNoBannerOrInterstitialIsEverRequested) {
    engine::PreferenceStore::SetInt(AdsController::NO_ADS_KEY, 1);
    AdsController& ads = Start();
    // The interstitial counts as loaded, so if none is shown the reason is the preference and not
    // a missing ad.
    JavaDouble::AdLoaded("interstitial", true);
    bool closed = false;
    ads.ShowInterstitial([&] { closed = true; });
    ads.ShowBanner();
    // Checked without delivering anything: the close action runs inside ShowInterstitial when no
    // ad is shown, so a flow waiting on it goes on.
    EXPECT_TRUE(closed);
    EXPECT_TRUE(AdCalls().empty()) << JavaDouble::Calls();
    EXPECT_EQ(JavaDouble::Instances(), 2);  // the SDK's client and the rewarded video's, never loaded
}

TEST_F(JniAdsTest, AnInterstitialRunsItsCloseActionWhenTheSdkClosesItFromItsOwnThread) {
    AdsController& ads = Start();
    JavaDouble::AdLoaded("interstitial", true);
    int closes = 0;
    ads.ShowInterstitial([&] { ++closes; });
    EXPECT_TRUE(Called("showInterstitialAd(activity)"));
    // Time passes with no listener call, which shows that the close action waits for the SDK and
    // not for a timer.
    Deliver();
    EXPECT_EQ(closes, 0);  // the ad is still up
    JavaDouble::AdPlay("interstitial", "onAdOpened,onAdClosed");
    Deliver();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(JavaDouble::ListenerThreads(), "sdk-callback");
}

TEST_F(JniAdsTest, AShowTheSdkRefusesStillRunsTheCloseAction) {
    AdsController& ads = Start();
    JavaDouble::AdLoaded("fullScreen", true);
    // The Java method throws instead of showing, so no close call will come from the SDK. The
    // close action has to run anyway, or the game would wait for good.
    JavaDouble::ThrowOn("showFullScreenAd");
    int closes = 0;
    ads.ShowFullScreen([&] { ++closes; });
    Deliver();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(engine::Log::Contains("showFullScreenAd"));
}

TEST_F(JniAdsTest, ARewardedVideoPaysOnceAndEveryVideoIsWorthTheFirstAmountTheSdkReported) {
    AdsController& ads = Start();
    std::vector<double> amounts;
    // Listens on the ad itself, next to the controller, and so also sees the reports the
    // controller doesn't pay for.
    ads.rewardVideo->events.OnAdRewarded.AddListener(
        [&](const void*, const Velmora::Api::Reward& r) { amounts.push_back(r.Amount); });
    JavaDouble::AdLoaded("rewardVideo", true);
    JavaDouble::AdOnShow("rewardVideo", "onAdOpened,onAdStarted,onAdRewarded:coins:10,onAdCompleted,onAdClosed");
    Outcome first;
    Show(ads, first);
    // The wait goes past CLOSE_GRACE, so the outcome is settled and a second payment would have
    // had time to show.
    Deliver(AdsController::CLOSE_GRACE + 0.2);
    EXPECT_EQ(first.rewards, 1);
    EXPECT_TRUE(first.failures.empty());

    JavaDouble::AdOnShow("rewardVideo", "onAdRewarded:coins:20,onAdRewarded:coins:20,onAdClosed");
    Outcome second;
    Show(ads, second);
    Deliver(AdsController::CLOSE_GRACE + 0.2);
    EXPECT_EQ(second.rewards, 1);  // reported twice, paid once
    // One report from the first video and two from the second. The second video's 20s arrive as
    // 10, the amount kept from the first.
    EXPECT_EQ(amounts, (std::vector<double>{10, 10, 10}));
    EXPECT_FLOAT_EQ(Velmora::Common::RewardAmount::Stored(), 10);
}

TEST_F(JniAdsTest, AFailedOrCancelledVideoPaysNothingAndSaysWhy) {
    struct Case {
        const char* script;
        int code;
        const char* message;
    };
    AdsController& ads = Start();
    JavaDouble::AdLoaded("rewardVideo", true);
    // A failure passes on the SDK's own message with code 0, while a close without a reward gets
    // the controller's code and text. Both run on one controller, so the first failure must also
    // leave it able to show another video.
    for (const Case& c : {Case{"onAdFailed:no fill", 0, "no fill"},
                          Case{"onAdOpened,onAdClosed", AdsController::CLOSED_WITHOUT_REWARD_CODE,
                               "the video closed without a reward"}}) {
        JavaDouble::AdOnShow("rewardVideo", c.script);
        Outcome o;
        Show(ads, o);
        Deliver(AdsController::CLOSE_GRACE + 0.2);
        EXPECT_EQ(o.rewards, 0) << c.script;
        ASSERT_EQ(o.failures.size(), 1u) << c.script;
        EXPECT_EQ(o.failures[0].Code, c.code);
        EXPECT_EQ(o.failures[0].Message, c.message);
    }
    // No reward was reported, so no first amount may have been stored for later videos.
    EXPECT_EQ(Velmora::Common::RewardAmount::Stored(), Velmora::Common::RewardAmount::ABSENT);
}

}  // namespace
