#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameLoop.h"
#include "engine/HeadlessBackend.h"
#include "engine/PreferenceStore.h"
#include "services/AndroidBackButtonHandler.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "services/GameConfig.h"
#include "services/SdkProxy.h"
#include "services/Toast.h"
#include "services/desktop/DesktopPlatform.h"
#include "services/desktop/DesktopSdkProxyClient.h"
#include "services/desktop/SdkFile.h"
#include "services/desktop/ToastView.h"
#include "tests/services/ServicesTest.h"

namespace {

using Velmora::Desktop::DesktopPlatform;
using Velmora::Desktop::DesktopSdkProxyClient;
using Velmora::Desktop::SdkFile;
using Velmora::Desktop::ToastView;
using Velmora::Utils::GameConfig;
using Velmora::Utils::SdkProxyController;

class DesktopSdkTest : public ServicesTest {
protected:
    // The desktop platform on this test's data folder, with a controller and
    // the remote configuration running for 0.2 s.
    GameConfig& RunDesktop() {
        // The platform goes in before the controller is created, and it is built on data(), so a
        // test writes its sdk.json before calling this helper.
        UsePlatform(std::make_shared<DesktopPlatform>(data()));
        StartController();
        GameConfig& config = AddOnObject<GameConfig>("GameConfig");
        // These steps give the controller and the configuration time to start and take over the
        // remote values; PACK is read only afterwards.
        StepSeconds(0.2);
        return config;
    }
};

TEST_F(DesktopSdkTest, TheRemoteConfigurationComesFromSdkJson) {
    WriteData("sdk.json", R"({"pack":5})");
    // The default is 70, as the next test shows, so a 5 can only have come from the file.
    EXPECT_EQ(RunDesktop().PACK, 5);
}

TEST_F(DesktopSdkTest, ABrokenSdkJsonIsLoggedAndTheDefaultsStand) {
    WriteData("sdk.json", "not json");
    // A file that doesn't parse must not stop the start: the fault is logged and both the
    // configuration and the app name fall back to the defaults.
    EXPECT_EQ(RunDesktop().PACK, 70);
    EXPECT_TRUE(engine::Log::Contains("sdk.json: not JSON"));
    EXPECT_EQ(Velmora::Api::SdkProxy::Instance().GetAppName(), "Bubble Lanterns");
}

TEST_F(DesktopSdkTest, TheFileIsReadStrictlyAndUnknownMembersAreConfiguration) {
    // The unknown "extra" inside a pay point neither fails the parse nor reaches the
    // configuration, while unknown members at the top level are gathered into config.
    const auto full = SdkFile::Parse(R"({
        "appInfo": {"help": "true", "demoAd": "n"},
        "channel": "desktop", "appName": "Lanterns", "packageName": "org.example.lanterns",
        "versionName": "2.1", "versionCode": 21,
        "pages": {"help": "https://example.org/help"},
        "payPoints": [{"id": 1, "code": "coins_100", "name": "100 coins", "price": 650, "localizedPrice": 6.5,
                       "localizedPriceString": "¥6.50", "isoCurrencyCode": "CNY", "extra": true}],
        "redeemCodes": {"WELCOME": {"coins": 20}},
        "pack": 5, "bonus": 1, "somethingNew": [1]
    })");
    // Fatal, because the lines below dereference the result.
    ASSERT_TRUE(full);
    EXPECT_EQ(full->appInfo.at("help"), "true");
    EXPECT_EQ(full->channel, "desktop");
    EXPECT_EQ(full->versionCode, 21);
    ASSERT_EQ(full->payPoints.size(), 1u);
    EXPECT_EQ(full->payPoints[0].price, 650);
    EXPECT_FLOAT_EQ(full->payPoints[0].localizedPrice, 6.5f);
    // An award is kept as JSON text, written out again without the file's spaces: {"coins": 20}
    // becomes {"coins":20}.
    EXPECT_EQ(full->redeemCodes.at("WELCOME"), R"({"coins":20})");
    // The leftover members come out sorted by key, so bonus precedes pack although the file lists
    // pack first.
    EXPECT_EQ(full->config, R"({"bonus":1,"pack":5,"somethingNew":[1]})");

