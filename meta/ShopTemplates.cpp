/*
 * Registers three templates, then builds a scene's shop pieces from them and wires each piece to
 * the controllers that use it. CreateShop comes first, because the balance display, the booster
 * bar and the lantern hooks all take the CartController it returns. The Create functions give null
 * when the template yields no object, so callers check the result before passing it on by
 * reference. Buttons and hooks hold the shop, the bar and the controller by address, so these must
 * outlive whatever calls them.
 */
#include "meta/ShopTemplates.h"

#include <string>

#include "board/CoinManager.h"
#include "board/MovingQueue.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "meta/BoosterManager.h"
#include "meta/CartController.h"
#include "meta/ShopCatalogue.h"
#include "meta/ShopKeys.h"
#include "meta/ShopPopups.h"
#include "meta/UiParts.h"
#include "play/Bottle.h"
#include "play/GameplayController.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Item = Configurations::BoosterItem;
using namespace uiparts;

namespace {

constexpr Vector2 kScreen{480, 800};
constexpr engine::Color kDim{0, 0, 0, 0.6f};
constexpr Vector2 kCoinDisplaySize{56, 78};
constexpr Vector2 kSlotSize{48, 48};
// With four slots the centres lie at 75, 25, -25 and -75, from (1.5 - slot) * 50, which leaves 2
// between buttons that are 48 high.
constexpr float kSlotSpacing = 50;
constexpr int kSlots = 4;
// The barrel stands behind the third slot, between the tray and the launcher.
constexpr int kBarrelOrder = -7;
// Added to the slot's z: a larger z is farther from the camera, just as the negative kBarDepth is
// nearer.
constexpr float kBarrelBehind = 0.5f;

engine::Template T(std::string_view name) { return engine::Template(std::string(name)); }

void RegisterShop() {
    engine::Template::Register(std::string(ShopTemplates::kShop), [](GameObject& root) {
        engine::World& w = root.world();
        root.AddComponent<engine::Canvas>().sortingOrder = ShopTemplates::kShopCanvasOrder;
        auto& cart = root.AddComponent<CartController>();
        GameObject& shop = Ui(w, "Shop", root.transform(), {0, 0}, kScreen);
        // Takes every tap that misses a popup, so nothing behind reacts.
        Picture(w, "Dim", shop.transform(), {0, 0}, kScreen, "", true).color = kDim;
        cart.shop = &shop;
        // The popups are built after the dimmer so that they follow it among Shop's children;
        // ahead of it they would lie under the layer that takes the taps.
        ShopPopups::BuildStore(w, shop.transform(), cart);
        ShopPopups::BuildWarning(w, shop.transform(), cart);
        ShopPopups::BuildBuyCoins(w, shop.transform(), cart);
        ShopPopups::BuildFreeCoins(w, shop.transform(), cart);
        ShopPopups::BuildExtraShots(w, shop.transform(), cart);
        ShopPopups::BuildConfirm(w, shop.transform(), cart);
        ShopPopups::BuildBuyBooster(w, shop.transform(), cart);
        root.AddComponent<ShopKeys>().cart = &cart;
    });
}

void RegisterCoinDisplay() {
    engine::Template::Register(std::string(ShopTemplates::kCoinDisplay), [](GameObject& root) {
        engine::World& w = root.world();
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.setSizeDelta(kCoinDisplaySize);
        // Only the depth matters here; CreateCoinDisplay sets the place on the screen afterwards
        // through the anchored position.
        root.transform().setLocalPosition({0, 0, ShopTemplates::kBarDepth});
        auto& face = root.AddComponent<engine::Image>();
        face.sprite = "ui_coin_badge";
        root.AddComponent<engine::Button>();
        root.AddComponent<engine::BoxCollider2D>().size = kCoinDisplaySize;
        Picture(w, "Coin", root.transform(), {0, 16}, {38, 38}, "icon_coin");
        Picture(w, "Plus", root.transform(), {18, 30}, {20, 20}, "ui_buy_mark");
        // CreateCoinDisplay finds this text by the name "Balance", so both places must change
        // together. The "0" stands only until the shop writes the real amount.
        Label(w, "Balance", root.transform(), {0, -22}, {56, 26}, "0", 18, kLight);
    });
}

// A bar button: its frame takes the tap; 0 icon, 1 badge, 2 buy mark, 3 count.
void BarButton(GameObject& root, BoosterManager& bar, Item item, int slot) {
    engine::World& w = root.world();
    const std::string name(ShopCatalogue::BarButtonName(item));
    // A column, the first slot on top.
    const float y = ((kSlots - 1) / 2.0f - static_cast<float>(slot)) * kSlotSpacing;
    GameObject& button = Picture(w, name, root.transform(), {0, y}, kSlotSize, "ui_booster_slot", true).gameObject();
    // The button hands itself to UseBooster, which is how one handler serves all seven buttons.
    button.AddComponent<engine::Button>().onClick.AddListener([&bar, &button] { bar.UseBooster(&button); });
    button.AddComponent<engine::BoxCollider2D>().size = kSlotSize;
    Picture(w, "Icon", button.transform(), {0, 1}, {38, 38}, std::string(ShopCatalogue::Of(item).icon));
    Picture(w, "Badge", button.transform(), {-17, 17}, {22, 22}, "ui_badge");
    Picture(w, "BuyMark", button.transform(), {-17, 17}, {22, 22}, "ui_buy_mark");
    Label(w, "Count", button.transform(), {-17, 18}, {22, 22}, "", 13, kLight);
    // Indexed by the item's number, so the entries must keep the order of BoosterItem and the item
    // must lie from 0 to 6. A new booster needs its field added here.
    GameObject** refs[] = {&bar.rainBow,    &bar.superAim,  &bar.superSwap,      &bar.dragonBubble,
                           &bar.antiBandit, &bar.antiDeath, &bar.antiLaternDrain};
    *refs[static_cast<int>(item)] = &button;
}

void RegisterBoosterBar() {
    engine::Template::Register(std::string(ShopTemplates::kBoosterBar), [](GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.setSizeDelta({kSlotSize.x, kSlots * kSlotSpacing});
        root.transform().setLocalPosition({0, 0, ShopTemplates::kBarDepth});
        auto& bar = root.AddComponent<BoosterManager>();
        bar.movingQueue = &root.AddComponent<MovingQueue>();
        BarButton(root, bar, Item::RAINBOW, 0);
        BarButton(root, bar, Item::SUPERAIM, 1);
        BarButton(root, bar, Item::SUPERSWAP, 2);
        // The fourth slot: one of these shows.
        for (Item fourth : {Item::DRAGONEGG, Item::ANTI_BANDIT, Item::ANTI_DEATH, Item::ANTI_LATERNDRAIN})
            BarButton(root, bar, fourth, 3);
        bar.sprites = {"barrel_extra"};
    });
}

}  // namespace

