/*
 * Builds the promotion screens hidden and wires them to their controllers. Register ties template
 * names to the functions that build a grid card and an install row; the panels then hold
 * engine::Template handles made from the same names. Each Build function creates its objects,
 * fills in the controller's pointers and hangs opening and closing on small callbacks. Those
 * callbacks keep pointers or references to scene objects, so they must not run after the objects
 * are gone.
 */
#include "app/scenes/PromotionPanels.h"

#include <string>

#include "app/scenes/UiKit.h"
#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "engine/Button.h"
#include "engine/FocusScope.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "meta/BackKeyDispatcher.h"
#include "meta/CartController.h"
#include "meta/HomeScene.h"
#include "services/promotion/InstallAppController.h"
#include "services/promotion/InstallAppItem.h"
#include "services/promotion/Item.h"
#include "services/promotion/KorbAdsController.h"
#include "services/promotion/LevelAdsController.h"
#include "services/promotion/MoreApp.h"

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr int kPanelLayer = 25;  // above the home screen's popups
constexpr Vector2 kItemSize{222, 282};
constexpr engine::Color kCardText{0.23f, 0.17f, 0.52f, 1};

// One card of the grid: picture, title, stars, description; a tap opens the app.
void BuildItem(GameObject& root) {
    // The root arrives bare: this function gives it its rectangle, image, item component and
    // button, then stores the child parts in the item's fields.
    engine::World& w = root.world();
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.setSizeDelta(kItemSize);
    root.AddComponent<engine::Image>().sprite = "ui_app_card";
    auto& item = root.AddComponent<Korb::Item>();
    // The reference stays good as long as the card does, since the item and the button are
    // components of one object.
    root.AddComponent<engine::Button>().onClick.AddListener([&item] { item.Click(); });
    engine::Transform& t = root.transform();
    // The placeholder and the thumbnail share the centre {0, 53}. The thumbnail starts inactive,
    // so a new card shows the placeholder alone.
    item.loading = &uikit::Picture(w, "Loading", t, {0, 53}, {64, 64}, "icon_new_game").gameObject();
    item.thumbnail = &uikit::Picture(w, "Thumbnail", t, {0, 53}, {144, 144}, "");
    item.thumbnail->gameObject().SetActive(false);
    item.title = &uikit::Label(w, "Title", t, {0, -46}, {200, 28}, "", 19);
    item.star = &uikit::Picture(w, "Star", t, {-30, -67}, {16, 16}, "ui_star_full").gameObject();
    item.description = &uikit::Label(w, "Description", t, {0, -103}, {192, 52}, "", 13, uikit::kLabelColor,
                                     engine::TextAnchor::UpperCenter);
}

// One row of the install list: icon, name and description, coins, "Get".
void BuildInstallItem(GameObject& root) {
    engine::World& w = root.world();
    root.AddComponent<engine::RectTransform>().setSizeDelta({340, 80});
    root.AddComponent<engine::Image>().sprite = "ui_row";
    auto& item = root.AddComponent<Korb::InstallAppItem>();
    engine::Transform& t = root.transform();
    // As on the grid card, the placeholder and the icon share one place and the icon starts
    // inactive.
    item.loading = &uikit::Picture(w, "Loading", t, {-136, 0}, {44, 44}, "icon_new_game").gameObject();
    item.icon = &uikit::Picture(w, "Icon", t, {-136, 0}, {56, 56}, "");
    item.icon->gameObject().SetActive(false);
    item.nameText = &uikit::Label(w, "Name", t, {-24, 14}, {160, 26}, "", 18, kCardText, engine::TextAnchor::MiddleLeft);
    item.descriptionText = &uikit::Label(w, "Description", t, {-24, -14}, {160, 24}, "", 12, kCardText,
                                         engine::TextAnchor::MiddleLeft);
    // With an empty label MakeButton adds no text of its own, which leaves the face free for the
    // coin picture and the amount placed on it below.
    engine::Button& get = uikit::MakeButton(w, "InstallNow", t, {120, 0}, {92, 56}, "ui_button_green", "", 0,
                                            [&item] { item.InstallNow(); });
    uikit::Picture(w, "Coin", get.transform(), {-24, 2}, {24, 24}, "icon_coin");
    item.coinText = &uikit::Label(w, "Coins", get.transform(), {12, 2}, {50, 30}, "0", 20);
    item.getButton = &get;
}

}  // namespace

