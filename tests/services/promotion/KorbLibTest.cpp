/*
 * Checks how the promotion library takes its data from the SDK's configuration, decides whether
 * free coins are on offer, and pays out and shows coins. A test puts a promotion into the fake
 * client, adds the library to the world and steps a frame so that it reads the data. Coins go
 * through a static host, here one that notes the sums shown, while the balance and the "Rated"
 * mark are kept in the preferences. The host and the network state are global, so the fixture puts
 * both back afterwards.
 */
#include "services/promotion/KorbLib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/PreferenceStore.h"
#include "services/SdkProxy.h"
#include "services/ads/RewardAmount.h"
#include "services/promotion/IKorbHost.h"
#include "services/promotion/VungleController.h"
#include "tests/services/FakeSdkProxyClient.h"
#include "tests/services/ServicesTest.h"

namespace {

using Korb::InstallItem;
using Korb::KorbLib;

// Writes down what the shop's labels were shown.
class RecordingHost : public Korb::IKorbHost {
public:
    explicit RecordingHost(std::vector<int>* shown) : shown_(shown) {}
    void ShowCoins(int coins) override { shown_->push_back(coins); }

private:
    // Not owned: it points into the fixture, which has to outlive this host.
    std::vector<int>* shown_;
};

class KorbLibTest : public ServicesTest {
protected:
    // The members declared further down already exist here, since they are initialised before the
    // constructor's body runs.
    KorbLibTest() {
        UsePlatform(platform);
        KorbLib::SetHost(std::make_unique<RecordingHost>(&shown));
    }
    ~KorbLibTest() override {
        // The static host holds a pointer to the list of this fixture. The body of the destructor
        // runs before the members go, so the host is dropped while the list still exists.
        KorbLib::SetHost(nullptr);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
    }
    // Takes the value of the "promotion" member as JSON text: "{}" makes the configuration
    // {"promotion": {}}. The configuration is set before the step in which the library reads it.
    KorbLib& Start(const std::string& promotion) {
        platform->client->config = R"({"promotion": )" + promotion + "}";
        auto& korb = AddOnObject<KorbLib>("KorbLib");
        world().Step();
        return korb;
    }

    std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
    std::vector<int> shown;
};

TEST_F(KorbLibTest, TheDataComesFromTheSdksConfigurationAndTheFirstLibraryLivesOn) {
    KorbLib& korb = Start(R"({"APPID_ANDROID": "org.example.kite", "RateURL": "https://example.org/rate",
                             "MoreApp": [{"title": "Kite"}], "VideoAds": {"coinAddVL": 12}})");
    EXPECT_EQ(KorbLib::korbLib, &korb);
    EXPECT_TRUE(korb.hasPromotion);
    EXPECT_EQ(korb.appId, "org.example.kite");
    EXPECT_EQ(korb.packageName, "fake.package");
    EXPECT_EQ(korb.MoreApp.size(), 1u);
    ASSERT_NE(korb.VideoAds, nullptr);
    EXPECT_EQ(korb.VideoAds->RewardCoins(), 12);
    // A second library removes itself in its first frame, and the static pointer stays with the
    // first.
    AddOnObject<KorbLib>("Copy");
    world().Step();
    EXPECT_EQ(world().Find("Copy"), nullptr);
    EXPECT_EQ(KorbLib::korbLib, &korb);
}

