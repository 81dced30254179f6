/*
 * Drives the controller through a fake SDK client that records each command as a line of text and
 * lets a test post the SDK's answer. A typical test starts the controller with one world step,
 * makes a request, posts an event and then steps the world until the answer is delivered. Pay,
 * code and exit-confirm answers wait 0.1 s of real time, so tests look after 5 frames (0.083 s)
 * and again after 7 (0.117 s), while cancellations need one step. The saved time and the pending
 * payment live in the preference store, which the base fixture gives a fresh folder for each test.
 */
#include "services/SdkProxyController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/PreferenceStore.h"
#include "services/PendingPayRecord.h"
#include "services/SdkProxy.h"
#include "tests/services/FakeSdkProxyClient.h"
#include "tests/services/ServicesTest.h"

namespace {

using Velmora::Api::EventArgs;
using Velmora::Api::FailedEventArgs;
using Velmora::Api::Reward;
using Velmora::Api::SdkProxyEvents;
using Velmora::Utils::SdkProxyController;

class SdkProxyControllerTest : public ServicesTest {
protected:
    // The member initializer of platform has run by the time this body does, so the fake is
    // installed before a test can create a controller.
    SdkProxyControllerTest() { UsePlatform(platform); }
    FakeSdkProxyClient& sdk() { return *platform->client; }