void ShopTemplates::Register() {
    RegisterShop();
    RegisterCoinDisplay();
    RegisterBoosterBar();
}

CartController* ShopTemplates::CreateShop(engine::World& world, engine::Transform* parent, int sceneIndex) {
    GameObject* o = world.Instantiate(T(kShop), parent);
    auto* cart = o ? o->GetComponent<CartController>() : nullptr;
    // Set only after Instantiate has returned, so the template's builder cannot rely on the scene
    // number.
    if (cart) cart->sceneIndex = sceneIndex;
    return cart;
}

GameObject* ShopTemplates::CreateCoinDisplay(engine::World& world, engine::Transform& parent, Vector2 at,
                                             CartController& shop) {
    GameObject* o = world.Instantiate(T(kCoinDisplay), &parent);
    if (!o) return nullptr;
    // Named after what a tap on it does.
    o->setName("OpenStorePopup");
    if (auto* rect = o->GetComponent<engine::RectTransform>()) rect->setAnchoredPosition(at);
    if (auto* button = o->GetComponent<engine::Button>()) button->onClick.AddListener([&shop] { shop.OpenStorePopup(); });
    for (engine::Text* t : o->GetComponentsInChildren<engine::Text>(true))
        if (t->gameObject().name() == "Balance") shop.coinNumbers.push_back(t);
    // Runs after the new text has joined coinNumbers, so that this display gets the balance too
    // instead of keeping its "0".
    shop.SetcoinNumber(CartController::Balance());
    return o;
}

BoosterManager* ShopTemplates::CreateBoosterBar(engine::World& world, engine::Transform& canvas, Vector2 at,
                                                GameplayController& controller, CartController& shop) {
    GameObject* o = world.Instantiate(T(kBoosterBar), &canvas);
    auto* bar = o ? o->GetComponent<BoosterManager>() : nullptr;
    // Leaves before anything is linked, so the controller and the shop never point at a half-built
    // bar.
    if (!bar) return nullptr;
    if (auto* rect = o->GetComponent<engine::RectTransform>()) rect->setAnchoredPosition(at);
    bar->gamePlayController = &controller;
    bar->shop = &shop;
    controller.booster = o;
    shop.booster = bar;

    GameObject& barrel = world.CreateObject("Barrel");
    // The slot's position is read once, so the barrel does not follow a slot that moves later.
    // Without a slot it stays where CreateObject put it.
    if (controller.PosWaitingPosition) {
        const Vector3 slot = controller.PosWaitingPosition->position();
        barrel.transform().setPosition({slot.x, slot.y, slot.z + kBarrelBehind});
    }
    auto& sprite = barrel.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "barrel";
    sprite.sortingOrder = kBarrelOrder;
    // The barrel is an object of its own, not a child of the bar, so hiding the bar below leaves
    // it alone; the bar reaches it through this pointer.
    bar->barrel = &sprite;
    // The level shows the bar when it starts.
    o->SetActive(false);
    return bar;
}

void ShopTemplates::ConnectLanterns(Bottle& lanterns, CartController& shop, BoosterManager* bar,
                                    GameplayController& controller) {
    // Price, icon and description are looked up when the offer opens, not when the hook is set.
    lanterns.openRefillOffer = [&shop](Item refill) {
        const ShopItemInfo& info = ShopCatalogue::Of(refill);
        shop.ShowBuyBoosterPopup(refill, CoinManager::PriceOf(refill), std::string(info.icon),
                                 std::string(info.description));
    };
    // Without a bar the hook is left as it was. The pointer is captured by value because a
    // reference to this parameter would dangle after the return; super aim is asked for at each
    // call.
    if (bar)
        lanterns.reapplyAimFilter = [bar, &controller](int id, const std::string& shownPart, int useType) {
            if (controller.IsSuperAim()) bar->UpdateColor(id, shownPart, useType);
        };
}
