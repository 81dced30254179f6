// The promotion data as it arrives in the SDK's configuration, and the
// texts the panels show of it.
#include "services/promotion/PromotionData.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "services/promotion/PromotionText.h"

namespace {

using Korb::PromotionData;
using Korb::PromotionText;
using nlohmann::json;

TEST(PromotionData, AFullPromotionIsReadMemberByMember) {
    // Numbers arrive in mixed forms: the rate condition "3" and the video coin "7" are texts read
    // as numbers, while the star 4.5 is a number kept as text.
    const auto p = PromotionData::FromConfig(json::parse(R"({"pack": 5, "promotion": {
        "APPID_ANDROID": "org.example.kite", "RateURL": "https://example.org/rate",
        "FullSceenImage": "https://example.org/full.png",
        "dataInfo": {"levelAds": {"url": "https://example.org/kite", "image": "https://example.org/ad.png"},
                     "appUrl": "https://example.org/app", "number_level_passed_to_rate": {"rate_condition": "3"}},
        "rewardInfo": {"rate_reward": {"url": "https://example.org/rate", "coin": 50}, "video_reward": {"coin": "7"}},
        "VideoAds": {"coinAddVL": 10},
        "MoreApp": [{"title": "Kite", "description": "Fly", "star": 4.5, "thumbnailUrl": "https://example.org/t.png",
                     "appUrl": "https://example.org/kite"}],
        "InstallApp": [{"id": 2, "name": "Kite", "description": "Fly", "iconUrl": "https://example.org/i.png",
                        "installUrl": "https://example.org/kite", "coin": 30}]}})"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->APPID_ANDROID, "org.example.kite");
    EXPECT_EQ(p->FullSceenImage, "https://example.org/full.png");
    EXPECT_EQ(p->dataInfo.levelAds.image, "https://example.org/ad.png");
    EXPECT_EQ(p->RateCondition(), 3);
    EXPECT_EQ(p->rewardInfo.rate_reward.coin, 50);
    EXPECT_EQ(p->rewardInfo.video_reward.coin, 7);
    EXPECT_EQ(p->coinAddVL, 10);
    ASSERT_EQ(p->MoreApp.size(), 1u);
    EXPECT_EQ(p->MoreApp[0].star, "4.5");
    ASSERT_EQ(p->InstallApp.size(), 1u);
    EXPECT_EQ(p->InstallApp[0].id, 2);
    EXPECT_EQ(p->InstallApp[0].coin, 30);
}

TEST(PromotionData, NoPromotionMemberMeansNoPromotionAndNothingIsRequired) {
    EXPECT_FALSE(PromotionData::FromConfig(json::parse(R"({"pack": 5})")));
    // A promotion that is not an object counts as none, while the empty object below is a
    // promotion with default values.
    EXPECT_FALSE(PromotionData::FromConfig(json::parse(R"({"promotion": [1]})")));
    const auto empty = PromotionData::FromConfig(json::parse(R"({"promotion": {}})"));
    ASSERT_TRUE(empty);
    // 5 is the default number when the configuration has none.
    EXPECT_EQ(empty->RateCondition(), 5);
    EXPECT_FALSE(empty->coinAddVL);  // no video counter: its offer stays off
}

