// The game's own use of the ads against the Java double of the SDK: the
// shop's reward video paying what the SDK first reported, once a video, and
// the win menu waiting for the interstitial to close.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/platform/GamePlatform.h"
#include "app/platform/ServiceObjects.h"
#include "board/LevelProgress.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "meta/CartController.h"
#include "meta/ShopTemplates.h"
#include "services/ads/AdsController.h"
#include "services/jni/JniPlatform.h"
#include "tests/app/CliRun.h"
#include "tests/app/GameRunHarness.h"
#include "tests/services/jni/JavaDouble.h"

namespace {

using gamerun::Json;

// Each test gets its own data folder and a freshly scripted double. The installed platform is
// process-wide and is removed in the destructor, whose body runs before the data folder member is
// destroyed.
class GameAdsJniTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { JavaDouble::Start(); }
    GameAdsJniTest() {
        JavaDouble::Reset();
        JavaDouble::CallbackFromOwnThread(true);
        // The promotion's 7 differs from what the videos report, so the coin totals tell which of
        // the two was paid.
        JavaDouble::Answer("getConfig", R"({"promotion": {"VideoAds": {"coinAddVL": 7}}})");
        JavaDouble::AdLoaded("rewardVideo", true);
    }
    ~GameAdsJniTest() override { GamePlatform::Uninstall(); }

    TempDataFolder data;
};

TEST_F(GameAdsJniTest, TheShopsVideoPaysTheFirstAmountTheSdkReportedOnceAVideo) {
    // The platform is in place before the world and its service objects are created, so the
    // services find the JNI platform when they start.
    GamePlatform::Install(std::make_shared<Velmora::Android::JniPlatform>());
    ShopTemplates::Register();
    engine::World world;
    world.MakeCurrent();
    ServiceObjects::Ensure(world);
    engine::GameObject& cam = world.CreateObject("Main Camera");
    cam.AddComponent<engine::Camera>();
    CartController* shop = ShopTemplates::CreateShop(world, &cam.transform(), CartController::kHomeScene);
    world.Step();
    // Plays one video from press to result. The script has to be set before PlayVideo, since the
    // double runs it on show; its threads are then joined so that the steps after that can deliver
    // what they reported.
    const auto play = [&](const std::string& script) {
        JavaDouble::AdOnShow("rewardVideo", script);
        shop->PlayVideo();
        JavaDouble::AwaitCallbacks();
        world.Steps(60 * 2);  // the close's grace included
        EXPECT_FALSE(shop->pn->activeSelf()) << script << ": nobody is left waiting";
    };

    play("onAdOpened,onAdStarted,onAdRewarded:coins:10,onAdCompleted,onAdClosed");
    EXPECT_EQ(LevelProgress::GetCoins(), 10) << "the SDK's 10, not the promotion's 7";
    play("onAdOpened,onAdRewarded:coins:25,onAdRewarded:coins:25,onAdClosed");
    // 10 + 10 = 20. Paying the reported 25 would give 35, and paying both reports at the first
    // amount would give 30.
    EXPECT_EQ(LevelProgress::GetCoins(), 20) << "the first amount again, once";
    play("onAdOpened,onAdClosed");
    play("onAdFailed:no fill");
    EXPECT_EQ(LevelProgress::GetCoins(), 20) << "a cancelled or failed video pays nothing";

    // Reading the coins through the command line tool on the same data folder shows that they
    // reached the disk and aren't just held in memory.
    cli::CliFolder folder;
    const auto stored = folder.Run({"--data-dir", data.path().string(), "store", "get", "coin"});
    ASSERT_EQ(stored.exitCode, 0) << stored.err;
    EXPECT_EQ(stored.out, "20\n");
}

TEST_F(GameAdsJniTest, AWonLevelsWinMenuComesAfterTheInterstitialCloses) {
    JavaDouble::AdLoaded("interstitial", true);  // shown, and held until the test closes it
    // Zero means "not yet" for both frames, and the hook below relies on it to act once.
    std::uint64_t closedAt = 0, askedAt = 0;
    bool listening = false;
    // Runs after the game's steps. The ads controller doesn't exist from the start, so the
    // listener is attached the first time it is seen, and the flag keeps it from being added
    // again.
    const auto afterStep = [&](engine::World& w) {
        auto* ads = Velmora::Utils::AdsController::Instance();
        if (ads && !listening) {
            listening = true;
            ads->OnShowAsked.AddListener([&](std::string_view, bool shown) {
                // An ask that showed no ad is ignored; only a shown one starts the two seconds.
                if (shown) askedAt = w.frameCount();
            });
        }
        if (askedAt && !closedAt && w.frameCount() == askedAt + 120) {
            closedAt = w.frameCount();
            JavaDouble::AdPlay("interstitial", "onAdOpened,onAdClosed");
            // Joined here, so the close has been reported before the game takes its next step.
            JavaDouble::AwaitCallbacks();
        }
    };
    const gamerun::Played p =
        gamerun::Play(data, "wait 5\npress PlayHome\n" + gamerun::WinLevel1() + "wait 16\n", 300, afterStep, "none",
                      std::make_shared<Velmora::Android::JniPlatform>());
    ASSERT_EQ(p.code, 0) << p.failure;
    ASSERT_NE(askedAt, 0u) << "an interstitial was shown after the win";
    const Json* menu = p.Find("popup", "name", "WinMenu");
    ASSERT_NE(menu, nullptr);
    // The ad was up for two seconds; the menu came half a second after it went.
    EXPECT_GT((*menu)["frame"].get<std::uint64_t>(), closedAt);
    // 30 frames for the half second and two to spare. If the ad was asked for at frame 900, it
    // closes at 1020 and the menu must come from 1021 to 1052.
    EXPECT_LE((*menu)["frame"].get<std::uint64_t>(), closedAt + 32);
    const auto calls = JavaDouble::CallList();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "showInterstitialAd(activity)"), calls.end());
}

}  // namespace
