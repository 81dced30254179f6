/*
 * Builds the level map scene: a world canvas with sections of level buttons, and a screen canvas
 * over it with the top bar, dialog, clouds and fade. Build makes the LevelSelectController first
 * and fills its pointers as the parts appear; BranchPairSetup receives the map sections in the
 * same way. The shop has to exist before the top bar, which shows its balance. Button callbacks
 * hold references to the controller, so it must live as long as the buttons do.
 */
#include "app/scenes/LevelSelectBuilder.h"

#include <cmath>
#include <string>

#include "app/scenes/FrontShopParts.h"
#include "app/scenes/PromotionPanels.h"
#include "app/scenes/SceneCommon.h"
#include "app/scenes/UiKit.h"
#include "board/MovingQueue.h"
#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/FocusScope.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "meta/BackKeyDispatcher.h"
#include "meta/BoosterItem.h"
#include "meta/BranchPairSetup.h"
#include "meta/CartController.h"
#include "meta/LevelSelectController.h"
#include "meta/SelectLevel.h"
#include "meta/ShopHooks.h"

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265f;
// The path's swing from the centre line, in canvas units.
constexpr float kPathSwing = 170;
// The first button lies 100 units above the section's bottom edge at -400, and each next one is
// one spacing higher.
constexpr float kFirstButtonY = -300;
constexpr float kButtonSpacing = 100;
constexpr Vector2 kButtonSize{96, 96};
// ButtonPlace has this height written into it as 400 and 800, so the two must change together.
constexpr Vector2 kSectionSize{480, 800};
constexpr int kMapCanvasOrder = 0;
constexpr int kOverlayOrder = 20;
constexpr int kDialogLayer = 20;
// The free-coins popup's origin when no other popup of the shop led to it.
constexpr int kFreeCoinsOnTheirOwn = 3;
constexpr engine::Color kGrass{0.30f, 0.62f, 0.29f, 1};

// VariantOfPanel gives the index, so the order is tied to ButtonPlace: entry 1 goes with the
// mirrored path.
const char* const kPictures[] = {"map_tile_a", "map_tile_b", "map_tile_c"};

// Looped art clips: the highlight's glow, the icon's bob.
void Loop(GameObject& o, const char* clip, float length) {
    // The helper gets no clips because the single clip is added by hand below, with its loop flag
    // set.
    engine::Animation& a = uikit::Clips(o, {});
    a.AddClip(clip, length, true);
    a.clip = clip;
    a.playAutomatically = true;
}

void LevelButton(engine::World& w, engine::Transform& section, Vector2 at, const std::string& name) {
    GameObject& o = uikit::Node(w, name, section, at, kButtonSize);
    auto& select = o.AddComponent<SelectLevel>();
    // The captured reference names the component on this same object, not a local variable, so the
    // listener may outlive this function.
    o.AddComponent<engine::Button>().onClick.AddListener([&select] { select.Select(); });
    uikit::Clips(o, {{"ButtonEffect111", uikit::kButtonClip}});
    // The face takes the taps; a locked button keeps its colours (the
    // lock says it all), so the button's own object has no picture.
    engine::Image& face = uikit::Picture(w, "Face", o.transform(), {0, 0}, kButtonSize, "map_node_unlocked");
    face.raycastTarget = true;
    select.face = &face;
    select.lockedSprite = "map_node_locked";
    select.MapName = &uikit::Label(w, "Number", o.transform(), {0, 2}, {80, 44}, "1", 30);
    select.StarContainer = &uikit::Picture(w, "Stars", o.transform(), {0, -50}, {84, 30}, "map_stars_0");
    select.starOn = {"map_stars_0", "map_stars_1", "map_stars_2", "map_stars_3"};
}

GameObject& Section(engine::World& w, engine::Transform& canvas, const std::string& name, const std::string& picture,
                    int variant, int firstLevel) {
    GameObject& s = uikit::Node(w, name, canvas, {0, 0}, kSectionSize);
    uikit::Picture(w, "Picture", s.transform(), {0, 0}, kSectionSize, picture);
    // Names run on from firstLevel: a section starting at level 1 has "Level-1" at k = 0 and
    // "Level-2" at k = 1. The variant must match the section's picture, or the buttons leave the
    // drawn path.
    for (int k = 0; k < BranchPairSetup::kButtonsPerSection; ++k)
        LevelButton(w, s.transform(), LevelSelectBuilder::ButtonPlace(variant, k), "Level-" + std::to_string(firstLevel + k));
    return s;
}