void PromotionPanels::Register() {
    // Both grid names lead to the same builder, so the left and right cards are built alike.
    for (std::string_view name : kItemTemplates) engine::Template::Register(std::string(name), BuildItem);
    engine::Template::Register(std::string(kInstallItemTemplate), BuildInstallItem);
}

void PromotionPanels::BuildInstallApps(engine::World& w, CartController& shop) {
    // A shop without the free-coins popup gets no install list, and its openInstallApps link is
    // left untouched.
    if (!shop.GetFreeCoinPopup) return;
    // The list becomes a sibling of the popup, not its child, so the two are shown and hidden
    // separately. The popup must already have a parent here.
    engine::Transform& parent = *shop.GetFreeCoinPopup->transform().parent();
    const uikit::Modal modal = uikit::ModalPopup(w, "InstallAppPanel", parent, {400, 520}, "Install an app");
    engine::Transform& panel = modal.panel->transform();
    GameObject& list = uikit::Node(w, "List", panel, {0, 120}, {340, 80});
    // This controller sits on the modal's root, which is inactive until the link at the end of
    // this function shows it.
    auto& installs = modal.root->AddComponent<Korb::InstallAppController>();
    installs.listParent = &list.transform();
    installs.itemTemplate = engine::Template(std::string(kInstallItemTemplate));
    GameObject* popup = shop.GetFreeCoinPopup;
    // The pointer is copied because the local variable is gone by the time this runs.
    // activeInHierarchy also turns false when a parent of the popup is hidden, not just the popup
    // itself.
    installs.stayOpen = [popup] { return popup->activeInHierarchy(); };
    // The capture copies the root pointer out of the local modal; a reference to modal would
    // dangle once this function returns. Closing hides the list and leaves the popup under it as
    // it was.
    engine::Button& close = uikit::MakeButton(w, "CloseInstallApps", panel, {0, -200}, {220, 70}, "ui_button_red",
                                              "Close", 28, [root = modal.root] { root->SetActive(false); });
    auto& scope = modal.root->AddComponent<engine::FocusScope>();
    scope.layer = kPanelLayer;
    scope.firstSelected = &close.gameObject();
    GameObject* root = modal.root;
    shop.link.openInstallApps = [root] { root->SetActive(true); };
}

