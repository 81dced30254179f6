/*
 * Builds the play feedback in code and registers the two templates it spawns from.
 * RegisterTemplates ties each template name to a function that assembles the object, and
 * BuildFeedback gives the effect layer handles made from the same names. The other builders create
 * child objects, store pointers to them in one component and switch the visible parts off, so that
 * component decides when they show.
 */
#include "app/scenes/GameSceneFeel.h"

#include <string>

#include "app/scenes/GameSceneLayout.h"
#include "app/scenes/SceneUi.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "play/EffectLayer.h"
#include "play/FinishRibbon.h"
#include "play/FloatingLabel.h"
#include "play/GameplayController.h"
#include "play/KidsAboveIndicator.h"
#include "play/PausedOverlay.h"

using engine::GameObject;
using engine::Vector2;
using L = GameSceneLayout;
using sceneui::Ui;
using sceneui::UiImage;
using sceneui::UiText;

namespace {

// Droplets fly over the bubbles and the power sprites, under the birds.
constexpr int kPopOrder = 2;
constexpr float kPopSeconds = 0.45f;
constexpr int kPopCount = 10;
// A burst's droplets spread about half a cell past the bubble.
constexpr float kPopScale = 0.7f;
constexpr int kLabelFontSize = 26;
constexpr engine::Color kPausedDim{0.04f, 0.02f, 0.12f, 0.72f};
constexpr engine::Color kBadgeBack{0.1f, 0.07f, 0.25f, 0.85f};

}  // namespace

void GameSceneFeel::RegisterTemplates() {
    engine::Template::Register(std::string(kPopBurst), [](GameObject& root) {
        root.transform().setLocalScale({kPopScale, kPopScale, 1});
        auto& sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = "fx_bubble_shard";
        sprite.sortingOrder = kPopOrder;
        auto& burst = root.AddComponent<engine::ParticleEffect>();
        burst.duration = kPopSeconds;
        burst.emissionCount = kPopCount;
    });
    engine::Template::Register(std::string(kPointsLabel), [](GameObject& root) {
        root.AddComponent<engine::RectTransform>().setSizeDelta(L::kPointsLabelSize);
        auto& t = root.AddComponent<engine::Text>();
        t.fontSize = kLabelFontSize;
        t.alignment = engine::TextAnchor::MiddleCenter;
        // The label passes over the board, so as a raycast target it could take presses meant for
        // what lies under it.
        t.raycastTarget = false;
        root.AddComponent<FloatingLabel>();
    });
}

void GameSceneFeel::BuildFeedback(engine::World& w, GameplayController& c, engine::Transform& canvas) {
    // Made before the badge, so the labels come under it in canvas order.
    GameObject& labels = Ui(w, "PointsLabels", canvas, {0, 0}, L::kReferenceScreen);
    GameObject& layer = w.CreateObject("EffectLayer");
    auto& fx = layer.AddComponent<EffectLayer>();
    fx.popTemplate = engine::Template(std::string(kPopBurst));
    fx.labelTemplate = engine::Template(std::string(kPointsLabel));
    fx.labelLayer = &labels.transform();

    GameObject& holder = Ui(w, "KidsAbove", canvas, L::kKidsAbovePosition, L::kKidsAboveSize);
    auto& indicator = holder.AddComponent<KidsAboveIndicator>();
    // The indicator sits on the holder and only this child is switched off, so its own object
    // stays active while the badge is hidden.
    GameObject& badge = UiImage(w, "Badge", holder.transform(), {0, 0}, L::kKidsAboveSize, "").gameObject();
    badge.GetComponent<engine::Image>()->color = kBadgeBack;
    UiImage(w, "Face", badge.transform(), {-22, 0}, {26, 26}, "icon_kid_face");
    indicator.count = &UiText(w, "Count", badge.transform(), {14, 0}, {52, 26}, "", 18);
    badge.SetActive(false);
    indicator.badge = &badge;
    indicator.controller = &c;
    // The bar's 96 reference pixels times 0.01075 give 1.032 world units, the strip at the top of
    // the view that the HUD covers.
    indicator.hudCover = L::kTopBarSize.y * L::kWorldPerPixel;
}

void GameSceneFeel::BuildFinishRibbon(engine::World& w, GameObject& finish) {
    auto& ribbon = finish.AddComponent<FinishRibbon>();
    // Index i picks the place, the slot and the lit star together: 0 is the left star, 1 the
    // larger middle one, 2 the right one.
    for (std::size_t i = 0; i < 3; ++i) {
        const L::RibbonStar& s = L::kRibbonStars[i];
        GameObject& slot =
            UiImage(w, "RibbonStar" + std::to_string(i + 1), finish.transform(), s.at, {s.size, s.size}, "ui_star_empty")
                .gameObject();
        GameObject& lit = UiImage(w, "Lit", slot.transform(), {0, 0}, {s.size, s.size}, "ui_star_full").gameObject();
        // The lit star is a child of its slot, so a full star shows only when both are active; a
        // slot alone shows the empty star.
        lit.SetActive(false);
        slot.SetActive(false);
        ribbon.stars[i] = &slot;
        ribbon.lit[i] = &lit;
    }
    engine::Text& title = UiText(w, "Title", finish.transform(), L::kRibbonTitlePosition, L::kRibbonTitleSize, "", 30);
    title.gameObject().SetActive(false);
    ribbon.title = &title;
}

void GameSceneFeel::BuildPausedOverlay(engine::World& w, engine::Transform& canvas) {
    GameObject& holder = Ui(w, "PausedOverlay", canvas, {0, 0}, L::kReferenceScreen);
    auto& paused = holder.AddComponent<PausedOverlay>();
    engine::Image& dim = UiImage(w, "Dim", holder.transform(), {0, 0}, L::kReferenceScreen, "");
    dim.color = kPausedDim;
    // It takes the click that ends the pause, should one get this far.
    dim.raycastTarget = true;
    UiImage(w, "Icon", dim.transform(), {0, 60}, {72, 72}, "icon_pause");
    UiText(w, "Label", dim.transform(), {0, -10}, {460, 50}, PausedOverlay::kText, 26);
    // The icon and the label are children of the dim, so this one switch hides all three while the
    // holder with the PausedOverlay component stays active.
    dim.gameObject().SetActive(false);
    paused.overlay = &dim.gameObject();
}
