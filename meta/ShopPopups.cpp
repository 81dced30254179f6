/*
 * Builds the shop's popups in code and wires them to the CartController. Each builder starts from
 * Panel, which makes a hidden popup with a focus scope, adds the parts, and stores in the cart
 * pointers to what it may later show, hide or rewrite; presses go back through lambdas that call
 * the cart. The lambdas hold the cart by reference, so it must outlive the buttons. Positions are
 * offsets from the parent's centre with y upward, and child order matters where a part is found by
 * index.
 */
#include "meta/ShopPopups.h"

#include <array>
#include <string>

#include "board/CoinManager.h"
#include "engine/Button.h"
#include "engine/FocusScope.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "meta/CartController.h"
#include "meta/ShopCatalogue.h"
#include "meta/UiParts.h"

using engine::GameObject;
using engine::Vector2;
using Item = Configurations::BoosterItem;
using namespace uiparts;

namespace {

constexpr Vector2 kCloseSize{48, 48};
constexpr Vector2 kWideButton{200, 64};
constexpr Vector2 kHalfButton{172, 60};
constexpr Vector2 kPriceTag{116, 40};
// BuildStore steps 204 across and 120 down, which leaves 8 between cells of this size; change the
// steps along with it.
constexpr Vector2 kCell{196, 112};
constexpr int kTitleFont = 30;
constexpr int kTextFont = 20;

// Title on the panel's ribbon and a round close button at its corner.
void Header(engine::World& w, GameObject& panel, Vector2 size, const std::string& title, const std::string& closeName,
            std::function<void()> onClose) {
    // Half the height is the panel's top edge measured from its centre, so the title and the close
    // button keep their distance from it at any size.
    const float top = size.y / 2;
    // Added first on a new panel, the title is child 0 and the close button child 1.
    // BuildBuyBooster fetches the title by that index, and the message of BuildExtraShots is
    // counted from it.
    Label(w, "Title", panel.transform(), {0, top - 46}, {size.x - 100, 40}, title, kTitleFont, kLight);
    engine::Button& close = PictureButton(w, closeName, panel.transform(), {size.x / 2 - 30, top - 30}, kCloseSize,
                                          "ui_button_round", std::move(onClose));
    Picture(w, "Icon", close.transform(), {0, 0}, {30, 30}, "icon_close");
}

// A price tag that buys: a coin, the price, the tag itself the button.
engine::Text& PriceTag(engine::World& w, const std::string& name, engine::Transform& parent, Vector2 at,
                       std::function<void()> onClick) {
    // The answer is the price text, still empty, and not the button: the cart needs the text to
    // write prices, and the button can be reached as its parent.
    engine::Button& tag = PictureButton(w, name, parent, at, kPriceTag, "ui_price_tag", std::move(onClick));
    Picture(w, "Coin", tag.transform(), {-38, 0}, {26, 26}, "icon_coin");
    return Label(w, "Price", tag.transform(), {12, 0}, {70, 32}, "", kTextFont, kLight);
}

// One store item: its card, icon, name, count badge and price tag (the
// button, answered).
GameObject& StoreCell(engine::World& w, engine::Transform& parent, Vector2 at, Item item, CartController& cart) {
    const ShopItemInfo& info = ShopCatalogue::Of(item);
    GameObject& cell = Picture(w, "Cell" + std::string(info.enumName), parent, at, kCell, "ui_shop_item").gameObject();
    Picture(w, "Icon", cell.transform(), {-56, 10}, {64, 64}, std::string(info.icon));
    Label(w, "Name", cell.transform(), {42, 28}, {104, 38}, std::string(info.title), 14);
    const int index = static_cast<int>(item);
    // Items 0..6 get a count badge; _10EXTRA is number 7 and gets none.
    if (index < ShopCatalogue::kBoosterCount) {
        engine::Image& badge = Picture(w, "Badge", cell.transform(), {-26, 38}, {30, 30}, "ui_badge");
        engine::Text& count = Label(w, "Count", badge.transform(), {0, 1}, {30, 30}, "0", 16, kLight);
        // Addresses of the cart's own fields in BoosterItem order, so that the new label lands in
        // the right one: item 3, the dragon egg, sets dragoneggCount. A changed order would show
        // one booster's count on another's card.
        engine::Text** slots[] = {&cart.boosterTextCount.rainbowCount,    &cart.boosterTextCount.superaimCount,
                                  &cart.boosterTextCount.superswapCount,  &cart.boosterTextCount.dragoneggCount,
                                  &cart.boosterTextCount.antiBanditCount, &cart.boosterTextCount.antiDeathCount,
                                  &cart.boosterTextCount.antiLaternDrainCount};
        *slots[index] = &count;
    }
    const std::string button(ShopCatalogue::StoreButtonName(item));
    // The item is captured by value, since the parameter is gone by the time of a press. _10EXTRA
    // goes through Buy10Extra, the same call as the buy button of BuildExtraShots.
    engine::Text& priceText = PriceTag(w, button, cell.transform(), {36, -24}, [&cart, item] {
        if (item == Item::_10EXTRA) cart.Buy10Extra();
        else cart.BuyItem(item);
    });
    cart.ItemPrices[static_cast<std::size_t>(index)] = &priceText;
    // PriceTag answered the label, so its parent is the object that carries the Button.
    GameObject& tag = priceText.transform().parent()->gameObject();
    if (item == Item::_10EXTRA) cart.buy10ExtraButton = tag.GetComponent<engine::Button>();
    return tag;
}

// Where the keyboard's focus starts when the popup opens: its purchase,
// else the button that closes it.
void FocusFirst(GameObject& popup, GameObject& button) {
    // A popup without a FocusScope is left as it is; Panel gives one to each popup it makes.
    if (auto* scope = popup.GetComponent<engine::FocusScope>()) scope->firstSelected = &button;
}

GameObject& TextButton(engine::World& w, const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size,
                       const std::string& sprite, const std::string& label, std::function<void()> onClick) {
    return PictureButton(w, name, parent, at, size, sprite, std::move(onClick), label).gameObject();
}

}  // namespace

