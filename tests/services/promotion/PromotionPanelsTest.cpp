// The promotion's panels on scene objects of their own: the level
// promotion's button shows only once its picture is here, and the
// more-apps grid lays its entries out two to a row, one a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/PreferenceStore.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/RuntimeSprites.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "services/promotion/IKorbHost.h"
#include "services/promotion/InstallAppController.h"
#include "services/promotion/InstallAppItem.h"
#include "services/promotion/Item.h"
#include "services/promotion/KorbLib.h"
#include "services/promotion/LevelAdsController.h"
#include "services/promotion/MoreApp.h"
#include "services/promotion/PromotionImages.h"
#include "tests/services/FakeSdkProxyClient.h"
#include "tests/services/ServicesTest.h"
#include "tests/services/promotion/LocalServer.h"
#include "tests/services/promotion/PictureDecoder.h"

namespace {

using Korb::KorbLib;
using Korb::LevelAdsController;

// The fixture holds the two ends the library talks to: a fake platform that hands out the
// configuration text and a local server that hands out the pictures. A test sets the configuration
// through StartLibrary, builds its panel, then lets frames and real time pass until the pictures
// are in.
class PromotionPanelsTest : public ServicesTest {
protected:
    void SetUp() override {
        // The decoder and the platform go in before a test creates the library, whose first frame
        // already works with both.
        InstallPictureDecoder();
        UsePlatform(platform);
    }
    // Runtime sprites are kept outside the fixture, so they are cleared here or the next test
    // would still find this one's pictures.
    ~PromotionPanelsTest() override { engine::RuntimeSprites::Clear(); }