TEST(PromotionData, WhatCannotBeUsedIsLeftOutWithALogLineAndTheRestStays) {
    engine::Log::Clear();
    // The raw string needs the delimiter j, because the script address contains a closing bracket
    // followed by a quote, which would end a plain one.
    const auto p = PromotionData::FromConfig(json::parse(R"j({"promotion": {
        "RateURL": "javascript:alert(1)",
        "dataInfo": {"levelAds": {"url": 5, "image": "file:///etc/passwd"},
                     "number_level_passed_to_rate": {"rate_condition": "often"}},
        "rewardInfo": {"rate_reward": {"coin": -50}},
        "MoreApp": [7, {"title": "Kept", "star": "nine"}],
        "InstallApp": [{"name": "No address", "coin": 10}, {"installUrl": "ftp://example.org/x", "coin": 10},
                       {"installUrl": "https://example.org/ok", "coin": 1e12}]}})j"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->RateURL, "");
    EXPECT_EQ(p->dataInfo.levelAds.url, "");
    EXPECT_EQ(p->dataInfo.levelAds.image, "");
    EXPECT_EQ(p->RateCondition(), 5);
    // A negative reward becomes 0, so it cannot take coins away.
    EXPECT_EQ(p->rewardInfo.rate_reward.coin, 0);
    ASSERT_EQ(p->MoreApp.size(), 1u);
    EXPECT_EQ(p->MoreApp[0].title, "Kept");
    // The entry stays although its star is no number; the text is simply worth no stars.
    EXPECT_EQ(PromotionText::StarCount(p->MoreApp[0].star), 0);
    // Two of the three entries fall out, one without an address and one with an ftp address. Entry
    // 0 is therefore the third of the input, whose coin of 1e12 is far beyond a 32-bit number.
    ASSERT_EQ(p->InstallApp.size(), 1u);
    EXPECT_EQ(p->InstallApp[0].coin, 0);  // a sum no reward can be
    // The index in a log line is the place in the configuration and not in the shortened list:
    // MoreApp[0] is the bare 7, while p->MoreApp[0] is the entry after it.
    for (const char* line : {"RateURL is not an http or https address", "MoreApp[0] is not an object",
                             "InstallApp[0] has no installUrl", "coin is not a number of coins"})
        EXPECT_TRUE(engine::Log::Contains(line)) << line;
}

TEST(PromotionData, ListsStopAtTheirLimit) {
    json apps = json::array();
    // All of these entries are usable, so the limit alone can shorten the list, by exactly five.
    for (int i = 0; i < PromotionData::MAX_ENTRIES + 5; ++i) apps.push_back({{"title", std::to_string(i)}});
    const auto p = PromotionData::FromConfig(json{{"promotion", {{"MoreApp", apps}}}});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->MoreApp.size(), static_cast<std::size_t>(PromotionData::MAX_ENTRIES));
}

TEST(PromotionText, TextsAreCutAtCharactersNotBytes) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string shown;
    };
    // The limit counts characters, and the three dots come on top of it. The 16 Chinese characters
    // take 48 bytes and are cut after 15 characters, not 15 bytes. The accented letter takes two
    // bytes, so a cut by bytes would keep 13 of the letters after it where 14 are right. A byte
    // that is not UTF-8 becomes the replacement character even when nothing is cut.
    for (const Case& c : {Case{"Fifteen letters", 15, "Fifteen letters"}, Case{"Sixteen letters!", 15, "Sixteen letters..."},
                          Case{"灯笼灯笼灯笼灯笼灯笼灯笼灯笼灯笼", 15, "灯笼灯笼灯笼灯笼灯笼灯笼灯笼灯..."},
                          Case{"é" + std::string(15, 'e'), 15, "é" + std::string(14, 'e') + "..."},
                          Case{"bad \xff byte", 60, "bad \xef\xbf\xbd byte"}, Case{"", 15, ""}})
        EXPECT_EQ(PromotionText::Cut(c.text, c.limit), c.shown) << c.text;
}

TEST(PromotionText, StarsAreWholeAndBetweenNoneAndFive) {
    struct Case {
        const char* star;
        int stars;
    };
    // Fractions are dropped (4.5 gives 4), and the result is held between 0 and 5, so 12 gives 5
    // and -3 gives 0. The whole text has to be a number, which rules out "3 stars". "nan", "inf"
    // and 1e400, too large for a double, have to be caught before the conversion, since turning
    // such a value into an int is undefined in C++.
    for (const Case& c : {Case{"4.5", 4}, Case{"5", 5}, Case{"12", 5}, Case{"-3", 0}, Case{"0", 0}, Case{"nan", 0},
                          Case{"inf", 0}, Case{"", 0}, Case{"3 stars", 0}, Case{"1e400", 0}})
        EXPECT_EQ(PromotionText::StarCount(c.star), c.stars) << c.star;
}

}  // namespace