const char* OfferName(int item) {
    static const char* const names[] = {"Rainbow", "Super Aim", "Super Swap", "Dragon Egg"};
    // An item outside 0..3 gives an empty name instead of reading past the table.
    return item >= 0 && item < 4 ? names[item] : "";
}

BoosterItem& Offer(engine::World& w, engine::Transform& panel, const std::string& name, Vector2 at,
                   std::function<void()> onPress) {
    // The whole card is the button, and its icon, texts and price are children of it.
    engine::Button& b = uikit::MakeButton(w, name, panel, at, {176, 214}, "ui_offer_card", "", 0, std::move(onPress));
    auto& offer = b.gameObject().AddComponent<BoosterItem>();
    offer.icon = &uikit::Picture(w, "Icon", b.transform(), {0, 52}, {78, 78}, "bubble_rainbow");
    // The title is not stored in the BoosterItem; the onShown callback below holds a reference to
    // it and rewrites its text.
    engine::Text& title = uikit::Label(w, "Name", b.transform(), {0, 2}, {160, 26}, "", 18, uikit::kDarkText);
    offer.descText = &uikit::Label(w, "Desc", b.transform(), {0, -36}, {156, 52}, "", 12, uikit::kDarkText);
    uikit::Picture(w, "Coin", b.transform(), {-30, -82}, {28, 28}, "icon_coin");
    offer.price = &uikit::Label(w, "Price", b.transform(), {10, -82}, {60, 28}, "0", 20);
    offer.count = &uikit::Label(w, "Count", b.transform(), {62, 80}, {50, 26}, "x0", 16);
    // The offer's name follows whatever it shows.
    offer.onShown = [&title](Configurations::BoosterItem item) { title.text = OfferName(static_cast<int>(item)); };
    return offer;
}

void BuildDialog(engine::World& w, engine::Transform& overlay, LevelSelectController& c) {
    const uikit::Modal modal = uikit::ModalPopup(w, "ConfirmPlayMenu", overlay, {420, 620}, "Level 1", "ui_dialog");
    modal.panel->setName("ConfirmPlayPopup");
    c.ConfirmPlayMenu = modal.root;
    c.ConfirmPlayPopup = modal.panel;
    engine::Transform& panel = modal.panel->transform();
    // Relies on ModalPopup giving the panel a child named "Title"; the result is used without a
    // check, so that name must stay.
    c.LevelText = panel.Find("Title")->gameObject().GetComponent<engine::Text>();

    const Vector2 stars[3] = {{-96, 168}, {0, 188}, {96, 168}};
    for (int i = 0; i < 3; ++i) {
        engine::Image& slot = uikit::Picture(w, "Slot" + std::to_string(i + 1), panel, stars[i], {76, 76}, "ui_star_empty");
        // The controller gets the full star, not the slot, so hiding it leaves the empty star
        // visible in its place.
        c.HighestStars[static_cast<std::size_t>(i)] =
            &uikit::Picture(w, "Star", slot.transform(), {0, 0}, {76, 76}, "ui_star_full").gameObject();
    }
    c.Item1 = &Offer(w, panel, "Item1_ShowBuyBoosterPopup", {-96, 16}, [&c] { c.Item1_ShowBuyBoosterPopup(); });
    c.Item2 = &Offer(w, panel, "Item2_ShowBuyBoosterPopup", {96, 16}, [&c] { c.Item2_ShowBuyBoosterPopup(); });
    c.PlayDialogRemailCoinText = &uikit::CoinBalance(w, panel, {0, -140});
    c.PlayButton = &uikit::MakeButton(w, "PlayButton", panel, {0, -222}, {230, 84}, "ui_button_green", "Play", 34,
                                      [&c] { c.PlayGame(); });
    uikit::IconButton(w, "ClosePlayDialog", panel, {178, 280}, 56, "icon_close", [&c] { c.ClosePlayDialog(); });
    auto& scope = modal.root->AddComponent<engine::FocusScope>();
    scope.layer = kDialogLayer;
    // Reads the pointer set when the Play button was made, so this has to come after it.
    scope.firstSelected = &c.PlayButton->gameObject();
}