GameObject& ShopPopups::Panel(engine::World& w, const std::string& name, engine::Transform& shop, Vector2 size,
                              const std::string& sprite) {
    // The panel takes taps itself, so one that misses a button stops here.
    GameObject& panel = Picture(w, name, shop, {0, 0}, size, sprite, true).gameObject();
    // Opening and closing are played by clip name, so both names must exist even though they share
    // kClip.
    Clips(panel, {{"OpenCoinPopup", kClip}, {"HideCoinPopup", kClip}});
    // ShopKeys reads this layer: its shortcuts rest while a scope with a layer above 0 is open.
    panel.AddComponent<engine::FocusScope>().layer = kFocusLayer;
    panel.SetActive(false);
    return panel;
}

void ShopPopups::BuildStore(engine::World& w, engine::Transform& shop, CartController& cart) {
    GameObject& store = Panel(w, "StorePopup", shop, kStoreSize, "ui_shop_panel");
    cart.StorePopup = &store;
    Header(w, store, kStoreSize, "Shop", "CloseStorePopup", [&cart] {
        // The game scene closes through ClosePopup and the other scenes through CloseStorePopup,
        // so a change to closing has to cover both.
        if (cart.SceneIndex() == CartController::kGameScene) cart.ClosePopup();
        else cart.CloseStorePopup();
    });
    Picture(w, "Coin", store.transform(), {-44, 236}, {34, 34}, "icon_coin");
    // A list, because more than one popup shows the balance: BuildExtraShots appends its own
    // label. Building a popup twice would append again.
    cart.coinNumbers.push_back(&Label(w, "Balance", store.transform(), {20, 236}, {120, 34}, "0", 26, kLight));

    for (int i = 0; i < 8; ++i) {
        // Two columns and four rows, filled left to right. Item 5 has i % 2 = 1 and i / 2 = 2, so
        // it sits at x 102, y 162 - 240 = -78. The division must stay one of ints, done before the
        // cast, or the two cells of a row would differ in y.
        const float x = i % 2 == 0 ? -102.0f : 102.0f;
        const float y = 162.0f - 120.0f * static_cast<float>(i / 2);
        GameObject& buy = StoreCell(w, store.transform(), {x, y}, static_cast<Item>(i), cart);
        if (i == 0) FocusFirst(store, buy);
    }
    // The store passes 2 to both openers and the warning passes 1; keep each popup's number when
    // copying these buttons.
    cart.btnGetCoins.push_back(&TextButton(w, "OpenBuyCoinsPopup", store.transform(), {-100, -272}, kHalfButton,
                                           "ui_button_blue", "Get coins", [&cart] { cart.OpenBuyCoinsPopup(2); }));
    cart.btnGetFreeCoin.push_back(&TextButton(w, "ShowFreeCoinPopup", store.transform(), {100, -272}, kHalfButton,
                                              "ui_button_green", "Free coins", [&cart] { cart.ShowFreeCoinPopup(2); }));
}

