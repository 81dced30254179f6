/*
 * Checks how GameConfig turns a JSON text into its switches and when it reads that text. The first
 * two tests pass texts straight to OnGetConfig and compare the fields and the log. The last one
 * runs the component in a world with a fake SDK: it reads once after a short delay, again when the
 * SDK reports a successful start, and a second copy gives way to the first.
 */
#include "services/GameConfig.h"

#include <gtest/gtest.h>

#include "tests/services/FakeSdkProxyClient.h"
#include "tests/services/ServicesTest.h"

namespace {

using Velmora::Utils::GameConfig;

class GameConfigTest : public ServicesTest {};

// The defaults are what an untouched GameConfig holds, so a case lists only what changes: {} means
// nothing did, and {false, 5} only a new pack.
struct Switches {
    bool bonus = false;
    int pack = GameConfig::DEFAULT_PACK;
    bool banner = false, noAds = false, showAd = false;
};

TEST_F(GameConfigTest, ConfigurationTextsSetTheSwitchesByTheirRules) {
    // Fractions are cut toward zero, so 5.9 gives 5 and "-2.7" gives -2, and a switch is on only
    // for values above 0. The int range is the limit: -2147483648 is taken and 2147483648 refused.
    // A missing key isn't logged, but a refused value is.
    const struct {
        std::string config;
        Switches expected;
        bool logged;
    } cases[] = {
        {R"({"pack":5,"bonus":1})", {true, 5}, false},
        {R"({"bonus":0})", {}, false},
        {R"({"bonus":-3})", {}, false},
        {"", {}, false},
        {"{}", {}, false},
        {R"({"banner":2,"no_ads":"1","show_ad":1.5})", {false, 70, true, true, true}, false},
        {R"({"pack":5.9})", {false, 5}, false},
        {R"({"pack":"12"})", {false, 12}, false},
        {R"({"pack":" +8 "})", {false, 8}, false},
        {R"({"pack":"-2.7"})", {false, -2}, false},
        {R"({"pack":-2147483648})", {false, -2147483648}, false},
        {R"({"PACK":5,"Bonus":1,"other":[1,2]})", {}, false},  // keys match exactly
        // Refused values: "pack" keeps what it had, a switch counts them as 0.
        {R"({"pack":"abc"})", {}, true},
        {R"({"pack":1e30})", {}, true},
        {R"({"pack":2147483648})", {}, true},
        {R"({"pack":"99999999999"})", {}, true},
        {R"({"pack":null})", {}, true},
        {R"({"pack":"0x10"})", {}, true},
        {R"({"pack":"nan"})", {}, true},
        {R"({"bonus":true})", {}, true},
        {R"({"bonus":"yes","pack":9})", {false, 9}, true},
        // Not an object: nothing changes.
        {R"({"pack":5)", {}, true},
        {"[1,2]", {}, true},
        {"not json", {}, true},
        {"{\"pack\":\"\xff\"}", {}, true},
        {std::string(100, '[') + std::string(100, ']'), {}, true},
    };
    for (const auto& k : cases) {
        // The log is shared, so without this an earlier refusal would make the later checks for a
        // message pass or fail wrongly.
        engine::Log::Clear();
        GameConfig config;
        config.OnGetConfig(k.config);
        EXPECT_EQ(config.BONUS, k.expected.bonus) << k.config;
        EXPECT_EQ(config.PACK, k.expected.pack) << k.config;
        EXPECT_EQ(config.BANNER, k.expected.banner) << k.config;
        EXPECT_EQ(config.No_Ads, k.expected.noAds) << k.config;
        EXPECT_EQ(config.Show_Ad, k.expected.showAd) << k.config;
        EXPECT_EQ(engine::Log::Contains("GameConfig:"), k.logged) << k.config;
    }
}

TEST_F(GameConfigTest, ARefusedPackKeepsTheValueAnEarlierConfigurationGave) {
    GameConfig config;
    config.OnGetConfig(R"({"pack":5,"bonus":1})");
    config.OnGetConfig(R"({"pack":"lots"})");
    EXPECT_EQ(config.PACK, 5);
    // The second text has no "bonus" key, and a missing key leaves the switch as it was.
    EXPECT_TRUE(config.BONUS);
    EXPECT_TRUE(engine::Log::Contains("PACK stays 5"));
}

TEST_F(GameConfigTest, TheSdkConfigurationIsReadInRealTimeAndAgainWhenTheSdkHasStarted) {
    auto platform = std::make_shared<FakePlatform>();
    platform->client->config = R"({"pack":5,"bonus":1})";
    UsePlatform(platform);
    StartController();
    GameConfig& config = AddOnObject<GameConfig>("GameConfig");
    world().setTimeScale(0);  // a window in the background: game time does not pass
    world().Step();
    // Still the default after the first frame, which shows that the first read waits. With the
    // time scale at 0, the wait can end within the 0.12 s below only if it runs on real time.
    EXPECT_EQ(config.PACK, 70);
    StepSeconds(0.12);
    EXPECT_EQ(config.PACK, 5);
    EXPECT_TRUE(config.BONUS);

    platform->client->config = R"({"pack":9})";
    // Post only queues the event, so the new text is read in the step that follows.
    platform->client->Post(&Velmora::Api::SdkProxyEvents::OnInitSuccess, Velmora::Api::EventArgs{});
    world().Step();
    EXPECT_EQ(config.PACK, 9);

    // The second component loses: its whole object is gone after one step, and Instance still
    // points at the first.
    AddOnObject<GameConfig>("Copy");
    world().Step();
    EXPECT_EQ(GameConfig::Instance(), &config);
    EXPECT_EQ(world().Find("Copy"), nullptr);
}

}  // namespace