GameObject& BuildTopBar(engine::World& w, engine::Transform& overlay, LevelSelectController& c, CartController& shop) {
    GameObject& bar = uikit::Node(w, "TopBar", overlay, {0, 356}, {480, 80});
    c.BackButton = &uikit::IconButton(w, "BackButton", bar.transform(), {-196, 0}, 60, "icon_back", [&c] {
                        c.BackToHomeScene();
                    }).gameObject();
    uikit::Clips(*c.BackButton, {{"ButtonEffect100", uikit::kButtonClip}});
    GameObject& stars = uikit::Node(w, "StarCounter", bar.transform(), {-20, 0}, {150, 48});
    uikit::Picture(w, "Back", stars.transform(), {0, 0}, {150, 48}, "ui_coin_box");
    uikit::Picture(w, "Star", stars.transform(), {-52, 2}, {44, 44}, "ui_star_full");
    c.StarCounterDisplay = &uikit::Label(w, "StarCounterDisplay", stars.transform(), {18, 0}, {104, 40}, "0/900", 22);
    // The balance is the shop's display (it counts up as coins arrive) and
    // opens the store.
    FrontShopParts::CoinBox(w, bar.transform(), {148, 0}, shop);
    // Free coins on their own: closing them goes back to the map.
    c.btFreeCoin = &uikit::IconButton(w, "btFreeCoin", overlay, {196, 290}, 56, "icon_free_coin", [] {
                       ShopHooks::Current().OpenFreeCoinPopup(kFreeCoinsOnTheirOwn);
                   });
    return bar;
}

}  // namespace

Vector2 LevelSelectBuilder::ButtonPlace(int variant, int k) {
    // The path of the section pictures (tools/artgen/mapart.py draws the same).
    const float y = kFirstButtonY + kButtonSpacing * static_cast<float>(k);
    // Variant 1 mirrors the path about the centre line; every other variant uses the plain one.
    const float side = variant == 1 ? -1.f : 1.f;
    // t runs from 0 at the section's top edge to 1 at its bottom edge. The second sine is 0 at
    // both ends, so the path reaches the edges on the centre line and joins the next section
    // there. For k = 0, y is -300 and t is 0.875; the sines are about -0.707 and 0.383, so x is
    // about -46, or +46 for variant 1.
    const float t = (400 - y) / 800;
    return {side * kPathSwing * std::sin(2 * kPi * t) * std::sin(kPi * t), y};
}

void LevelSelectBuilder::Register() {
    engine::SceneManager::RegisterScene(kBuildIndex, std::string(kSceneName), Build);
}

