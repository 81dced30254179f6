/*
 * Builds the tutorial's card, guide, text box and arrow, gives them to a TutorialController and
 * connects that controller to the rest of the scene. BuildDim runs first and its result is passed
 * to Build as dim. The links go both ways: the controller gets pointers and a findAnchor lookup,
 * while the level, the lanterns, the pause and the shop get callbacks into it. Those callbacks
 * hold a reference to the controller, so they must not outlive it.
 */
#include "app/scenes/TutorialBuilder.h"

#include <string>

#include "app/scenes/GameSceneLayout.h"
#include "app/scenes/SceneUi.h"
#include "board/GlobalData.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "meta/BoosterManager.h"
#include "meta/CartController.h"
#include "meta/GameSceneController.h"
#include "meta/TutorialController.h"
#include "play/Bottle.h"
#include "play/GameplayController.h"

using engine::GameObject;
using L = GameSceneLayout;
using sceneui::Ui;
using sceneui::UiImage;
using sceneui::UiText;

namespace {

constexpr const char* kDimName = "TutorialDim";
constexpr engine::Color kInk{0.16f, 0.12f, 0.36f, 1.0f};
constexpr engine::Vector2 kBoxSize{400, 150};
constexpr engine::Vector2 kBoxTextSize{356, 112};
constexpr engine::Vector2 kCardSize{360, 400};
constexpr engine::Vector2 kCardPosition{0, 40};
constexpr engine::Vector2 kCardPicturePosition{0, 71};
constexpr engine::Vector2 kCardPictureSize{300, 200};
constexpr engine::Vector2 kCardTextPosition{0, -110};
constexpr engine::Vector2 kCardTextSize{290, 104};
constexpr engine::Vector2 kCatPosition{-150, -150};
constexpr engine::Vector2 kCatSize{120, 144};
constexpr engine::Vector2 kArrowSize{48, 60};
constexpr float kCardHideClip = 0.5f;
constexpr int kHintFontSize = 24;

// Turns a button name into its booster item. The result means something only when known comes back
// true; for an unmatched name RAINBOW is a mere filler.
Configurations::BoosterItem ButtonItem(const std::string& name, bool& known) {
    using Item = Configurations::BoosterItem;
    known = true;
    if (name == "RainbowBubble") return Item::RAINBOW;
    if (name == "SuperAim") return Item::SUPERAIM;
    if (name == "SuperSwap") return Item::SUPERSWAP;
    if (name == "DragonEgg") return Item::DRAGONEGG;
    if (name == "AntiBandit") return Item::ANTI_BANDIT;
    if (name == "AntiDeath") return Item::ANTI_DEATH;
    if (name == "AntiLanternDrain") return Item::ANTI_LATERNDRAIN;
    known = false;
    return Item::RAINBOW;
}

}  // namespace

GameObject& TutorialBuilder::BuildDim(engine::World& w, engine::Transform& canvas) {
    // Over the board between the HUD bar and the bottom tray.
    const float top = L::kPlayAreaTop / L::kWorldPerPixel;
    // Layout values in world units are divided by kWorldPerPixel to get canvas units. The tray's
    // position is its centre, so half its height is added to reach its upper edge.
    const float bottom = L::kBottomTrayPosition.y / L::kWorldPerPixel + L::kBottomTraySize.y / 2;
    // Centre and height come from the two edges: a top of 200 and a bottom of -300 would give a
    // height of 500 centred at -50.
    engine::Image& dim = UiImage(w, kDimName, canvas, {0, (top + bottom) / 2}, {L::kReferenceScreen.x, top - bottom}, "");
    // Starts fully clear as well as inactive, so activating it alone darkens nothing until its
    // alpha is raised.
    dim.color = {0, 0, 0, 0};
    dim.gameObject().SetActive(false);
    return dim.gameObject();
}