TEST_F(KorbLibTest, FreeCoinsNeedTheNetworkAndAnOfferLeft) {
    struct Case {
        const char* name;
        bool online;
        bool rated;
        std::string promotion;
        bool available;
    };
    const std::string install = R"({"InstallApp": [{"installUrl": "https://example.org/kite", "coin": 30}]})";
    const std::string rate = R"({"rewardInfo": {"rate_reward": {"url": "https://example.org/rate", "coin": 50}}})";
    const Case cases[] = {
        {"an install reward", true, false, install, true},
        {"no network", false, false, install, false},
        {"an install of no coins, no rate reward",
         true, false, R"({"InstallApp": [{"installUrl": "https://example.org/kite", "coin": 0}]})", false},
        {"the rate reward", true, false, rate, true},
        {"the rate reward once rated", true, true, rate, false},
        {"a rate reward with no address",
         true, false, R"({"rewardInfo": {"rate_reward": {"url": "", "coin": 50}}})", false},
        {"no video counter at all", true, false, rate, true},
    };
    // One library serves all the cases, so Apply() has to replace the data and not add to it. Were
    // the 30-coin install of the first case kept, the install of no coins would wrongly count as
    // an offer.
    KorbLib& korb = Start("{}");
    for (const Case& c : cases) {
        engine::Application::SetInternetReachability(c.online ? engine::NetworkReachability::ViaCarrier
                                                              : engine::NetworkReachability::NotReachable);
        engine::PreferenceStore::SetInt("Rated", c.rated ? 1 : 0);
        korb.Apply(Korb::PromotionData::Parse(nlohmann::json::parse(c.promotion)));
        EXPECT_EQ(korb.CheckFreeCoinAvailable(), c.available) << c.name;
    }
    EXPECT_EQ(korb.VideoAds, nullptr);
}

TEST_F(KorbLibTest, AddCoinSavesAtOnceAndCountsTheLabelsUpAfterHalfASecond) {
    KorbLib& korb = Start("{}");
    // The labels count on from this balance of 10, one coin at a time: 11, 12, 13.
    KorbLib::Host().Credit(10);
    korb.AddCoin(3);
    EXPECT_EQ(KorbLib::Host().Balance(), 13);
    // Reads the store anew, so the 13 has to come from what was saved and not from memory.
    engine::PreferenceStore::Reload();
    EXPECT_EQ(engine::PreferenceStore::GetInt("coin"), 13);  // saved before the count
    // The clock stands at 0.45 s here, just short of the half second, then at 0.55 s with one coin
    // shown and at 0.75 s with all three. The further second shows that the count stops.
    StepSeconds(0.45);
    EXPECT_TRUE(shown.empty());
    StepSeconds(0.1);
    EXPECT_EQ(shown, std::vector<int>{11});
    StepSeconds(0.2);
    EXPECT_EQ(shown, (std::vector<int>{11, 12, 13}));
    StepSeconds(1);
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(KorbLibTest, AnInstallRewardIsPaidOncePerAddress) {
    KorbLib& korb = Start(R"({"InstallApp": [{"installUrl": "https://example.org/kite", "coin": 30},
                                             {"installUrl": "https://example.org/kite", "coin": 30}]})");
    EXPECT_TRUE(korb.checkAllAppInstall());
    EXPECT_TRUE(korb.RewardInstall(korb.InstallApp[0]));
    // The reward is remembered by address and not by list entry, so the balance ends at 30 and not
    // 60.
    EXPECT_FALSE(korb.RewardInstall(korb.InstallApp[1]));  // the same app listed twice
    EXPECT_FALSE(korb.RewardInstall(korb.InstallApp[0]));
    EXPECT_EQ(KorbLib::Host().Balance(), 30);
    EXPECT_TRUE(KorbLib::IsInstalled("https://example.org/kite"));
    // True above while an install was still unpaid, false now that the one address has been paid.
    EXPECT_FALSE(korb.checkAllAppInstall());
}

TEST_F(KorbLibTest, AVideoIsWorthTheFirstRewardTheSdkReportedOnceThereIsOne) {
    KorbLib& korb = Start(R"({"VideoAds": {"coinAddVL": 12}})");
    EXPECT_EQ(korb.VideoAds->RewardCoins(), 12);
    Velmora::Common::RewardAmount::Settle(25);
    EXPECT_EQ(korb.VideoAds->RewardCoins(), 25);
}

TEST_F(KorbLibTest, AConfigurationWithoutPromotionPromotesNothing) {
    // Set by hand, because Start() would wrap the text in an object and the case here is a
    // configuration that does not parse at all.
    platform->client->config = "not json";
    KorbLib& korb = AddOnObject<KorbLib>("KorbLib");
    world().Step();
    EXPECT_FALSE(korb.hasPromotion);
    EXPECT_TRUE(korb.MoreApp.empty());
    // The default number when no promotion gives one.
    EXPECT_EQ(korb.RateCondition(), 5);
    EXPECT_FALSE(korb.CheckFreeCoinAvailable());
}

}  // namespace