void PromotionPanels::BuildMoreApps(engine::World& w, engine::Transform& canvas, HomeScene& home) {
    GameObject& panel = uikit::Node(w, "MoreAppPanel", canvas, {0, 0}, uikit::kScreen);
    engine::Image& back = panel.AddComponent<engine::Image>();
    back.sprite = "bg_loading";
    back.raycastTarget = true;  // nothing behind it takes a tap
    // Picture switches its own raycast target off, so taps pass through the dimming to the
    // background image, which stops them.
    uikit::Picture(w, "Dim", panel.transform(), {0, 0}, uikit::kScreen, "").color = {0.05f, 0.03f, 0.15f, 0.55f};

    // The content hangs from the panel's top and scrolls under the header.
    GameObject& content = uikit::Node(w, "Content", panel.transform(), {0, 0}, {480, 0});
    // Node has just added this component, so the lookup cannot come back null.
    auto& rect = *content.GetComponent<engine::RectTransform>();
    rect.setAnchorMin({0.5f, 1});
    rect.setAnchorMax({0.5f, 1});
    auto& grid = panel.AddComponent<Korb::MoreApp>();
    grid.content = &rect;
    grid.itemTemplates[0] = engine::Template(std::string(kItemTemplates[0]));
    grid.itemTemplates[1] = engine::Template(std::string(kItemTemplates[1]));
    // The visible length is what the header leaves of the screen's height; it must follow if
    // either size changes.
    grid.viewLength = uikit::kScreen.y - Korb::MoreApp::HEADER;

    GameObject& header = uikit::Node(w, "Header", panel.transform(), {0, 330}, {480, Korb::MoreApp::HEADER});
    header.AddComponent<engine::Image>().sprite = "ui_more_header";
    uikit::Label(w, "Title", header.transform(), {-20, 8}, {320, 50}, "More games", 32);
    engine::Button& close = uikit::IconButton(w, "MoreAppHide", header.transform(), {190, 8}, 56, "icon_close",
                                              [&home] { home.MoreAppHide(); });

    auto& scope = panel.AddComponent<engine::FocusScope>();
    scope.layer = kPanelLayer;
    scope.firstSelected = &close.gameObject();
    // A sideways direction is ignored. Down has a negative y and scrolls by plus one ROW, up
    // scrolls by minus one ROW.
    scope.onEdge = [&grid](Vector2 direction) {
        if (direction.y != 0) grid.Scroll(direction.y < 0 ? Korb::MoreApp::ROW : -Korb::MoreApp::ROW);
    };

    // On an object of its own: the panel's is inactive until it opens.
    auto& panels = w.CreateObject("KorbAdsController", &canvas).AddComponent<Korb::KorbAdsController>();
    panels.moreAppPanel = &panel;
    panels.moreApp = &grid;
    // Passed as a function so that the saved flag is read at each call. A value taken here would
    // miss a level unlocked later.
    panels.levelTwoUnlocked = [] { return Utilities::PlayerPrefs::GetBool(LevelProgress::UnlockedKey(2), false); };
    // Hidden last, once the grid, the focus scope and the controller's pointers are in place.
    panel.SetActive(false);
}

GameObject& PromotionPanels::BuildLevelAds(engine::World& w, engine::Transform& overlay, BackKeyDispatcher& back) {
    // The controller has an object of its own beside the button and the popup, so hiding either of
    // them does not deactivate it.
    GameObject& host = w.CreateObject("LevelAdsController", &overlay);
    auto& ads = host.AddComponent<Korb::LevelAdsController>();

    engine::Button& open = uikit::IconButton(w, "PopupLevelAds", overlay, {-196, 290}, 56, "icon_new_game",
                                             [&ads] { ads.PopupLevelAds(); });
    // The button starts hidden and is handed to the controller through levelAdsButton. The caller
    // gets this same inactive object back.
    open.gameObject().SetActive(false);
    ads.levelAdsButton = &open.gameObject();

    const uikit::Modal modal = uikit::ModalPopup(w, "LevelAds", overlay, {420, 560}, "Try this game!");
    engine::Transform& panel = modal.panel->transform();
    ads.popup = modal.root;
    // The picture and the placeholder share the centre {0, 30}. Unlike the grid card, neither is
    // switched off here.
    ads.image = &uikit::Picture(w, "Picture", panel, {0, 30}, {300, 300}, "");
    ads.loading = &uikit::Picture(w, "Loading", panel, {0, 30}, {64, 64}, "icon_new_game").gameObject();
    engine::Button& download = uikit::MakeButton(w, "ClickDownload", panel, {0, -190}, {230, 80}, "ui_button_green",
                                                 "Get it", 32, [&ads] { ads.ClickDownload(); });
    ads.downloadButton = &download.gameObject();
    uikit::IconButton(w, "CloseLevelAds", panel, {178, 250}, 56, "icon_close", [&ads] { ads.CloseLevelAds(); });
    auto& scope = modal.root->AddComponent<engine::FocusScope>();
    scope.layer = kPanelLayer;
    // Keyboard focus starts on the download button, not on the round close button.
    scope.firstSelected = &download.gameObject();

    // The condition needs no capture because it reads a static member. The back key and the close
    // button end in the same CloseLevelAds call, so closing has one path.
    back.AddRule("LevelAds", [] { return Korb::LevelAdsController::isPopupLevelAds; }, [&ads] { ads.CloseLevelAds(); });
    return open.gameObject();
}