TutorialController& TutorialBuilder::Build(engine::World& w, engine::Transform& canvas, GameplayController& c,
                                           GameSceneController& scene, CartController* shop, GameObject* dim) {
    // One full-screen root holds the card, the guide, the box and the arrow, and also carries the
    // controller. It stays active while the card, box and arrow start hidden.
    GameObject& root = Ui(w, "Tutorial", canvas, {0, 0}, L::kReferenceScreen);
    GameObject& card = UiImage(w, "TutorialCard", root.transform(), kCardPosition, kCardSize, "ui_tutorial_card")
                           .gameObject();
    engine::Image& picture =
        UiImage(w, "Picture", card.transform(), kCardPicturePosition, kCardPictureSize, "card_match_three");
    engine::Text& cardText = UiText(w, "Text", card.transform(), kCardTextPosition, kCardTextSize, "", kHintFontSize);
    cardText.color = kInk;
    auto& clips = card.AddComponent<engine::Animation>();
    clips.AddClip("CanvasScaleDown", kCardHideClip);
    card.SetActive(false);
    // The guide stands in front of the card's corner.
    GameObject& cat = UiImage(w, "Guide", root.transform(), kCatPosition, kCatSize, "character_happy").gameObject();

    GameObject& box = UiImage(w, "TutorialBox", root.transform(), {0, 0}, kBoxSize, "ui_tutorial_box").gameObject();
    engine::Text& boxText = UiText(w, "Text", box.transform(), {0, -4}, kBoxTextSize, "", kHintFontSize);
    boxText.color = kInk;
    box.SetActive(false);

    GameObject& arrow = UiImage(w, "TutorialArrow", root.transform(), {0, 0}, kArrowSize, "ui_tutorial_arrow")
                            .gameObject();
    arrow.SetActive(false);

    auto& t = root.AddComponent<TutorialController>();
    t._gamePlayController = &c;
    // A level without a booster object leaves this null, and findAnchor below then gives no
    // booster button.
    t.booster = c.booster ? c.booster->GetComponent<BoosterManager>() : nullptr;
    t.PauseButton = scene.PauseButton;
    t.tutorial = &card;
    t.tutorialSprite = &picture;
    t.tutorialText = &cardText;
    t.helpContent = &box;
    t.txt = &boxText;
    t.arrow = &arrow;
    t.cat = &cat;
    t.dim = dim;
    // The first name is also the sprite the card's picture was created with.
    t.TutorialIcon = {"card_match_three", "card_rescue_kids", "card_bounce"};

    // The lanterns must exist by now: if this is null, the lantern anchors and the three lantern
    // hooks below are left out for good.
    Bottle* bottle = c.GetBottle();
    BoosterManager* bar = t.booster;
    // bottle and bar are copied because they are locals of Build. The controller is held by
    // reference, so its swap area and text fields are read at the time of the lookup, and a field
    // that is null then gives no anchor.
    t.findAnchor = [&c, bottle, bar](const std::string& anchor, const std::string& button) -> GameObject* {
        if (bottle) {
            if (anchor == "LanternRed") return bottle->bottleRed;
            if (anchor == "LanternBlue") return bottle->bottleBlue;
            if (anchor == "LanternGreen") return bottle->bottleGreen;
            if (anchor == "LanternYellow") return bottle->bottleYellow;
        }
        if (anchor == "SwapArea") return c.swapBubbleArea;
        if (anchor == "ShotsLeft") return c.txtRemain ? &c.txtRemain->gameObject() : nullptr;
        if (anchor == "KidCounter") return c.txtTarget ? &c.txtTarget->gameObject() : nullptr;
        bool known = false;
        const Configurations::BoosterItem item = ButtonItem(button, known);
        // The button name matters for this anchor alone. An unknown name or a missing bar falls
        // through to the null result.
        if (anchor == "BoosterBar" && bar && known) return bar->ButtonOf(item);
        // The walls and the aim: the list's own position says where.
        return nullptr;
    };

    c.tutorial = &t;
    if (bottle) {
        bottle->tutorialLanternCounter = [&t] { return t.LanternsToUse(); };
        bottle->decreaseTutorialLanternCounter = [&t] { t.LanternUsed(); };
        // The level is read when the hook fires, not when the scene is built.
        bottle->showLanternFullTutorial = [&t] {
            t.ShowTutorial(GlobalData::GetCurrentLevel(), ITutorialRunner::LANTERN_IS_FULL);
        };
    }
    scene.tutorialWaiting = [&t] { return t.HoldsPause(); };
    // The shop is optional; without one, just its two coin hooks are skipped.
    if (shop) {
        shop->link.tutorialWaitingCoin = [&t] { return t.WaitingCoin(); };
        shop->link.endTutorialWaitingCoin = [&t] { t.EndWaitingCoin(); };
    }
    return t;
}