    // Shared with the client factory, so the fake stays alive for both the test and the services
    // that call it.
    std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
};

TEST_F(SdkProxyControllerTest, OnlyTheFirstControllerLivesAndItSubscribesOnce) {
    SdkProxyController& first = StartController();
    // The reference must not be used after the next step, because that step removes the object it
    // belongs to.
    auto& second = AddOnObject<SdkProxyController>("Copy");
    world().Step();
    EXPECT_EQ(SdkProxyController::Instance(), &first);
    EXPECT_EQ(world().Find("Copy"), nullptr);
    EXPECT_TRUE(first.IsInitialized);
    EXPECT_TRUE(first.IsStart);
    // A repeated Initialize must leave the listener count at 1. With a second subscription, one
    // SDK answer would be handled twice.
    first.Initialize();
    EXPECT_EQ(Velmora::Api::SdkProxy::Instance().events.OnPaySuccess.listenerCount(), 1u);
    (void)second;
}

TEST_F(SdkProxyControllerTest, APayResultReachesItsRequestOnceAfterATenthOfASecondOfRealTime) {
    SdkProxyController& c = StartController();
    world().setTimeScale(0);  // game time stands still; delivery counts real time
    int successes = 0;
    // The three callbacks are success, failure and cancel, in that order, and each may be null.
    c.Pay(3, "coins", "Coins", 600, [&] { ++successes; }, nullptr, nullptr);
    EXPECT_EQ(sdk().calls.back(), "Pay 3 coins Coins 600");
    sdk().Post(&SdkProxyEvents::OnPaySuccess, EventArgs{});
    sdk().Post(&SdkProxyEvents::OnPaySuccess, EventArgs{});  // answered twice
    // Five frames are 5/60 = 0.083 s, still short of the 0.1 s delay. The two further steps below
    // bring it to 0.117 s.
    world().Steps(kBeforeDelivery);
    EXPECT_EQ(successes, 0);
    world().Steps(kAfterDelivery - kBeforeDelivery);
    // The first answer uses up the waiting payment, so the second finds none and is only logged.
    // Counting 2 here would mean paying out twice for one purchase.
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(c.PayPending());
    EXPECT_TRUE(engine::Log::Contains("Pay success with no payment waiting; dropped"));
}

TEST_F(SdkProxyControllerTest, ASecondPaymentWhileOneWaitsIsRefusedAndTheAnswerStaysWithTheFirst) {
    SdkProxyController& c = StartController();
    int firstPaid = 0, secondPaid = 0;
    FailedEventArgs refused;
    c.Pay(1, "First", 100, [&] { ++firstPaid; }, nullptr, nullptr);
    // Only one payment can wait at a time, since an SDK answer carries no payment id to match it
    // by. The second request is turned down through its own failure callback.
    c.Pay(2, "Second", 200, [&] { ++secondPaid; }, [&](const FailedEventArgs& e) { refused = e; }, nullptr);
    // Just one call reached the SDK. The two spaces after the 1 surround the empty code of the
    // overload that takes none.
    EXPECT_EQ(sdk().calls, (std::vector<std::string>{"Pay 1  First 100"}));
    sdk().Post(&SdkProxyEvents::OnPaySuccess, EventArgs{});
    world().Steps(kAfterDelivery);
    EXPECT_EQ(firstPaid, 1);
    EXPECT_EQ(secondPaid, 0);
    // The refusal carries the controller's own busy code and message, not something the SDK sent.
    EXPECT_EQ(refused.Code, SdkProxyController::PAY_BUSY_CODE);
    EXPECT_EQ(refused.Message, SdkProxyController::PAY_BUSY_MESSAGE);
}

TEST_F(SdkProxyControllerTest, FailuresPassTheSdkCodeAndMessageAndCancellationsRunAtOnce) {
    SdkProxyController& c = StartController();
    FailedEventArgs failure;
    c.Pay(1, "A", 100, nullptr, [&](const FailedEventArgs& e) { failure = e; }, nullptr);
    sdk().Post(&SdkProxyEvents::OnPayFailure, FailedEventArgs{-7, "card declined"});
    world().Steps(kAfterDelivery);
    EXPECT_EQ(failure.Code, -7);
    EXPECT_EQ(failure.Message, "card declined");
    EXPECT_TRUE(engine::Log::Contains("HandlePayFailed card declined"));

    int canceled = 0;
    c.Pay(2, "B", 100, nullptr, nullptr, [&] { ++canceled; });
    sdk().Post(&SdkProxyEvents::OnPayCanceled, EventArgs{});
    // A single step is enough here, where a success or failure would need the full 0.1 s.
    world().Step();
    EXPECT_EQ(canceled, 1);

    // A check has no cancel of its own and inherits none.
    c.CheckPay(2, nullptr, nullptr);
    // This cancellation answers the check. The count staying at 1 shows that the callback of
    // payment 2 was dropped once it had run, and the check still stops being pending.
    sdk().Post(&SdkProxyEvents::OnPayCanceled, EventArgs{});
    world().Steps(kAfterDelivery);
    EXPECT_EQ(canceled, 1);
    EXPECT_FALSE(c.PayPending());
}

TEST_F(SdkProxyControllerTest, AConfirmedExitWithoutACallbackQuitsAfterATenthOfASecondWithTheTimeSaved) {
    SdkProxyController& c = StartController();
    // With no confirm callback the controller quits the application itself.
    c.Exit(nullptr, nullptr);
    EXPECT_EQ(sdk().calls.back(), "Exit");
    sdk().Post(&SdkProxyEvents::OnExitConfirm, EventArgs{});
    world().Steps(kBeforeDelivery);
    EXPECT_FALSE(engine::Application::QuitRequested());
    world().Steps(kAfterDelivery - kBeforeDelivery);
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_TRUE(engine::PreferenceStore::HasKey(SdkProxyController::LAST_TIME_KEY));
    // The time must be in the file and not just in memory before the quit, or the next run could
    // not read it.
    EXPECT_TRUE(std::filesystem::exists(engine::PreferenceStore::FilePath()));
}

TEST_F(SdkProxyControllerTest, ExitCallbacksRunOnceEach) {
    SdkProxyController& c = StartController();
    int confirmed = 0, canceled = 0;
    c.Exit([&] { ++confirmed; }, [&] { ++canceled; });
    sdk().Post(&SdkProxyEvents::OnExitCancel, EventArgs{});
    // The cancel callback is used up by the first event, so this repeat finds nothing to run.
    sdk().Post(&SdkProxyEvents::OnExitCancel, EventArgs{});
    world().Step();
    EXPECT_EQ(canceled, 1);
    // A cancel does not discard the confirm callback of the same request: it still runs when a
    // confirmation follows.
    sdk().Post(&SdkProxyEvents::OnExitConfirm, EventArgs{});
    world().Steps(kAfterDelivery);
    EXPECT_EQ(confirmed, 1);
    // A confirm callback takes the place of the default quit, so leaving is then up to the caller.
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(SdkProxyControllerTest, ARedeemedCodeHandsOnItsAwardAndAnUnreadableRewardGivesNull) {
    SdkProxyController& c = StartController();
    // The award is handed on as whatever JSON value it is, an object or a plain string alike. Text
    // that does not parse, or whose root is not an object, gives null and a log line.
    const struct {
        const char* rewardText;
        nlohmann::json award;
        bool logged;
    } cases[] = {
        {R"({"award":{"coins":50}})", {{"coins", 50}}, false},
        {R"({"award":"gold"})", "gold", false},
        {"not json", nullptr, true},
        {R"({"award":)", nullptr, true},
        {R"(["award"])", nullptr, true},
        {"{\"award\":\"\xff\"}", nullptr, true},  // not UTF-8
    };
    for (const auto& k : cases) {
        engine::Log::Clear();
        // The starting value tells a delivered null apart from a callback that never ran, which
        // would leave "untouched" in place.
        nlohmann::json got = "untouched";
        c.Excode("CODE", [&](const nlohmann::json& award) { got = award; }, nullptr, nullptr);
        sdk().Post(&SdkProxyEvents::OnExcodeSuccess, Reward{k.rewardText, 0});
        world().Steps(kAfterDelivery);
        EXPECT_EQ(got, k.award) << k.rewardText;
        EXPECT_EQ(engine::Log::Contains("Excode reward"), k.logged) << k.rewardText;
    }
    // An empty code is still sent on, and shows up as a call with no argument after the last
    // "ExCode CODE".
    c.Excode("", nullptr, nullptr, nullptr);
    EXPECT_EQ(sdk().calls.back(), "ExCode");
    EXPECT_EQ(sdk().calls[sdk().calls.size() - 2], "ExCode CODE");
}

TEST_F(SdkProxyControllerTest, FlagsCompareTheSdkAnswersExactly) {
    SdkProxyController& c = StartController();
    // The answers are set after the controller has started, so the flags have to be read when
    // asked for. Matching is exact: "TRUE" and "True" do not count as "true", and the demo flags
    // want "y".
    sdk().appInfo = {{"help", "TRUE"}, {"privacy", "true"}, {"protocol", "yes"}, {"demo", "y"}, {"demoAd", "true"},
                     {"iap", "true"}, {"more", "True"}};
    EXPECT_FALSE(c.IsHelp());
    EXPECT_TRUE(c.IsPrivacy());
    EXPECT_FALSE(c.IsProtocol());
    EXPECT_TRUE(c.IsDemo());
    EXPECT_FALSE(c.IsDemoAd());  // wants "y"
    EXPECT_TRUE(c.IsIAP());
    EXPECT_FALSE(c.IsMore());
    EXPECT_FALSE(c.IsExcode());  // no answer

    // Channel names are case-sensitive too, so "Oppo" is not oppo. The in-game banner is off for
    // google and cy and on for the other channels here, the empty one included.
    const struct {
        const char* channel;
        bool oppo, vivo, transsion, inGameBanner;
    } channels[] = {
        {"google", false, false, false, false}, {"cy", false, false, true, false}, {"", false, false, false, true},
        {"oppo", true, false, false, true},     {"vivo", false, true, false, true}, {"Oppo", false, false, false, true},
    };
    for (const auto& k : channels) {
        sdk().channel = k.channel;
        EXPECT_EQ(c.IsOppo(), k.oppo) << k.channel;
        EXPECT_EQ(c.IsVivo(), k.vivo) << k.channel;
        EXPECT_EQ(c.IsTranssion(), k.transsion) << k.channel;
        EXPECT_EQ(SdkProxyController::IsInGameBannerAd(), k.inGameBanner) << k.channel;
    }
}

TEST_F(SdkProxyControllerTest, PricesKeepTheirCents) {
    // Prices are whole hundredths: 1999 gives 19 and 99, so "19.99元". A zero remainder drops the
    // decimals, and a small one is padded, so 5 reads "0.05元". The smallest int has no positive
    // counterpart in int, so negating it in that type would overflow.
    const struct {
        int price;
        const char* text;
    } cases[] = {{600, "6元"}, {650, "6.50元"}, {99, "0.99元"}, {1999, "19.99元"}, {0, "0元"}, {-50, "-0.50元"},
                 {5, "0.05元"}, {std::numeric_limits<int>::min(), "-21474836.48元"}};
    for (const auto& k : cases) EXPECT_EQ(SdkProxyController::PriceText(k.price), k.text) << k.price;

    SdkProxyController& c = StartController();
    Velmora::Api::PayPoint p;
    p.id = 3;
    p.code = "gold";
    p.price = 650;
    sdk().payPoints = {p};
    EXPECT_EQ(c.FormatPrice(3), "6.50元");
    EXPECT_TRUE(engine::Log::Contains("FormatPrice payId=3, price=650"));
    // Looking up by id gives JSON read by key, while the string_view lookup below gives a PayPoint
    // with fields. The explicit string_view picks that overload.
    EXPECT_EQ(c.GetPayPoint(3)["code"], "gold");
    EXPECT_EQ(c.GetPayPointById(3).price, 650);
    EXPECT_EQ(c.GetPayPoint(std::string_view("gold")).id, 3);
    // An unknown code gives a default pay point, recognisable by its id of 0.
    EXPECT_EQ(c.GetPayPoint(std::string_view("silver")).id, 0);
}

TEST_F(SdkProxyControllerTest, EventMapsBecomeCompactJsonInTheirOrder) {
    SdkProxyController& c = StartController();
    // The keys are out of alphabetical order on purpose: z must stay ahead of a. The byte \xff is
    // not UTF-8 and comes out as the replacement character U+FFFD.
    c.LogEvent("shop", SdkProxyController::EventMap{{"z", "1"}, {"a", "two words"}, {"bad", "\xff"}});
    EXPECT_EQ(sdk().calls.back(), "LogEvent shop {\"z\":\"1\",\"a\":\"two words\",\"bad\":\"\xEF\xBF\xBD\"}");
    EXPECT_EQ(SdkProxyController::EventJson(nullptr), "{}");
}

TEST_F(SdkProxyControllerTest, TheLastTimeIsUtcMillisecondsAndOlderFileTimesStillRead) {
    // The span counts units of 100 ns, so 10'000'000 is one second. With no saved time the last
    // time is taken as now.
    EXPECT_LT(std::abs(SdkProxyController::GetOfflineTimeSpan()), 10'000'000);  // no key: about 0 (under 1 s)
    SdkProxyController::SetLastTime();
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_LE(std::abs(std::stoll(engine::PreferenceStore::GetString(SdkProxyController::LAST_TIME_KEY)) - now), 1000);

    // 2024-01-01 00:00:00 as a file time, as an older save holds it.
    engine::PreferenceStore::SetString(SdkProxyController::LAST_TIME_KEY, "133485408000000000");
    // A file time counts 100 ns units from 1601. Divided by 10000 it is 13348540800000 ms, and
    // taking off the 11644473600000 ms between 1601 and 1970 leaves 1704067200000.
    EXPECT_EQ(SdkProxyController::GetLastTime(), 1704067200000);
    engine::PreferenceStore::SetString(SdkProxyController::LAST_TIME_KEY, "yesterday");
    // Text that is not a number falls back to the current time, so a damaged save yields an
    // offline span near zero.
    EXPECT_LE(std::abs(SdkProxyController::GetLastTime() - now), 1000);
    EXPECT_TRUE(engine::Log::Contains("__last_time__ is not a time"));
    SdkProxyController::RemoveLastTime();
    EXPECT_FALSE(engine::PreferenceStore::HasKey(SdkProxyController::LAST_TIME_KEY));
}

TEST_F(SdkProxyControllerTest, APauseRecordsTheTimeOnlyOnceTheControllerHasStarted) {
    auto& c = AddOnObject<SdkProxyController>("SdkProxyController");
    // No step has run yet, so the controller has not started and the pause must write nothing.
    c.OnApplicationPause(true);
    EXPECT_FALSE(engine::PreferenceStore::HasKey(SdkProxyController::LAST_TIME_KEY));
    world().Step();
    // Coming back from a pause records nothing; only going into one does.
    c.OnApplicationPause(false);
    EXPECT_FALSE(engine::PreferenceStore::HasKey(SdkProxyController::LAST_TIME_KEY));
    c.OnApplicationPause(true);
    EXPECT_TRUE(engine::PreferenceStore::HasKey(SdkProxyController::LAST_TIME_KEY));
    // The pause also writes the file, since a paused app can be ended without another chance to
    // save.
    EXPECT_TRUE(std::filesystem::exists(engine::PreferenceStore::FilePath()));
}

TEST_F(SdkProxyControllerTest, APaymentLeftPendingByTheLastRunIsCheckedAtStart) {
    // The record has to be there before the controller starts, because the check is sent during
    // the start.
    Velmora::Common::PendingPayRecord::Write(5, "gold", "Gold");
    SdkProxyController& c = StartController();
    EXPECT_EQ(sdk().calls, (std::vector<std::string>{"CheckPay 5 gold"}));
    int confirmedId = 0;
    using Entry = Velmora::Common::PendingPayRecord::Entry;
    // The callbacks of the earlier run are gone, so the result is announced through this event,
    // with the recorded entry to say what was bought.
    c.OnPendingPayConfirmed.AddListener([&](const Entry& e) { confirmedId = e.payId; });
    sdk().Post(&SdkProxyEvents::OnPaySuccess, EventArgs{});
    world().Steps(kAfterDelivery);
    EXPECT_EQ(confirmedId, 5);
    EXPECT_TRUE(engine::Log::Contains("Pending payment confirmed: payId=5"));
}

TEST_F(SdkProxyControllerTest, TheSplashClosesAfterATenthOfASecondAndPagesGoToTheHost) {
    SdkProxyController& c = StartController();
    // Starting alone leaves the splash up; it is hidden once 0.1 s has passed.
    EXPECT_TRUE(platform->host.calls.empty());
    world().Steps(kAfterDelivery);
    c.OpenHelp();
    c.OpenPrivacy();
    c.OpenTerms();
    EXPECT_EQ(platform->host.calls, (std::vector<std::string>{"HideSplash", "OpenHelp", "OpenPrivacy", "OpenTerms"}));
    EXPECT_TRUE(sdk().calls.empty());  // not the SDK's own pages
}

TEST_F(SdkProxyControllerTest, InitSuccessIsRaisedWithTheControllerAsSender) {
    SdkProxyController& c = StartController();
    const void* sender = nullptr;
    c.OnInitSuccess.AddListener([&](const void* s, const EventArgs&) { sender = s; });
    sdk().Post(&SdkProxyEvents::OnInitSuccess, EventArgs{});
    world().Step();
    // Listeners see the controller itself as sender, not the SDK facade it listens to.
    EXPECT_EQ(sender, &c);
}

}  // namespace