void ShopPopups::BuildWarning(engine::World& w, engine::Transform& shop, CartController& cart) {
    GameObject& warning = Panel(w, "NotEnoughPopup", shop, kSmallSize, "ui_popup_small");
    cart.NotEnoughPopup = &warning;
    // The corner button and OK both end in CloseWarning; their object names differ, so a search by
    // name can tell them apart.
    Header(w, warning, kSmallSize, "Not enough coins", "CloseWarningCorner", [&cart] { cart.CloseWarning(); });
    Picture(w, "Coins", warning.transform(), {0, 62}, {72, 72}, "fx_coin_plus");
    Label(w, "Message", warning.transform(), {0, 2}, {350, 64}, "You need more coins for that.", kTextFont);
    cart.btnGetCoins.push_back(&TextButton(w, "OpenBuyCoinsPopup", warning.transform(), {-96, -66}, kHalfButton,
                                           "ui_button_blue", "Get coins", [&cart] { cart.OpenBuyCoinsPopup(1); }));
    cart.btnGetFreeCoin.push_back(&TextButton(w, "ShowFreeCoinPopup", warning.transform(), {96, -66}, kHalfButton,
                                              "ui_button_green", "Free coins", [&cart] { cart.ShowFreeCoinPopup(1); }));
    FocusFirst(warning, TextButton(w, "CloseWarning", warning.transform(), {0, -134}, kWideButton, "ui_button_red", "OK",
                                   [&cart] { cart.CloseWarning(); }));
}

void ShopPopups::BuildBuyCoins(engine::World& w, engine::Transform& shop, CartController& cart) {
    GameObject& popup = Panel(w, "BuyCoinPopup", shop, kSmallSize, "ui_popup_small");
    cart.BuyCoinPopup = &popup;
    Header(w, popup, kSmallSize, "Get coins", "CloseBuyCoinsPopupCorner", [&cart] { cart.CloseBuyCoinsPopup(); });
    Picture(w, "Coins", popup.transform(), {0, 62}, {72, 72}, "icon_coin");
    Label(w, "Message", popup.transform(), {0, 0}, {340, 60}, "Every star you win is a coin:\nwin levels to earn more!",
          18);
    // Goes through OpenFreeCoinPopup, not the ShowFreeCoinPopup of the store and the warning,
    // though the button joins the same btnGetFreeCoin list.
    cart.btnGetFreeCoin.push_back(&TextButton(w, "OpenFreeCoinPopup", popup.transform(), {0, -66}, kWideButton,
                                              "ui_button_green", "Free coins", [&cart] { cart.OpenFreeCoinPopup(2); }));
    FocusFirst(popup, TextButton(w, "CloseBuyCoinsPopup", popup.transform(), {0, -134}, kWideButton, "ui_button_red",
                                 "Close", [&cart] { cart.CloseBuyCoinsPopup(); }));
}