    // Each row pairs a text the parser must refuse with the part of the message that names the
    // offending member, down to the list index as in payPoints[0].price. 3000000000 is whole but
    // exceeds the 32-bit maximum of 2147483647, so it gets the same answer as 1.5; 1e300 is a
    // valid double but far above the largest float, about 3.4e38. The last row isn't a raw string
    // because it needs the escape for the byte 0xff, which can't occur in UTF-8.
    const struct {
        const char* text;
        const char* error;
    } broken[] = {
        {R"([1])", "the file must be an object"},
        {R"({"appInfo": {"help": true}})", "appInfo.help must be text"},
        {R"({"channel": 3})", "channel must be text"},
        {R"({"versionCode": 1.5})", "versionCode must be a whole number"},
        {R"({"versionCode": 3000000000})", "versionCode must be a whole number"},
        {R"({"payPoints": {}})", "payPoints must be a list"},
        {R"({"payPoints": [{"price": "6"}]})", "payPoints[0].price must be a whole number"},
        {R"({"payPoints": [{"localizedPrice": 1e300}]})", "payPoints[0].localizedPrice is out of range"},
        {R"({"pages": []})", "pages must be an object"},
        {R"({"channel": "x")", "not JSON"},
        {"{\"channel\": \"\xff\"}", "not JSON"},
    };
    for (const auto& k : broken) {
        std::string error;
        EXPECT_FALSE(SdkFile::Parse(k.text, &error)) << k.text;
        // The fragment only has to occur somewhere in the message, so the words around it may
        // change.
        EXPECT_NE(error.find(k.error), std::string::npos) << k.text << " -> " << error;
    }
}

TEST_F(DesktopSdkTest, PaymentsAreNeverPaidOnTheDesktop) {
    RunDesktop();
    SdkProxyController& c = *SdkProxyController::Instance();
    int paid = 0, canceled = 0, checkFailed = 0;
    // A purchase ends in the cancel callback and a check in the failure callback. Both requests
    // count into the same paid, so one zero at the end covers both.
    c.Pay(1, "Coins", 600, [&] { ++paid; }, nullptr, [&] { ++canceled; });
    // The purchase is given time to answer before the check is asked, so the two results can't
    // mix.
    world().Steps(kAfterDelivery);
    c.CheckPay(1, [&] { ++paid; }, [&](const Velmora::Api::FailedEventArgs&) { ++checkFailed; });
    world().Steps(kAfterDelivery);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(canceled, 1);
    EXPECT_EQ(checkFailed, 1);
}

TEST_F(DesktopSdkTest, OnlyHttpAndHttpsPagesOpen) {
    // The scheme alone isn't enough: the address with a space is refused although it begins with
    // https. The accepted rows stand first, so the last opened URL is already a known page when
    // the refused ones are compared with it.
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://example.org/privacy", true}, {"http://example.org/privacy", true},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false},
        {"https://example.org/a b", false},    {"", false},
    };
    for (const auto& k : cases) {
        // Starting from the defaults leaves the page address as the only thing that differs
        // between the cases.
        SdkFile file = SdkFile::Defaults();
        file.pages["privacy"] = k.address;
        file.pages["moreGames"] = k.address;
        DesktopPlatform platform(file);
        // Cleared for each case, so that a logged line can only come from this refusal and not
        // from an earlier one.
        engine::Log::Clear();
        platform.Call("OpenPrivacy");
        // A refused address must leave the last opened URL as it was, so the comparison has to
        // come out false for it.
        EXPECT_EQ(engine::Application::LastOpenedUrl() == k.address, k.opens) << k.address;
        if (!k.opens) {
            EXPECT_FALSE(engine::Log::Lines().empty()) << k.address;
        }
    }
}

