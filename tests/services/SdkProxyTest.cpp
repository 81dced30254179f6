/*
 * Checks the SDK facade with and without a client behind it, the factory that makes that client,
 * and the JSON and price text of a pay point. With a client, commands pass straight through, and
 * events the client posts wait in the main listener queue until it is drained, then reach
 * listeners with the facade as sender. The pay point tests need no services and use no fixture.
 */
#include "services/SdkProxy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/ListenerEventQueue.h"
#include "tests/services/FakeSdkProxyClient.h"
#include "tests/services/ServicesTest.h"

namespace {

using Velmora::Api::PayPoint;
using Velmora::Api::SdkProxy;
using Velmora::VelmoraClientFactory;

// Adds nothing to the base, which starts each test without a platform; a test that wants a client
// installs one itself.
class SdkProxyTest : public ServicesTest {};

TEST_F(SdkProxyTest, WithoutAClientTheFacadeAnswersItsDefaults) {
    SdkProxy& sdk = SdkProxy::Instance();
    EXPECT_FALSE(sdk.HasClient());
    EXPECT_EQ(sdk.GetConfig(), "");
    EXPECT_EQ(sdk.GetChannel(), "");
    EXPECT_EQ(sdk.GetAppName(), "");
    EXPECT_EQ(sdk.GetPackageName(), "");
    EXPECT_EQ(sdk.GetVersionName(), "");
    EXPECT_EQ(sdk.GetAppInfo("help", "fallback"), "fallback");
    EXPECT_EQ(sdk.GetVersionCode(), 0);
    EXPECT_FALSE(sdk.IsStartFromGameCenter());
    // Compared as JSON text, which covers all the written fields at once.
    EXPECT_EQ(sdk.GetPayPoint(3).ToJsonString(), PayPoint{}.ToJsonString());
    EXPECT_TRUE(sdk.GetPayPoints().empty());
    // The commands do nothing and raise nothing.
    sdk.Pay(1, "n", 100);
    sdk.Exit();
    sdk.ExCode("code");
    // Without a client no failure event is queued either, so a caller waiting for an answer to
    // these commands would wait forever.
    EXPECT_EQ(Velmora::Common::ListenerEventQueue::Main().Pending(), 0u);
}

TEST_F(SdkProxyTest, TheFacadeForwardsToItsClientAndReRaisesItsEventsAsSender) {
    auto platform = std::make_shared<FakePlatform>();
    UsePlatform(platform);
    SdkProxy& sdk = SdkProxy::Instance();
    sdk.Pay(7, "Coins", 600);  // the overload without a code
    sdk.CheckPay(7);
    // The missing code is passed on as empty text, hence the double space in the first call and
    // the trailing one in the second.
    EXPECT_EQ(platform->client->calls, (std::vector<std::string>{"Pay 7  Coins 600", "CheckPay 7 "}));

    const void* sender = nullptr;
    int failCode = 0;
    sdk.events.OnPayFailure.AddListener([&](const void* s, const Velmora::Api::FailedEventArgs& e) {
        sender = s;
        failCode = e.Code;
    });
    platform->client->Post(&Velmora::Api::SdkProxyEvents::OnPayFailure, Velmora::Api::FailedEventArgs{42, "declined"});
    // Posting only queues the event. No world step runs here, so the test drains the queue itself.
    Velmora::Common::ListenerEventQueue::Main().Drain();
    EXPECT_EQ(sender, &sdk);
    EXPECT_EQ(failCode, 42);
}

TEST_F(SdkProxyTest, TheFactoryMakesTheClientOnceSoNoSecondClientTakesItsCallbacks) {
    auto platform = std::make_shared<FakePlatform>();
    UsePlatform(platform);
    const auto first = VelmoraClientFactory::GetSdkProxyClient();
    const auto second = VelmoraClientFactory::GetSdkProxyClient();
    // The facade needs a client as well, and must get the one already made, so the count stays at
    // 1.
    SdkProxy::Instance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(platform->made, 1);
}

TEST(PayPoint, AnEmptyPayPointWritesEveryKeyInOrderWithDefaults) {
    // The comparison is on raw text, so it fixes the key order as well as the defaults.
    // priceString is worked out from the price, which is why it is "0" and not empty.
    EXPECT_EQ(PayPoint{}.ToJsonString(),
              R"({"id":0,"code":"","name":"","price":0,"priceString":"0","localPriceString":"","isoCurrencyCode":"",)"
              R"("desc":"","localizedName":"","localizedDesc":""})");
}

TEST(PayPoint, TextsAreEscapedAndBytesThatAreNotUtf8AreReplaced) {
    PayPoint p;
    p.id = -3;
    p.code = "a\"b\\c";
    p.name = "line\nbreak";
    p.desc = "bad \xff byte";
    p.localizedName = "金币";
    // Parsing is a check in itself: an unescaped quote or line break, or a stray \xff, would make
    // it throw.
    const auto json = nlohmann::json::parse(p.ToJsonString());
    EXPECT_EQ(json["id"], -3);
    EXPECT_EQ(json["code"], "a\"b\\c");
    EXPECT_EQ(json["name"], "line\nbreak");
    EXPECT_EQ(json["desc"], "bad \xEF\xBF\xBD byte");
    EXPECT_EQ(json["localizedName"], "金币");
}

TEST(PayPoint, PriceStringIsGeneralFormatWithSevenSignificantDigits) {
    // Eight digits do not fit into seven, so 12345678 is rounded to 1.234568 and written with an
    // exponent. Small values switch between 0.0001, still plain, and 0.00001, written as 1E-05.
    // Negative zero loses its sign.
    const struct {
        float price;
        const char* text;
    } cases[] = {
        {6, "6"},          {0.99f, "0.99"},        {6.5f, "6.5"},       {19.99f, "19.99"},
        {1234567, "1234567"}, {12345678, "1.234568E+07"}, {-0.0f, "0"}, {0.0001f, "0.0001"},
        {0.00001f, "1E-05"}, {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(PayPoint::PriceString(c.price), c.text) << c.price;
}

}  // namespace