    // Takes the promotion as raw JSON text and wraps it, so {"MoreApp": []} becomes {"promotion":
    // {"MoreApp": []}}. The configuration is set before the component exists, and the single step
    // gives the library its first frame with it.
    KorbLib& StartLibrary(const std::string& promotion) {
        platform->client->config = R"({"promotion": )" + promotion + "}";
        auto& korb = AddOnObject<KorbLib>("KorbLib");
        world().Step();
        return korb;
    }
    // Steps (and lets real time pass) until the library has no download left.
    void SettleDownloads() {
        // The limit keeps a download that never ends from hanging the run; the checks after it
        // then fail instead.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        // The body runs before the condition, so a download that only starts in this first step is
        // still counted. The short sleep gives the transfer real time, which stepping the world
        // alone doesn't.
        do {
            world().Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (KorbLib::korbLib->images().Downloading() > 0 && std::chrono::steady_clock::now() < until);
        // One more frame after the count reaches zero, for components that look for a finished
        // picture in their own update.
        world().Step();
    }
    // Builds a level promotion panel with its button and pop-up both switched off. A button found
    // active later was therefore switched on by the controller and not left that way by the
    // set-up.
    LevelAdsController& Panel() {
        auto& ads = AddOnObject<LevelAdsController>("LevelAds");
        auto& button = world().CreateObject("PopupLevelAds");
        auto& popup = world().CreateObject("Popup");
        popup.SetActive(false);
        ads.levelAdsButton = &button;
        ads.popup = &popup;
        ads.image = &world().CreateObject("Picture").AddComponent<engine::Image>();
        ads.downloadButton = &world().CreateObject("Download");
        button.SetActive(false);
        return ads;
    }
    // The address is pasted into the JSON without escaping, so it must hold no quotes or
    // backslashes.
    std::string LevelAd(const std::string& image) const {
        return R"({"dataInfo": {"levelAds": {"url": "https://example.org/kite", "image": ")" + image + R"("}}})";
    }

    std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
    LocalServer server;
};

TEST_F(PromotionPanelsTest, TheLevelPromotionShowsOnlyOnceItsPictureIsHere) {
    ASSERT_TRUE(server.ok());
    struct Case {
        std::string path;
        bool shown;
    };
    // Of the four addresses only the first may bring the button out. The next two are requested
    // without giving a usable picture, and the last is refused for its ending before any request,
    // which the hit count after the loop confirms.
    for (const Case& c : {Case{"/icon-ad.png", true}, Case{"/missing.png", false}, Case{"/text.png", false},
                          Case{"/icon-ad.jpeg", false}}) {
        engine::Log::Clear();
        StartLibrary(LevelAd(server.Url(c.path)));
        LevelAdsController& ads = Panel();
        world().Step();
        SettleDownloads();
        EXPECT_EQ(ads.levelAdsButton->activeSelf(), c.shown) << c.path;
        // Called even when the button is hidden: without a picture the pop-up has to stay closed
        // on a direct call too.
        ads.PopupLevelAds();
        EXPECT_EQ(ads.popup->activeSelf(), c.shown) << c.path << ": no empty pop-up";
        // Each pass makes its own library and panel, so both are destroyed and given a frame
        // before the next pass starts with a new configuration.
        world().Destroy(&KorbLib::korbLib->gameObject());
        world().Destroy(&ads.gameObject());
        world().Step();
    }
    EXPECT_EQ(server.Hits("/icon-ad.jpeg"), 0) << "only a three-letter ending is fetched";
}

TEST_F(PromotionPanelsTest, TheLevelPromotionOpensClosesAndSendsThePlayerToTheApp) {
    ASSERT_TRUE(server.ok());
    KorbLib& korb = StartLibrary(LevelAd(server.Url("/icon-ad.png")));
    std::vector<std::string> events, screens;
    // Listeners are attached before the panel exists, so nothing it reports is missed. The three
    // event strings are joined with bars to compare them in one go.
    korb.OnEvent.AddListener([&](const std::string& l, const std::string& c, const std::string& a) {
        events.push_back(l + "|" + c + "|" + a);
    });
    korb.OnScreen.AddListener([&](const std::string& s) { screens.push_back(s); });
    LevelAdsController& ads = Panel();
    world().Step();
    SettleDownloads();
    ads.PopupLevelAds();
    // This flag is static and outlives a panel, so the test follows it through opening and back to
    // false after the download click.
    EXPECT_TRUE(LevelAdsController::isPopupLevelAds);
    EXPECT_FALSE(ads.levelAdsButton->activeSelf());
    // The sprite name is computed from the picture's address, so the same address gives the name
    // to compare with and no pixels are needed.
    EXPECT_EQ(ads.image->sprite, Korb::PromotionImages::SpriteName(server.Url("/icon-ad.png")));
    EXPECT_EQ(screens, std::vector<std::string>{"Level Ad Screen"});
    // One click has three effects checked below: the app's address opens, the event goes out, and
    // the pop-up closes with its button back.
    ads.ClickDownload();
    EXPECT_EQ(engine::Application::LastOpenedUrl(), "https://example.org/kite");
    EXPECT_EQ(events, std::vector<std::string>{"Click Level Ad|Advertisment|Download"});
    EXPECT_FALSE(LevelAdsController::isPopupLevelAds);
    EXPECT_TRUE(ads.levelAdsButton->activeSelf());
}

// A grid item with what its template would give it.
void BuildTestItem(engine::GameObject& root) {
    engine::World& w = root.world();
    root.AddComponent<engine::RectTransform>();
    auto& item = root.AddComponent<Korb::Item>();
    item.title = &w.CreateObject("Title", &root.transform()).AddComponent<engine::Text>();
    item.description = &w.CreateObject("Description", &root.transform()).AddComponent<engine::Text>();
    // A single star is enough, because the item adds the others itself. An entry rated 3 ends up
    // with this star and two more.
    engine::GameObject& star = w.CreateObject("Star", &root.transform());
    star.AddComponent<engine::RectTransform>().setAnchoredPosition({-30, -60});
    star.AddComponent<engine::Image>();
    item.star = &star;
}

TEST_F(PromotionPanelsTest, TheGridMakesOneEntryAFrameInTwoColumnsOfRows) {
    // The template is registered under its name before the grid is given a reference to that name.
    engine::Template::Register("TestItem", BuildTestItem);
    // Five entries leave the third row half full. Each description has 61 characters, one more
    // than is shown whole, and entry i is rated i + 1.
    nlohmann::json apps = nlohmann::json::array();
    for (int i = 0; i < 5; ++i)
        apps.push_back({{"title", "App number " + std::to_string(i) + "!"}, {"star", std::to_string(i + 1)},
                        {"description", std::string(61, 'd')}, {"appUrl", "https://example.org/" + std::to_string(i)}});
    StartLibrary(nlohmann::json{{"MoreApp", apps}}.dump());
    auto& grid = AddOnObject<Korb::MoreApp>("MoreApp");
    grid.content = &world().CreateObject("Content", &grid.transform()).AddComponent<engine::RectTransform>();
    // Both slots get the same template, so every entry has the same parts whichever slot it is
    // made from.
    grid.itemTemplates[0] = grid.itemTemplates[1] = engine::Template("TestItem");
    world().Step();

    grid.ShowMoreApp();
    // At least eight entries' room: four rows.
    EXPECT_FLOAT_EQ(grid.content->sizeDelta().y, 4 * Korb::MoreApp::ROW + 10);
    // Two rows is half of the four-row height, and the header comes on top of that.
    EXPECT_FLOAT_EQ(grid.content->anchoredPosition().y, -2 * Korb::MoreApp::ROW - Korb::MoreApp::HEADER);
    EXPECT_EQ(grid.items().size(), 1u);
    // The call itself made the first entry, so four frames bring the remaining four.
    world().Steps(4);
    ASSERT_EQ(grid.items().size(), 5u);
    // Entries fill row by row: 0, 2 and 4 stand in the left column, 1 and 3 in the right, so 0 and
    // 2 are exactly one row apart.
    const auto at = [&](int i) { return grid.items()[i]->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition(); };
    EXPECT_LT(at(0).x, 0);
    EXPECT_GT(at(1).x, 0);
    EXPECT_FLOAT_EQ(at(0).y, at(1).y);
    EXPECT_FLOAT_EQ(at(0).y - at(2).y, Korb::MoreApp::ROW);
    EXPECT_FLOAT_EQ(at(4).x, at(0).x);

    const Korb::Item& third = *grid.items()[2];
    EXPECT_EQ(third.title->text, "App number 2!");  // 13 characters: whole
    EXPECT_EQ(third.description->text, std::string(60, 'd') + "...");
    EXPECT_EQ(third.stars(), 3);
    EXPECT_EQ(third.star->transform().parent()->childCount(), 5u) << "title, description and three stars";

    grid.items()[4]->Click();
    EXPECT_EQ(engine::Application::LastOpenedUrl(), "https://example.org/4");
    grid.HideMoreApp();
    world().Step();
    EXPECT_TRUE(grid.items().empty());
    EXPECT_EQ(grid.content->transform().childCount(), 0u);
}

// Gives an install entry the texts, icon and button its controller fills in, each on a child
// object of its own.
void BuildTestInstallItem(engine::GameObject& root) {
    engine::World& w = root.world();
    root.AddComponent<engine::RectTransform>();
    auto& item = root.AddComponent<Korb::InstallAppItem>();
    item.nameText = &w.CreateObject("Name", &root.transform()).AddComponent<engine::Text>();
    item.coinText = &w.CreateObject("Coins", &root.transform()).AddComponent<engine::Text>();
    item.icon = &w.CreateObject("Icon", &root.transform()).AddComponent<engine::Image>();
    item.getButton = &w.CreateObject("Get", &root.transform()).AddComponent<engine::Button>();
}

TEST_F(PromotionPanelsTest, TheInstallListShowsWhatStillPaysOnceAndGetPaysOncePerAddress) {
    ASSERT_TRUE(server.ok());
    engine::Template::Register("TestInstallItem", BuildTestInstallItem);
    // Written before the library starts, so this address already counts as paid for when the list
    // is built.
    engine::PreferenceStore::SetInt(KorbLib::InstalledKey("https://example.org/done"), 1);
    const std::string icon = server.Url("/icon-install.png");
    KorbLib& korb = StartLibrary(nlohmann::json{{"InstallApp", {
        {{"id", 4}, {"name", "Kite"}, {"iconUrl", icon}, {"installUrl", "https://example.org/kite"}, {"coin", 30}},
        {{"id", 5}, {"name", "Done"}, {"installUrl", "https://example.org/done"}, {"coin", 30}},
        {{"id", 6}, {"name", "Free"}, {"installUrl", "https://example.org/free"}, {"coin", 0}},
        {{"id", 7}, {"name", "Moon"}, {"iconUrl", "a.b"}, {"installUrl", "https://example.org/moon"}, {"coin", 20}}}}}.dump());
    engine::GameObject& panel = world().CreateObject("InstallAppPanel");
    // The panel is off while the component is added, so the list parent and the template are in
    // place before switching it on lets the controller run.
    panel.SetActive(false);
    auto& list = panel.AddComponent<Korb::InstallAppController>();
    list.listParent = &world().CreateObject("List", &panel.transform()).transform();
    list.itemTemplate = engine::Template("TestInstallItem");
    panel.SetActive(true);
    world().Step();
    SettleDownloads();
    ASSERT_EQ(list.items().size(), 2u) << "neither the app already paid for nor the one paying nothing";
    Korb::InstallAppItem& kite = *list.items()[0];
    EXPECT_EQ(kite.nameText->text, "Kite");
    EXPECT_EQ(kite.coinText->text, "30");
    // Icons are kept by app id, so id 4 must lead to the sprite named after its icon's address.
    EXPECT_EQ(korb.IconInstallAppList.at(4), Korb::PromotionImages::SpriteName(icon));
    EXPECT_EQ(kite.icon->sprite, korb.IconInstallAppList.at(4));
    EXPECT_EQ(korb.IconInstallAppList.count(7), 0u) << "'a.b' has no dot past its third character";

    // Two clicks on an app worth 30 must leave a balance of 30 and not 60; the address is what
    // marks it as paid.
    kite.InstallNow();
    kite.InstallNow();  // opened again: the page, no coins
    EXPECT_EQ(KorbLib::Host().Balance(), 30);
    EXPECT_EQ(engine::Application::LastOpenedUrl(), "https://example.org/kite");
    EXPECT_FALSE(kite.getButton->interactable);
    // Switching the panel off and on must not build the entries again, which would give four, nor
    // fetch the icon a second time.
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(list.items().size(), 2u) << "the list is made once";
    EXPECT_EQ(server.Hits("/icon-install.png"), 1);
}

}  // namespace
