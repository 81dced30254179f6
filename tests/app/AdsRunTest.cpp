// The game from launch on the desktop's platform (`run --backend desktop`):
// no third-party ads, so every flow that waits for one goes on at once; the
// rate prompt on the fifth win, and its reward paid once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "tests/app/CliRun.h"
#include "tests/app/GameRunHarness.h"
#include "tests/services/promotion/LocalServer.h"
#include "tests/services/promotion/PictureDecoder.h"

namespace {

using gamerun::Json;
using gamerun::Played;

constexpr int kLevels = 10;
constexpr int kRateCoins = 50;

// Winning scripts for the first levels on seed 1, from the bot, so they
// follow the levels as they are tuned.
class AdsRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scripts_ = new cli::CliFolder;
        const auto r = scripts_->Run({"--data-dir", scripts_->data().string(), "--content", BL_CONTENT_DIR, "bot",
                                      "--levels", "1-" + std::to_string(kLevels), "--seeds", "1", "--jobs", "4",
                                      "--scripts", (*scripts_ / "scripts").string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    static void TearDownTestSuite() {
        delete scripts_;
        scripts_ = nullptr;
    }
    static std::string WinLevel(int n) {
        return cli::ReadText(*scripts_ / "scripts" / ("level-" + std::to_string(n) + "-seed-1.txt"));
    }
    // From launch: home, then levels 1..count, each left by its win menu's
    // "next level" for the map's play dialog; `afterWin` follows win n.
    static std::string Campaign(int count, const std::function<std::string(int)>& afterWin) {
        std::string s = "wait 5\npress PlayHome\n";
        for (int n = 1; n <= count; ++n) {
            s += WinLevel(n) + "wait 6\n" + afterWin(n);
            if (n < count) s += "press NextLevel\nwait 4\npress PlayButton\n";
        }
        return s + "wait 8\n";
    }
    void WriteSdk(const std::string& text) const { std::ofstream(data / "sdk.json") << text; }

    static inline cli::CliFolder* scripts_ = nullptr;
    TempDataFolder data;
};

std::vector<std::uint64_t> FramesOf(const Played& p, const std::string& kind, const std::string& name = "") {
    std::vector<std::uint64_t> out;
    for (const Json& e : p.All(kind))
        if (name.empty() || (e.contains("name") && e["name"] == name && e.value("open", true)))
            out.push_back(e["frame"].get<std::uint64_t>());
    return out;
}

TEST_F(AdsRunTest, TheFifthWinAsksForARatingThatPaysOnceAndTheMenuIsNotShownAgain) {
    WriteSdk(R"({"packageName": "org.bubblelanterns.game", "promotion": {"RateURL": "https://example.org/rate",
                 "rewardInfo": {"rate_reward": {"url": "https://example.org/rate", "coin": 50}}}})");
    const Played p = gamerun::Play(
        data, Campaign(kLevels, [](int n) { return n == 5 ? std::string("press ShowRate\n") : std::string(); }), 900, {},
        "desktop");
    ASSERT_EQ(p.code, 0) << p.failure;
    ASSERT_EQ(p.All("victory").size(), static_cast<std::size_t>(kLevels));

    // One rate menu, between the fifth win and its win menu.
    const auto rate = FramesOf(p, "popup", "RateMenu");
    const auto wins = FramesOf(p, "victory");
    const auto menus = FramesOf(p, "popup", "WinMenu");
    ASSERT_EQ(rate.size(), 1u);
    ASSERT_EQ(menus.size(), static_cast<std::size_t>(kLevels));
    EXPECT_GT(rate[0], wins[4]);
    EXPECT_LT(rate[0], menus[4]);
    EXPECT_LT(rate[0], wins[5]);
    ASSERT_EQ(p.All("usage").size(), 1u);
    EXPECT_EQ(p.All("usage")[0]["label"], "Game Play Rating");

    // The balance: a coin a star of each level, and the rating's 50 once.
    data.Reload();
    EXPECT_TRUE(Utilities::PlayerPrefs::GetBool(LevelProgress::KEY_RATED, false));
    int stars = 0;
    for (int n = 1; n <= kLevels; ++n) stars += Utilities::PlayerPrefs::GetInt(LevelProgress::StarKey(n), 0);
    EXPECT_GE(stars, kLevels);
    EXPECT_EQ(LevelProgress::GetCoins(), stars + kRateCoins);
    EXPECT_EQ(p.End()["coins"], stars + kRateCoins);
}

TEST_F(AdsRunTest, OnTheDesktopTheInterstitialIsNoneAndTheWinMenuFollowsAtOnce) {
    const Played p = gamerun::Play(data, Campaign(2, [](int) { return std::string(); }), 300, {}, "desktop");
    ASSERT_EQ(p.code, 0) << p.failure;
    const std::vector<Json> ads = p.All("ad");
    const auto menus = FramesOf(p, "popup", "WinMenu");
    ASSERT_EQ(ads.size(), 2u);
    ASSERT_EQ(menus.size(), 2u);
    for (std::size_t i = 0; i < ads.size(); ++i) {
        EXPECT_EQ(ads[i]["format"], "interstitial");
        EXPECT_FALSE(ads[i]["shown"].get<bool>());
        // Only the win menu's own half second lies between.
        EXPECT_EQ(menus[i] - ads[i]["frame"].get<std::uint64_t>(), 31u);
    }
}

// The promotion's screens are there exactly when sdk.json names a promotion
// (its pictures from a web server on this machine).
class PromotionRunTest : public ::testing::Test {
protected:
    void SetUp() override { InstallPictureDecoder(); }
};

TEST_F(PromotionRunTest, TheMoreAppsListAndTheLevelPromotionShowOnlyWithAPromotion) {
    LocalServer server;
    ASSERT_TRUE(server.ok());
    const std::string script = "wait 5\npress MoreAppBTN\nwait 1\npress MoreAppHide\npress PlayHome\nwait 4\n"
                               "press PopupLevelAds\nwait 1\npress CloseLevelAds\nwait 1\n";
    for (const bool promoted : {true, false}) {
        SCOPED_TRACE(promoted ? "with a promotion" : "without one");
        TempDataFolder data;
        Utilities::PlayerPrefs::SetBool(LevelProgress::UnlockedKey(2), true);
        Utilities::PlayerPrefs::Flush();
        const std::string apps = R"([{"title": "Kite Garden", "thumbnailUrl": ")" + server.Url("/icon-kite.png") + R"("}])";
        const std::string ad = R"({"url": "https://example.org/kite", "image": ")" + server.Url("/icon-ad.png") + R"("})";
        std::ofstream(data / "sdk.json") << (promoted ? R"({"promotion": {"MoreApp": )" + apps +
                                                            R"(, "dataInfo": {"levelAds": )" + ad + "}}}"
                                                      : std::string("{}"));
        const Played p = gamerun::Play(data, script, 120, {}, "desktop");
        if (!promoted) {
            EXPECT_EQ(p.code, 2);
            EXPECT_NE(p.failure.find("no button 'MoreAppBTN'"), std::string::npos) << p.failure;
            continue;
        }
        ASSERT_EQ(p.code, 0) << p.failure;
        EXPECT_NE(p.Find("popup", "name", "MoreAppPanel"), nullptr);
        EXPECT_NE(p.Find("popup", "name", "LevelAds"), nullptr);
        EXPECT_EQ(server.Hits("/icon-kite.png"), 1);
    }
}

}  // namespace