void LevelSelectBuilder::Build(engine::World& w) {
    engine::Camera& camera = scenecommon::Camera(w, kOrthographicSize);
    camera.backgroundColor = kGrass;
    scenecommon::Sound(w);
    // The controller goes on the camera's object, and the back key dispatcher joins it there
    // later.
    auto& c = camera.gameObject().AddComponent<LevelSelectController>();
    c.camera = &camera;
    // Same order as the names in OfferName: rainbow, super aim, super swap, dragon egg. A change
    // to one list needs the same change in the other.
    c.helps = {"bubble_rainbow", "offer_superaim", "offer_superswap", "bubble_dragon_egg"};
    c.descs = {"", "Extends your aim, which gives you expert accuracy", "Lets you see an extra bubble in your queue", "", ""};

    // The map, in the world.
    GameObject& mapObject = w.CreateObject("MapCanvas");
    // Brings canvas units down to world units, so everything under the map is placed in canvas
    // units.
    mapObject.transform().setLocalScale({kCanvasScale, kCanvasScale, 1});
    auto& mapCanvas = mapObject.AddComponent<engine::Canvas>();
    mapCanvas.sortingOrder = kMapCanvasOrder;
    mapCanvas.worldCamera = &camera;
    c.MapCanvas = &mapObject.transform();

    auto& loader = mapObject.AddComponent<BranchPairSetup>();
    loader.controller = &c;
    loader.CurrentIcon = {"map_node_current", "map_node_unlocked"};
    c.mapLoader = &loader;
    // The first section is kept apart from MapList; it starts at level 1 and uses the unmirrored
    // path.
    loader.FirstMap = &Section(w, mapObject.transform(), "FirstMap", "map_start", 0, 1);
    // One variant picks both the picture and the button path of a panel, which keeps the buttons
    // on the drawn path.
    for (int i = 0; i < BranchPairSetup::kPanels; ++i) {
        // Sections 1..6 to begin with; the first load places them for real.
        GameObject& panel = Section(w, mapObject.transform(), "Map" + std::to_string(i + 1), kPictures[VariantOfPanel(i)],
                                    VariantOfPanel(i), BranchPairSetup::LevelAt(i + 1, 0));
        // The first section is at 0, so panel i goes i + 1 section heights up: panel 0 sits
        // directly above it.
        panel.GetComponent<engine::RectTransform>()->setAnchoredPosition({0, BranchPairSetup::kSectionHeight * static_cast<float>(i + 1)});
        loader.MapList[static_cast<std::size_t>(i)] = &panel;
    }
    loader.CloudTop = &uikit::Picture(w, "CloudTop", mapObject.transform(), BranchPairSetup::kCloudTopPosition, {560, 320},
                                      "cloud_top").gameObject();
    c.cloudTop = loader.CloudTop;
    // The shine and the player icon are made after the sections, so they come over the buttons in
    // canvas order, and as children of the map they share its coordinates.
    GameObject& shine = uikit::Picture(w, "Shine", mapObject.transform(), {0, 0}, {156, 156}, "map_shine").gameObject();
    Loop(shine, "Glow", 1.25f);
    c.Shine = &shine;
    GameObject& icon = uikit::Picture(w, "SquirrelIcon", mapObject.transform(), {0, 0}, {84, 100}, "map_player").gameObject();
    icon.AddComponent<MovingQueue>();
    Loop(icon, "Bob", 1.1f);
    c.SquirrelIcon = &icon;

    // Over the map, on the screen.
    engine::Transform& overlay = uikit::ScreenCanvas(w, "Overlay", kOverlayOrder);
    // Needed by the map link, the install panel and the top bar below, so it is built before them.
    CartController& shop = FrontShopParts::Build(w, CartController::kMapScene);
    FrontShopParts::LinkMap(shop, c);
    PromotionPanels::BuildInstallApps(w, shop);
    GameObject& bar = BuildTopBar(w, overlay, c, shop);
    // The level promotion's back rule comes first: its pop-up is over everything.
    auto& back = camera.gameObject().AddComponent<BackKeyDispatcher>();
    GameObject& levelAds = PromotionPanels::BuildLevelAds(w, overlay, back);
    BuildDialog(w, overlay, c);
    GameObject& clouds = uikit::Picture(w, "CloudWaitLoading", overlay, {0, 0}, uikit::kScreen, "cloud_cover").gameObject();
    uikit::Clips(clouds, {{"CloudTopIn", 0.45f}, {"CloudBotIn", 0.45f}, {"CloudTopOut", 0.4f}, {"CloudBotOut", 0.4f}});
    // Starts hidden; the loader holds the pointer and the four clips for the top and bottom clouds
    // going in and out.
    clouds.SetActive(false);
    loader.CloudWaitLoading = &clouds;
    c.FadeInScene = &uikit::Fade(w, "FadeInScene", overlay, true);
    // Catches taps until the map has faded in.
    engine::Image& gui = uikit::Picture(w, "gui", overlay, {0, 0}, uikit::kScreen, "");
    // The clear colour hides the picture, while the raycast flag still lets it take taps in front
    // of the overlay's earlier children.
    gui.color = engine::Color::Clear();
    gui.raycastTarget = true;
    c.gui = &gui.gameObject();

    auto& scope = mapObject.AddComponent<engine::FocusScope>();
    // The bar and the level promotion hang from the overlay, outside the map object that carries
    // this scope, so they have to be named as extra roots.
    scope.extraRoots = {&bar, &levelAds};
    scope.onEdge = [&c](Vector2 direction) {
        // Only the vertical part counts: (0, 1) scrolls by 0.5, (0, -1) by -0.5, and a purely
        // sideways move does nothing.
        if (direction.y != 0) c.ScrollBy(direction.y > 0 ? 0.5f : -0.5f);
    };
    c.mapScope = &scope;
    // Stays after BuildLevelAds, which was given the same dispatcher, so that the map's rules come
    // behind the promotion's.
    c.AddBackRules(back);
    scenecommon::KeyboardFocus(w);
}
