// The SDK bridge over a real JVM: the game's side (facade, controller,
// remote configuration) against the Java double of the SDK.
#include "services/jni/SdkProxyClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/PreferenceStore.h"
#include "services/GameConfig.h"
#include "services/ListenerEventQueue.h"
#include "services/PendingPayRecord.h"
#include "services/SdkProxy.h"
#include "services/Toast.h"
#include "services/jni/JniPlatform.h"
#include "tests/services/ServicesTest.h"
#include "tests/services/jni/JavaDouble.h"

namespace {

using Velmora::Api::FailedEventArgs;
using Velmora::Api::SdkProxy;
using Velmora::Utils::SdkProxyController;

// Runs the game's services against a live JVM: one machine for the whole suite, with a clean
// double and a new JniPlatform for each test. A test scripts the double first, then acts through
// the facade or the controller. It calls Deliver() before it looks at what a listener brings back,
// because such answers reach the game in later frames.
class JniBridgeTest : public ServicesTest {
protected:
    static void SetUpTestSuite() { JavaDouble::Start(); }
    JniBridgeTest() {
        // Scripted answers, throws and recorded calls live in the Java double, not in this object,
        // so they would carry over from the test before.
        JavaDouble::Reset();
        UsePlatform(std::make_shared<Velmora::Android::JniPlatform>());
    }
    // Compares whole entries, arguments included. The double notes a call as its name and
    // arguments, with the host shown as "activity", as in "pay(activity,3,coins,Coins,600)"; a
    // part of that text finds nothing.
    bool Called(const std::string& call) const {
        const auto calls = JavaDouble::CallList();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Everything the double started has called back; the game sees it in
    // its next frames.
    void Deliver() {
        // The wait has to come before the frames. Stepped first, the frames could pass before the
        // other thread has answered, and the test would fail now and then.
        JavaDouble::AwaitCallbacks();
        world().Steps(kAfterDelivery);
    }
};

TEST_F(JniBridgeTest, TheRemoteConfigurationCrossesTheBridge) {
    // Set before the GameConfig object gets its first frames, since that is when the answer is
    // asked for.
    JavaDouble::Answer("getConfig", R"({"pack":5,"bonus":1})");
    StartController();
    auto& config = AddOnObject<Velmora::Utils::GameConfig>("GameConfig");
    StepSeconds(0.2);
    // The number 1 counts as true for BONUS, and the three flags that the JSON does not name stay
    // false.
    EXPECT_EQ(config.PACK, 5);
    EXPECT_TRUE(config.BONUS);
    EXPECT_FALSE(config.BANNER);
    EXPECT_FALSE(config.No_Ads);
    EXPECT_FALSE(config.Show_Ad);
    EXPECT_TRUE(Called("getConfig()"));
    EXPECT_EQ(JavaDouble::Instances(), 1);  // one SDK object for the whole run
}

TEST_F(JniBridgeTest, AnExitConfirmedOnTheSdksThreadArrivesOnTheGameThread) {
    SdkProxyController& c = StartController();
    // Without a thread of its own for the callback, the comparison of thread ids below would prove
    // nothing.
    JavaDouble::CallbackFromOwnThread(true);
    JavaDouble::ExitResult("confirm");
    // A default id belongs to no running thread, so the comparison also fails if the callback
    // never ran.
    std::thread::id ranOn;
    int confirmed = 0;
    c.Exit(
        [&] {
            ++confirmed;
            ranOn = std::this_thread::get_id();
        },
        nullptr);
    // Looked at before Deliver(): the call into Java happens inside Exit() itself, and just the
    // answer waits for a frame.
    EXPECT_TRUE(Called("onExit(activity)"));
    Deliver();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(JavaDouble::ListenerThreads(), "sdk-callback");

    // No callback this time: the confirmation quits the game.
    c.Exit(nullptr, nullptr);
    // The double still answers "confirm" from above, so this second exit is confirmed as well.
    Deliver();
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(JniBridgeTest, APayResultGoesToTheRequestThatAskedOnceAndLateAnswersAreDropped) {
    SdkProxyController& c = StartController();
    // "hold" keeps each listener inside the double, so the test picks the moment and the order of
    // the answers. AnswerHeld() counts them in the order of the payments: 0 is the coins, 1 the
    // gems.
    JavaDouble::PayResult("hold");
    JavaDouble::CallbackFromOwnThread(true);
    int firstPaid = 0, secondPaid = 0;
    FailedEventArgs secondFailure;
    c.Pay(3, "coins", "Coins", 600, [&] { ++firstPaid; }, nullptr, nullptr);
    EXPECT_TRUE(Called("pay(activity,3,coins,Coins,600)"));
    // The payment is noted in the preferences as soon as it starts, and its "payId" has to be gone
    // once it is answered. A key left behind would look like a payment still open.
    EXPECT_EQ(engine::PreferenceStore::GetString("payCode"), "coins");
    JavaDouble::AnswerHeld(0, "success");
    // The same listener answers twice; each answer comes from a thread of its
    // own, so the second starts once the first has arrived.
    JavaDouble::AwaitCallbacks();
    // No frame has run since the success, so both answers reach the game in the Deliver() below.
    // The first one settles the payment and the second must not change it.
    JavaDouble::AnswerHeld(0, "failure:9:again");
    Deliver();
    EXPECT_EQ(firstPaid, 1);
    EXPECT_FALSE(engine::PreferenceStore::HasKey("payId"));

    c.Pay(4, "gems", "Gems", 100, [&] { ++secondPaid; }, [&](const FailedEventArgs& e) { secondFailure = e; }, nullptr);
    // At this moment the gems are the open payment. If an answer were matched to whatever is
    // pending, and not to the request its listener belongs to, this success would hand out gems
    // that were not paid for.
    JavaDouble::AnswerHeld(0, "success");  // the first payment's listener, late
    Deliver();
    EXPECT_EQ(secondPaid, 0);
    EXPECT_TRUE(c.PayPending());
    // The text splits into code 7 and message "declined", and now it comes from the listener of
    // the open payment.
    JavaDouble::AnswerHeld(1, "failure:7:declined");
    Deliver();
    EXPECT_EQ(secondPaid, 0);
    EXPECT_EQ(firstPaid, 1);
    EXPECT_EQ(secondFailure.Code, 7);
    EXPECT_EQ(secondFailure.Message, "declined");
    EXPECT_FALSE(engine::PreferenceStore::HasKey("payId"));
    EXPECT_TRUE(engine::Log::Contains("Dropped a pay answer"));
}

TEST_F(JniBridgeTest, AJavaExceptionInAnyCallGivesTheDefaultAndALogLine) {
    SdkProxyController& c = StartController();
    SdkProxy& sdk = SdkProxy::Instance();
    // These are the Java names, which differ in places from the C++ ones called below, as in
    // onMoreGame and OnMoreGames().
    for (const char* m : {"getConfig", "getChannel", "getAppInfo", "getAppName", "getPackageName",
                          "getAppVersionName", "getAppVersionCode", "getPayPoint", "getPayPoints",
                          "isStartFromGameCenter", "init", "logEvent", "showToast", "onExit", "excode", "pay",
                          "check_pay", "openTerms", "openPrivacy", "onMoreGame", "showFloatAd", "hideFloatAd",
                          "startFromGameCenter"})
        JavaDouble::ThrowOn(m);
    EXPECT_EQ(sdk.GetConfig(), "{}");
    EXPECT_EQ(sdk.GetChannel(), "");
    // Where the caller passes a default, that one comes back, not the empty text.
    EXPECT_EQ(sdk.GetAppInfo("help", "no"), "no");
    EXPECT_EQ(sdk.GetAppName(), "");
    EXPECT_EQ(sdk.GetPackageName(), "");
    EXPECT_EQ(sdk.GetVersionName(), "");
    EXPECT_EQ(sdk.GetVersionCode(), 0);
    EXPECT_EQ(sdk.GetPayPoint(1).ToJsonString(), Velmora::Api::PayPoint{}.ToJsonString());
    EXPECT_TRUE(sdk.GetPayPoints().empty());
    EXPECT_FALSE(sdk.IsStartFromGameCenter());
    // Calls without a result have nothing to compare. What counts is that each one can follow a
    // call that threw: JNI forbids most calls while a Java exception is pending, so the bridge has
    // to clear it every time.
    sdk.Init();
    sdk.LogEvent("e", "{}");
    sdk.ShowToast("hi", 0);
    sdk.ExCode();
    sdk.OpenTerms();
    sdk.OpenPrivacy();
    sdk.OnMoreGames();
    sdk.SetFloatAdPosition(2);
    sdk.HideFloatAd();
    sdk.StartFromGameCenter();
    c.Exit(nullptr, nullptr);
    FailedEventArgs failure;
    c.Pay(1, "A", 100, nullptr, [&](const FailedEventArgs& e) { failure = e; }, nullptr);
    // The line carries the Java method, the exception's class and its message, enough to find the
    // failing call from the log alone.
    EXPECT_TRUE(
        engine::Log::Contains("SdkProxy.getConfig: java.lang.IllegalStateException: told to throw in getConfig"));
    EXPECT_TRUE(engine::Log::Contains("SdkProxy.startFromGameCenter: java.lang.IllegalStateException"));

    // The game goes on: the payment that could not start fails, nothing quits.
    Deliver();
    // Java threw, so no listener will ever report on this payment. The client has to report the
    // failure itself, with its own code, or the payment would stay pending for good.
    EXPECT_EQ(failure.Code, Velmora::Android::SdkProxyClient::CALL_FAILED_CODE);
    EXPECT_FALSE(c.PayPending());
    // An exit request that threw is not a confirmation.
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_FALSE(engine::PreferenceStore::HasKey("payId"));
    // Lifts the throws while keeping the same client: its next call gets a real answer again, so
    // the exceptions did no lasting harm to the bridge.
    JavaDouble::Reset();
    EXPECT_EQ(sdk.GetChannel(), "double");
}

TEST_F(JniBridgeTest, NullAndMissingAnswersBecomeTheFacadesDefaults) {
    SdkProxy& sdk = SdkProxy::Instance();
    // An empty answer counts as none here, so the default steps in just as it does for null
    // further down.
    EXPECT_EQ(sdk.GetAppInfo("help", "dflt"), "dflt");  // the double answers ""
    JavaDouble::Answer("getAppInfo:help", "true");
    EXPECT_EQ(sdk.GetAppInfo("help", ""), "true");
    JavaDouble::AnswerNull("getAppInfo:help");
    EXPECT_EQ(sdk.GetAppInfo("help", "dflt"), "dflt");
    JavaDouble::AnswerNull("getChannel");
    EXPECT_EQ(sdk.GetChannel(), "");
    const auto empty = Velmora::Api::PayPoint{}.ToJsonString();
    EXPECT_EQ(sdk.GetPayPoint(12).ToJsonString(), empty);  // an id the SDK does not have
    JavaDouble::AnswerNull("getPayPoints");
    EXPECT_TRUE(sdk.GetPayPoints().empty());

    // Spaces around the number are dropped, and the rest has to be a whole decimal number that
    // fits 32 bits. 2147483647 is the largest; one more gives 0 and does not wrap to a negative
    // version. "4.2" is not read as 4, nor "0x10" as 16.
    const struct {
        const char* text;
        int code;
    } versions[] = {{" 42 ", 42}, {"-7", -7}, {"2147483647", 2147483647}, {"2147483648", 0}, {"4.2", 0}, {"", 0},
                    {"0x10", 0}};
    for (const auto& v : versions) {
        JavaDouble::Answer("getAppVersionCode", v.text);
        EXPECT_EQ(sdk.GetVersionCode(), v.code) << v.text;
    }
    EXPECT_TRUE(engine::Log::Contains("version code is not a 32-bit number"));
}

TEST_F(JniBridgeTest, PayPointsAreReadThroughTheirGetters) {
    JavaDouble::AddPayPoint(3, "coins", "Coins", 650, 6.5f, "¥6.50", "CNY");
    // Added after the coins, yet it comes first in the list read below. A null element keeps its
    // place as an empty pay point, so the size is 2 and the entry behind it must still be read.
    JavaDouble::NullPayPointInList();
    SdkProxyController& c = StartController();
    const Velmora::Api::PayPoint p = SdkProxy::Instance().GetPayPoint(3);
    EXPECT_TRUE(Called("getPayPoint(3)"));
    EXPECT_EQ(p.id, 3);
    EXPECT_EQ(p.code, "coins");
    EXPECT_EQ(p.price, 650);
    EXPECT_FLOAT_EQ(p.localizedPrice, 6.5f);
    EXPECT_EQ(p.localizedPriceString, "¥6.50");
    EXPECT_EQ(p.desc, "desc of coins");
    EXPECT_EQ(p.localizedName, "");   // the SDK's null
    EXPECT_EQ(p.localizedDesc, "");   // its getter throws; the others still count
    EXPECT_TRUE(engine::Log::Contains("PayPoint.getLocalizedDesc"));
    // The same amount in two forms: the price text has two decimals and the currency sign, while
    // "priceString" drops the trailing zero.
    EXPECT_EQ(c.FormatPrice(3), "6.50元");
    EXPECT_EQ(c.GetPayPoint(3)["priceString"], "6.5");
    const auto all = SdkProxy::Instance().GetPayPoints();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, 0);  // the null element
    EXPECT_EQ(all[1].code, "coins");
    EXPECT_EQ(c.GetPayPointById(3).name, "Coins");
}

TEST_F(JniBridgeTest, TextCrossesTheBridgeAsValidUtf8BothWays) {
    SdkProxy& sdk = SdkProxy::Instance();
    // The bytes FF and FE cannot occur in UTF-8, and each becomes one replacement character (EF BF
    // BD), hence two of them below. The emoji lies beyond the 16-bit range, where JNI's modified
    // UTF-8 differs from the standard form, so passing the bytes straight through would spoil it.
    sdk.LogEvent("金币", "bad \xff\xfe byte, 😀");
    EXPECT_TRUE(Called("logEvent(金币,bad \xEF\xBF\xBD\xEF\xBF\xBD byte, 😀)"));
    JavaDouble::Answer("getChannel", "chan 😀");
    EXPECT_EQ(sdk.GetChannel(), "chan 😀");
    // An activity declared as its Context supertype still matches.
    sdk.ShowToast("hello", 1);
    EXPECT_TRUE(Called("showToast(activity,hello,1)"));
}

TEST_F(JniBridgeTest, RedeemCodesArriveWithTheirAwardOnTheGameThread) {
    SdkProxyController& c = StartController();
    JavaDouble::CallbackFromOwnThread(true);
    // What follows "success:" is the SDK's JSON. The callback gets the inner "award" object, not
    // the whole answer.
    JavaDouble::ExcodeResult(R"(success:{"award":{"coins":50}})");
    nlohmann::json award;
    c.Excode("GIFT", [&](const nlohmann::json& a) { award = a; }, nullptr, nullptr);
    Deliver();
    EXPECT_TRUE(Called("excode(activity,GIFT)"));
    EXPECT_EQ(award, (nlohmann::json{{"coins", 50}}));

    JavaDouble::ExcodeResult("failure:expired");
    std::string failure;
    // An empty code goes to Java as the call without a code argument, which the double records as
    // "excode(activity)". This failure has no number in it, and its text becomes the message.
    c.Excode("", nullptr, [&](const FailedEventArgs& e) { failure = e.Message; }, nullptr);
    Deliver();
    EXPECT_TRUE(Called("excode(activity)"));
    EXPECT_EQ(failure, "expired");
}

TEST_F(JniBridgeTest, TheToastIsTheSystemsAndIsBuiltOnTheUiThread) {
    Velmora::Utils::Toast::ShowMessage("再按一次退出");
    // The toast is built on another thread, so its record may not be there yet when ShowMessage()
    // returns.
    JavaDouble::AwaitCallbacks();
    EXPECT_EQ(JavaDouble::Toasts(), "再按一次退出|0|ui|context");
}

TEST_F(JniBridgeTest, HostPagesAndTheSplashAreMethodsOfTheActivity) {
    SdkProxyController& c = StartController();
    // Gives the game the frames in which it hides the splash, which is why HideSplash leads the
    // list below.
    StepSeconds(0.12);
    c.OpenHelp();
    c.OpenPrivacy();
    // Compares the complete record in order, so one call too many fails the test as surely as a
    // missing one.
    EXPECT_EQ(JavaDouble::Calls(), "activity.HideSplash\nactivity.OpenHelp\nactivity.OpenPrivacy");
    JavaDouble::ThrowOn("OpenTerms");
    c.OpenTerms();
    EXPECT_TRUE(engine::Log::Contains("activity.OpenTerms: java.lang.IllegalStateException"));
    // A name the activity does not have ends as a log line too, and the game goes on.
    Velmora::VelmoraClientFactory::GetHostActivity()->Call("NoSuchMethod");
    EXPECT_TRUE(engine::Log::Contains("activity.NoSuchMethod: java.lang.NoSuchMethodError"));
}

TEST_F(JniBridgeTest, AnExitConfirmationWithNoClientLeftQuitsTheGame) {
    JavaDouble::ExitResult("hold");
    SdkProxy::Instance().Exit();
    ASSERT_EQ(JavaDouble::HeldCount(), 1);
    // The Java listener is still held while the C++ side it was made for is taken down. Its answer
    // must therefore work without the client.
    SdkProxy::ResetInstance();
    Velmora::VelmoraClientFactory::Reset();  // the client is gone
    JavaDouble::AnswerHeld(0, "confirm");
    // The callback came on this thread, so there is nothing to wait for; the answer sits in the
    // main queue until it is drained.
    Velmora::Common::ListenerEventQueue::Main().Drain();
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST(JniStaticMethods, AMissingMethodIsLoggedAndAnsweredAsFailed) {
    // This test has no fixture, so it has to see to the JVM itself when it runs alone.
    ASSERT_TRUE(JavaDouble::Start());
    JNIEnv* env = Velmora::Android::JavaVm::Env();
    // Local references made here are released at the end of the scope. A native thread does not
    // return to Java, which would otherwise free them.
    Velmora::Android::Jni::LocalFrame frame(env);
    // A global reference outlives the frame, so it needs the DeleteGlobal() at the end.
    jclass math = Velmora::Android::Jni::GlobalClass(env, "java/lang/Math");
    Velmora::Android::Jni::StaticMethods methods(math);
    methods.className = "Math";
    engine::Log::Clear();
    EXPECT_FALSE(methods.Call(env, "noSuchThing", {}, Velmora::Android::Jni::Returns::Void).ok);
    // abs(int) exists, but not as a method answering text.
    using Velmora::Android::Jni::Arg;
    // JNI finds a method by its full signature, return type included, so asking for text misses
    // the abs that returns an int.
    EXPECT_FALSE(methods.Call(env, "abs", {Arg::Int(-3)}, Velmora::Android::Jni::Returns::Text).ok);
    EXPECT_TRUE(engine::Log::Contains("Math.noSuchThing: no such static method"));
    EXPECT_EQ(Velmora::Android::Jni::GlobalClass(env, "no/Such/Class"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("class no/Such/Class: java.lang.NoClassDefFoundError"));
    // A failed lookup leaves a Java exception pending. It has to be cleared by now, or the next
    // JNI call on this thread would run into it.
    EXPECT_FALSE(env->ExceptionCheck());
    Velmora::Android::Jni::DeleteGlobal(env, math);
}

}  // namespace