void ShopPopups::BuildFreeCoins(engine::World& w, engine::Transform& shop, CartController& cart) {
    GameObject& popup = Panel(w, "GetFreeCoinPopup", shop, kTallSize, "ui_panel");
    cart.GetFreeCoinPopup = &popup;
    Header(w, popup, kTallSize, "Free coins", "CloseFreeCoinPopupCorner", [&cart] { cart.CloseFreeCoinPopup(); });

    // One row per way to earn: a button, and the coins it gives on a tag.
    const auto row = [&](const std::string& name, float y, const std::string& label, std::function<void()> onClick) {
        GameObject& b = TextButton(w, name, popup.transform(), {-40, y}, {240, 64}, "ui_button_green", label,
                                   std::move(onClick));
        // As a child of the button the tag hides with it. In the popup the button spans x -160..80
        // and the tag 82..166, so they stand side by side.
        engine::Image& tag = Picture(w, "Reward", b.transform(), {164, 0}, {84, 40}, "ui_price_tag");
        Picture(w, "Coin", tag.transform(), {-24, 0}, {24, 24}, "icon_coin");
        return std::pair<GameObject*, engine::Text*>{&b, &Label(w, "Amount", tag.transform(), {12, 0}, {50, 30}, "0",
                                                                kTextFont, kLight)};
    };
    auto [video, videoAmount] = row("PlayVideo", 120, "Watch a video", [&cart] { cart.PlayVideo(); });
    cart.watchVideo = video;
    cart.txt_coinVL = videoAmount;
    auto [bonus, bonusAmount] = row("ShowVideoVungle", 40, "Bonus video", [&cart] { cart.ShowVideoVungle(); });
    cart.watchVideoVL = bonus;
    // Read once while building, and the label isn't kept in the cart: a later change of
    // coinVideoVL would not show here, whereas the cart can rewrite the other row's amount through
    // txt_coinVL.
    bonusAmount->text = std::to_string(cart.coinVideoVL);

    // The promotion's apps that pay for their install (each says how much);
    // in the rate button's place, which this popup never shows.
    auto [install, installTag] = row("InstallApp", -40, "Install an app", [&cart] {
        // Looked up at the press and not at build time, so the link may be connected after the
        // popup is made; while it is unset a press does nothing.
        if (cart.link.openInstallApps) cart.link.openInstallApps();
    });
    // The tag is the label's parent, so this hides its picture, coin and number together and
    // leaves the button alone.
    installTag->transform().parent()->gameObject().SetActive(false);
    cart.installApp = install;

    // The rate button: 0 its face, 1 its title, 2 what it gives, 3 the coins.
    GameObject& rate = Ui(w, "GetRewardRateApp", popup.transform(), {0, -40}, {320, 64});
    rate.AddComponent<engine::Image>().sprite = "ui_button_blue";
    rate.AddComponent<engine::Button>().onClick.AddListener([&cart] { cart.GetRewardRateApp(); });
    Picture(w, "Face", rate.transform(), {-130, 0}, {40, 40}, "ui_star_full");
    Label(w, "Title", rate.transform(), {0, 10}, {200, 26}, "Rate App", 18, kLight);
    Label(w, "Text", rate.transform(), {0, -14}, {220, 22}, "", 14, kLight);
    // A plain holder as child 3, so the amount is one step deeper, as child 0 of Coins. A part
    // inserted before it would shift the indexes.
    GameObject& coins = Ui(w, "Coins", rate.transform(), {130, 0}, {60, 30});
    Label(w, "Amount", coins.transform(), {0, 0}, {60, 30}, "0", kTextFont, kLight);
    cart.rateApp = &rate;

    // Lies across the upper two rows: it covers y 15..105, they cover 88..152 and 8..72. The text
    // and those rows are therefore for showing one at a time, and nothing here hides either.
    GameObject& none = Label(w, "NoFreeCoins", popup.transform(), {0, 60}, {330, 90},
                             "No free coins right now.\nEvery star you win is a coin!", kTextFont)
                           .gameObject();
    cart.noFreeCoins = &none;
    FocusFirst(popup, TextButton(w, "CloseFreeCoinPopup", popup.transform(), {0, -170}, kWideButton, "ui_button_red",
                                 "Close", [&cart] { cart.CloseFreeCoinPopup(); }));

    // Over the whole screen while a video reward is on its way.
    GameObject& waiting = Picture(w, "Waiting", shop, {0, 0}, {480, 800}, "", true).gameObject();
    waiting.GetComponent<engine::Image>()->color = {0, 0, 0, 0.55f};
    Label(w, "Text", waiting.transform(), {0, 0}, {400, 60}, "Waiting for your reward...", 24, kLight);
    waiting.SetActive(false);
    cart.pn = &waiting;
}