TEST_F(DesktopSdkTest, TheExitDialogIsTheGamesOwnAndAnswersOnce) {
    std::function<void()> confirm, cancel;
    // The dialog here only stores the two answers, so the test can give them in its own order. It
    // captures locals by reference and therefore has to be unset before the test returns.
    DesktopSdkProxyClient::SetExitDialog([&](std::function<void()> yes, std::function<void()> no) {
        confirm = std::move(yes);
        cancel = std::move(no);
    });
    RunDesktop();
    int confirmed = 0, canceled = 0;
    SdkProxyController::Instance()->Exit([&] { ++confirmed; }, [&] { ++canceled; });
    // Shows that the dialog was asked during Exit itself; calling an empty std::function would
    // throw.
    ASSERT_TRUE(cancel);
    cancel();
    confirm();  // the popup answers once; a second answer is ignored
    world().Steps(kAfterDelivery);
    EXPECT_EQ(canceled, 1);
    EXPECT_EQ(confirmed, 0);

    // Without the game's popup the request itself confirms: back was pressed twice.
    DesktopSdkProxyClient::SetExitDialog(nullptr);
    // With no callbacks passed, the quit request can't depend on the game supplying one.
    SdkProxyController::Instance()->Exit(nullptr, nullptr);
    world().Steps(kAfterDelivery);
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(DesktopSdkTest, RedeemCodesListedInTheFileAreGranted) {
    WriteData("sdk.json", R"({"redeemCodes": {"WELCOME": {"coins": 20}}})");
    RunDesktop();
    nlohmann::json award;
    std::string failure;
    SdkProxyController& c = *SdkProxyController::Instance();
    c.Excode("WELCOME", [&](const nlohmann::json& a) { award = a; }, nullptr, nullptr);
    world().Steps(kAfterDelivery);
    c.Excode("NOPE", nullptr, [&](const Velmora::Api::FailedEventArgs& e) { failure = e.Message; }, nullptr);
    world().Steps(kAfterDelivery);
    // Compared as JSON values, not as text. The inner braces make an object of the pair, and the
    // outer parentheses keep the macro from splitting at the comma.
    EXPECT_EQ(award, (nlohmann::json{{"coins", 20}}));
    EXPECT_EQ(failure, "unknown code");
}

TEST_F(DesktopSdkTest, AToastShowsOverEverySceneForAboutTwoSeconds) {
    RunDesktop();
    // A translation that differs from the message proves that the view shows the localized text.
    engine::Localization::Set("Saved!", "Gespeichert!");
    Velmora::Utils::Toast::ShowMessage("Saved!");
    ToastView* view = world().FindObjectOfType<ToastView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->showing());
    EXPECT_EQ(view->text(), "Gespeichert!");
    // Visible at 1.9 s and gone at 2.1 s, which leaves the duration some play around two seconds
    // without depending on one exact frame.
    StepSeconds(1.9);
    EXPECT_TRUE(view->showing());
    engine::SceneManager::RegisterScene(90, "EmptyServicesScene", [](engine::World&) {});
    world().scenes().LoadSceneImmediately("EmptyServicesScene");  // a scene load keeps it
    StepSeconds(0.2);
    EXPECT_FALSE(view->showing());
    // The same object is still there, so a toast that has run out is hidden and not destroyed.
    EXPECT_EQ(world().FindObjectOfType<ToastView>(), view);
    engine::Localization::Clear();
}

TEST_F(DesktopSdkTest, BackPressedTwiceEndsTheGameLoopWithEverythingSaved) {
    UsePlatform(std::make_shared<DesktopPlatform>(data()));
    AddOnObject<SdkProxyController>("SdkProxyController");
    AddOnObject<Velmora::Utils::AndroidBackButtonHandler>("Back");
    engine::HeadlessBackend backend;
    // The numbers are steps: 30 of them make the half second, at 60 steps a second.
    backend.KeyPress(10, engine::Key::Escape);
    backend.KeyPress(40, engine::Key::Escape);  // half a second of game time later
    engine::GameLoop loop(world(), backend);
    // 600 steps, ten seconds, is only a ceiling that ends the test if the quit never comes. The
    // expected end is near step 46: the press at 40 and about 6 steps for 0.1 s.
    const int steps = loop.RunSteps(600);
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_LT(steps, 60);  // the second press and 0.1 s more
    ToastView* hint = world().FindObjectOfType<ToastView>();
    ASSERT_NE(hint, nullptr);
    // The expected text takes the same route as the shown one, so the test holds under any locale.
    EXPECT_EQ(hint->text(), ToastView::DisplayText(Velmora::Utils::AndroidBackButtonHandler::HINT));
    engine::PreferenceStore::Reload();  // what a new start of the game finds on disk
    EXPECT_TRUE(engine::PreferenceStore::HasKey(SdkProxyController::LAST_TIME_KEY));
}

TEST_F(DesktopSdkTest, ChineseHintsAreShownInEnglishToPlayersWhoDoNotReadThem) {
    const char* saved = std::getenv("LC_ALL");
    // Copied at once, because setenv may invalidate the pointer getenv returned; afterwards saved
    // is only tested for null.
    const std::string restore = saved ? saved : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(ToastView::DisplayText("再按一次退出"), "Press back again to quit");
    // A text without an English counterpart passes through unchanged.
    EXPECT_EQ(ToastView::DisplayText("Saved"), "Saved");
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(ToastView::DisplayText("再按一次退出"), "再按一次退出");
    // The checks above are non-fatal, so this restore is reached even when one fails. A variable
    // that was unset is removed again, since set but empty is a different state.
    if (saved) setenv("LC_ALL", restore.c_str(), 1);
    else unsetenv("LC_ALL");
}

}  // namespace