void ShopPopups::BuildExtraShots(engine::World& w, engine::Transform& shop, CartController& cart) {
    GameObject& popup = Panel(w, "_10ExtraPopup", shop, kSmallSize, "ui_popup_small");
    cart._10ExtraPopup = &popup;
    // Children 0 title, 1 close; the message must be child 7.
    Header(w, popup, kSmallSize, "Out of bubbles!", "CloseAddExtraBubble", [&cart] { cart.CloseAddExtraBubble(); });
    Picture(w, "Bubbles", popup.transform(), {-128, 30}, {64, 64}, "booster_extra10");
    Picture(w, "Kid", popup.transform(), {128, 30}, {56, 56}, "icon_kid_face");
    Picture(w, "Coin", popup.transform(), {-34, -80}, {30, 30}, "icon_coin");
    cart.coinNumbers.push_back(&Label(w, "Balance", popup.transform(), {20, -80}, {90, 30}, "0", kTextFont));
    GameObject& buy = TextButton(w, "Buy10Extra", popup.transform(), {0, -134}, kWideButton, "ui_button_green", "",
                                 [&cart] { cart.Buy10Extra(); });
    FocusFirst(popup, buy);
    // The button is made with an empty label and this text is its wording, kept in the cart so
    // that the price can be rewritten.
    cart.txtPrice10Extra = &Label(w, "Price", buy.transform(), {0, 2}, kWideButton, "Buy 40", 24, kLight);
    // Counting on from the header: bubbles 2, kid 3, coin 4, balance 5, buy button 6, message 7.
    // The price is a child of the button and doesn't count. A part added to the popup before this
    // line would move the message off its index.
    Label(w, "Message", popup.transform(), {0, 28}, {200, 90}, "", 17);
}

// Nothing is bought or chosen here: the corner button and "Play on" both just call
// CloseConfirmPopup.
void ShopPopups::BuildConfirm(engine::World& w, engine::Transform& shop, CartController& cart) {
    GameObject& popup = Panel(w, "ConfirmPopup", shop, kSmallSize, "ui_popup_small");
    cart.ConfirmPopup = &popup;
    Header(w, popup, kSmallSize, "10 more bubbles!", "CloseConfirmPopupCorner", [&cart] { cart.CloseConfirmPopup(); });
    Picture(w, "Bubbles", popup.transform(), {0, 50}, {96, 96}, "booster_extra10");
    Label(w, "Message", popup.transform(), {0, -30}, {340, 40}, "Save them all!", 22);
    FocusFirst(popup, TextButton(w, "CloseConfirmPopup", popup.transform(), {0, -124}, kWideButton, "ui_button_green",
                                 "Play on", [&cart] { cart.CloseConfirmPopup(); }));
}

// One popup serves whichever booster is asked for: title, icon, description and price start blank,
// and their parts are handed to the cart to fill.
void ShopPopups::BuildBuyBooster(engine::World& w, engine::Transform& shop, CartController& cart) {
    GameObject& popup = Panel(w, "BuyBoosterPopup", shop, kSmallSize, "ui_popup_small");
    cart.BuyBoosterPopup = &popup;
    Header(w, popup, kSmallSize, "", "CloseBuyBoosterPopup", [&cart] { cart.CloseBuyBoosterPopup(false); });
    // Header returns nothing, so the title is fetched as child 0; this line has to change with
    // Header if the title is no longer added first.
    cart.title = popup.transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    cart.icon = &Picture(w, "Icon", popup.transform(), {0, 60}, {96, 96}, "");
    cart.desc = &Label(w, "Description", popup.transform(), {0, -28}, {340, 60}, "", 18);
    // Put together here and not by PriceTag, whose size is fixed: this tag is 150 by 52 against
    // 116 by 40, with a larger coin and price.
    engine::Button& buy = PictureButton(w, "BuyBooster", popup.transform(), {0, -124}, {150, 52}, "ui_price_tag",
                                        [&cart] { cart.BuyBooster(); });
    FocusFirst(popup, buy.gameObject());
    Picture(w, "Coin", buy.transform(), {-48, 0}, {32, 32}, "icon_coin");
    cart.price = &Label(w, "Price", buy.transform(), {14, 0}, {90, 40}, "", 24, kLight);
}
