/*
 * Builds in code the object trees of the four lanterns and of the power visuals, as templates
 * known by name. Register must come first: it hands the engine a builder for each name, and
 * CreateLanterns and CreateEffect then instantiate the two top-level ones and tie them to the
 * controller. The lantern builder fills the Bottle's pointers while it makes the children, and the
 * Effect receives handles to the other visuals. Lantern data is keyed in two ways, by use type (1
 * to 4) and by bubble colour (0 to 3), which do not run in the same order.
 */
#include "play/LanternTemplates.h"

#include <cmath>
#include <string>

#include "board/Bubble.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "play/BirdFly.h"
#include "play/Bottle.h"
#include "play/Effect.h"
#include "play/GameplayController.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

engine::Template T(const std::string& name) { return engine::Template(name); }

// --- lanterns ---

struct LanternArt {
    const char* name;    // "Red"
    const char* art;     // "lantern_red"
    const char* spark;   // the particle of its power
    int colour;          // the bubble colour that fills it
};
// In use-type order.
constexpr LanternArt kLanternArt[] = {{"Red", "lantern_red", "fx_fire_particle", 1},
                                      {"Blue", "lantern_blue", "fx_water_drop", 0},
                                      {"Green", "lantern_green", "fx_leaf", 3},
                                      {"Yellow", "lantern_yellow", "fx_star_particle", 2}};

constexpr Vector2 kGlowSize{84, 84};
constexpr Vector2 kEffectSize{70, 70};
constexpr Vector2 kExplosionSize{64, 64};
constexpr Vector2 kLastEffectSize{60, 60};
constexpr float kAppearClip = 0.5f;
constexpr float kActiveClip = 1.0f;
constexpr float kDeactiveClip = 0.5f;
constexpr float kPowerSparks = 1.0f;
// A lantern-fill bubble's particle arrives as the lantern fills.
constexpr float kFillFlight = 1.3f;

GameObject& Ui(engine::World& w, const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size) {
    GameObject& o = w.CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(at);
    return o;
}

// Pictures let taps through by default, so decoration lying over a lantern cannot take the press
// meant for its button. A caller that wants taps turns raycastTarget back on, as the frame does.
engine::Image& UiImage(engine::World& w, const std::string& name, engine::Transform& parent, Vector2 size,
                       const std::string& sprite, bool shown = true) {
    auto& image = Ui(w, name, parent, {0, 0}, size).AddComponent<engine::Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    image.gameObject().SetActive(shown);
    return image;
}

// Makes one lantern under root and stores its parts in the Bottle, partly in arrays indexed by
// type - 1 and partly in members named by colour. The type must be 1 to 4, because it indexes the
// art table unchecked.
void BuildLantern(GameObject& root, Bottle& bottle, int type) {
    engine::World& w = root.world();
    const LanternArt& art = kLanternArt[type - 1];
    const std::string name = art.name;
    const std::string file = art.art;
    // Centres the row of four on the root: types 1 to 4 land at -66, -22, 22 and 66 with a spacing
    // of 44.
    const float x = (static_cast<float>(type) - 2.5f) * LanternTemplates::kLanternSpacing;
    GameObject& lantern = Ui(w, "Lantern" + name, root.transform(), {x, 0}, LanternTemplates::kLanternSize);

    auto& anim = lantern.AddComponent<engine::Animator>();
    anim.AddState("Idle", 1.0f, true);
    // State names carry the lantern's own name, such as "RedAppear", so code that plays them must
    // build the same string. Idle alone is shared by all four.
    anim.AddState(name + "Appear", kAppearClip);
    anim.AddState(name + "Active", kActiveClip, true);
    anim.AddState(name + "Deactive", kDeactiveClip);
    // The reference to the Bottle stays good because the button lives on a child of the Bottle's
    // own object. The type is copied, as the parameter is gone by the time of a click.
    lantern.AddComponent<engine::Button>().onClick.AddListener([&bottle, type] { bottle.UseBottle(type); });
    lantern.AddComponent<engine::BoxCollider2D>().size = LanternTemplates::kLanternSize;

    const auto i = static_cast<std::size_t>(type - 1);
    bottle.glows[i] = &UiImage(w, "Glow", lantern.transform(), kGlowSize, file + "_glow", false).gameObject();
    // The level itself; the light below draws it.
    engine::Image& water = UiImage(w, "Water", lantern.transform(), LanternTemplates::kLanternSize, "");
    // Only the image component is switched off: the object stays active and its fill amount can
    // still hold the level, without a second picture showing.
    water.setEnabled(false);
    water.setFillAmount(0);
    engine::Image& light = UiImage(w, "Light", lantern.transform(), LanternTemplates::kLanternSize, file + "_fill");
    // Vertical fill shows the art up to a share of its height, so half full shows half the glass.
    // It starts at 0, in step with the water and with the "0%" text.
    light.fillMethod = engine::FillMethod::Vertical;
    light.fillOrigin = 0;
    light.setFillAmount(0);
    bottle.lights[i] = &light;
    // The one picture of the lantern that takes taps; the glow, the light and the number all let
    // them through.
    UiImage(w, "Frame", lantern.transform(), LanternTemplates::kLanternSize, file + "_frame").raycastTarget = true;
    // The level as a number, over the glass.
    auto& amount = Ui(w, "Amount", lantern.transform(), LanternTemplates::kAmountPosition, LanternTemplates::kAmountSize)
                       .AddComponent<engine::Text>();
    amount.text = "0%";
    amount.fontSize = LanternTemplates::kAmountFontSize;
    amount.alignment = engine::TextAnchor::MiddleCenter;
    amount.raycastTarget = false;
    bottle.amounts[i] = &amount;

    GameObject& effect = UiImage(w, "Effect", lantern.transform(), kEffectSize, file + "_glow", false).gameObject();
    GameObject& sparks = Ui(w, "Particle", lantern.transform(), {0, 0}, kEffectSize);
    sparks.AddComponent<engine::SpriteRenderer>().sprite = art.spark;
    auto& burst = sparks.AddComponent<engine::ParticleEffect>();
    burst.duration = kPowerSparks;
    burst.emissionCount = 14;
    // Made with Ui, which has no shown flag, so it has to be hidden by hand; otherwise the sparks
    // would start along with the lantern.
    sparks.SetActive(false);
    GameObject& drain = UiImage(w, "DrainExplosion", lantern.transform(), kExplosionSize, "fx_pop_ring", false).gameObject();

    // Takes the Bottle's pointers by reference, so one list of assignments serves all four
    // colours. The arguments must keep the order button object, animator, water, effect, particle,
    // drain: the three object pointers at the end share a type, and a swap among them would still
    // compile.
    const auto set = [&](GameObject*& b, engine::Animator*& a, engine::Image*& wa, GameObject*& e, GameObject*& p,
                         GameObject*& d) {
        b = &lantern;
        a = &anim;
        wa = &water;
        e = &effect;
        p = &sparks;
        d = &drain;
    };
    switch (type) {
        case Bottle::RED:
            set(bottle.bottleRed, bottle.redAnim, bottle.redWater, bottle.redEffect, bottle.ParticleRed,
                bottle.RedDrainExplosion);
            break;
        case Bottle::BLUE:
            set(bottle.bottleBlue, bottle.blueAnim, bottle.blueWater, bottle.blueEffect, bottle.ParticleBlue,
                bottle.BlueDrainExplosion);
            break;
        case Bottle::GREEN:
            set(bottle.bottleGreen, bottle.greenAnim, bottle.greenWater, bottle.greenEffect, bottle.ParticleGreen,
                bottle.GreenDrainExplosion);
            break;
        // Reached with type 4 only, given the range the art table already demands.
        default:
            set(bottle.bottleYellow, bottle.yellowAnim, bottle.yellowWater, bottle.yellowEffect, bottle.ParticleYellow,
                bottle.YellowDrainExplosion);
            break;
    }
    // Shown by ShowBottles when the level fills this lantern.
    lantern.SetActive(false);
}

// Used both to register the particles and to look them up, so the two names cannot drift apart.
// Colour 1 gives "Lantern/Particle1".
std::string FillParticleName(int colour) { return std::string("Lantern/Particle") + std::to_string(colour); }

void RegisterLanterns() {
    // Each builder copies the sprite name's pointer, which points to a string literal and so stays
    // valid however long the builder is kept.
    for (const LanternArt& art : kLanternArt)
        engine::Template::Register(FillParticleName(art.colour), [spark = art.spark](GameObject& root) {
            root.AddComponent<engine::SpriteRenderer>().sprite = spark;
            auto& p = root.AddComponent<engine::ParticleEffect>();
            p.duration = kFillFlight;
            p.emissionCount = 10;
        });
    engine::Template::Register(std::string(LanternTemplates::kLanterns), [](GameObject& root) {
        engine::World& w = root.world();
        // Wide enough for four steps of the row: 4 * 44 = 176 by 70.
        root.AddComponent<engine::RectTransform>().setSizeDelta(
            {4 * LanternTemplates::kLanternSpacing, LanternTemplates::kLanternSize.y});
        root.transform().setLocalPosition({0, 0, LanternTemplates::kLanternsDepth});
        auto& bottle = root.AddComponent<Bottle>();
        // Relies on the Bottle's type constants being consecutive from RED to YELLOW, in the order
        // of the art table.
        for (int type = Bottle::RED; type <= Bottle::YELLOW; ++type) BuildLantern(root, bottle, type);
        bottle.lastEffect = &UiImage(w, "lastEffect", root.transform(), kLastEffectSize, "fx_pop_ring", false).gameObject();
        // Slots here go by bubble colour, not by use type: red is type 1 and fills slot 1, but
        // blue is type 2 and fills slot 0.
        for (const LanternArt& art : kLanternArt)
            bottle.particleTemplates[static_cast<std::size_t>(art.colour)] = T(FillParticleName(art.colour));
    });
}

// --- power visuals ---

constexpr const char* kSprite = "Effect/Sprite";
// The position in this list is also the index in the Effect's LeafPrefabs, so reordering it
// changes which burst a power gets.
constexpr const char* kLeaf[] = {"Effect/Tree1Green", "Effect/Tree3Green", "Effect/Tree11Green", "Effect/Tree3Red"};
// The index picks the perch too. The first two go to the Effect's Bird2 and bird3, the last two to
// its birds list.
constexpr const char* kBirdNames[] = {"Effect/Bird2", "Effect/Bird3", "Effect/Birds0", "Effect/Birds1"};
constexpr const char* kBird = "Effect/Bird";
constexpr const char* kDragon = "Effect/DragonBurst";
constexpr const char* kCombineFirst = "Effect/CombineFirst";
constexpr const char* kCrystal = "Effect/Crystal";

// Power sprites and leaves draw over the bubbles, birds over everything of the board.
constexpr int kSpriteOrder = 1;
constexpr int kLeafOrder = 2;
constexpr int kDragonOrder = 3;
constexpr int kBirdOrder = 6;
// fx_vine is 128 px long on the screen's pixel size: 1.376 world units.
constexpr float kVineLength = 1.376f;
constexpr float kBirdScale = 0.45f;
constexpr float kRayScale = 0.45f;
constexpr float kRayHalfLength = 0.62f;
// Where the four birds perch round the launcher before they fly.
constexpr Vector3 kPerches[] = {{-0.55f, -2.75f, -1.5f}, {-0.25f, -2.5f, -1.5f}, {0.25f, -2.5f, -1.5f},
                                {0.55f, -2.75f, -1.5f}};
constexpr engine::Color kFireVine{1.0f, 0.45f, 0.3f, 1.0f};

// Vine pieces over a block of cells around the burst: columns and rows
// counted from it, each piece `cells` cells long.
void Vines(GameObject& root, int fromCol, int toCol, int fromRow, int toRow, bool upward, int cells,
           engine::Color tint) {
    // A cell in this function is one BUBBLE_RADIUS, both for placing the pieces and for their
    // length.
    const float r = Bubble::BUBBLE_RADIUS;
    // Scales the art so that a piece spans exactly its cells: with cells = 2 the scale is 2r /
    // 1.376 and the drawn length 2r, where the next piece begins.
    const float s = r * static_cast<float>(cells) / kVineLength;
    // Steps by `cells` along the vine and by 1 across it, so pieces join end to end and
    // neighbouring vines lie one cell apart. Both ends of each range are included.
    for (int c = fromCol; c <= toCol; c += upward ? 1 : cells)
        for (int y = fromRow; y <= toRow; y += upward ? cells : 1) {
            GameObject& piece = root.world().CreateObject("Vine", &root.transform());
            piece.transform().setLocalPosition({r * static_cast<float>(c), r * static_cast<float>(y), 0});
            // The art lies along x, so upward vines are turned a quarter.
            piece.transform().setLocalEulerAngles({0, 0, upward ? 90.0f : 0.0f});
            piece.transform().setLocalScale({s, s, 1});
            auto& sprite = piece.AddComponent<engine::SpriteRenderer>();
            sprite.sprite = "fx_vine";
            sprite.sortingOrder = kLeafOrder;
            sprite.color = tint;
        }
}

void LeafBurst(GameObject& root) {
    root.AddComponent<engine::SpriteRenderer>().sprite = "fx_leaf";
    auto& leaves = root.AddComponent<engine::ParticleEffect>();
    leaves.duration = 1.0f;
    leaves.emissionCount = 16;
}

void Bird(GameObject& root, Vector3 perch) {
    // Perches are world points, hence setPosition and not the local position used for the vines
    // and rays.
    root.transform().setPosition(perch);
    root.transform().setLocalScale({kBirdScale, kBirdScale, 1});
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "fx_bird";
    sprite.sortingOrder = kBirdOrder;
    auto& anim = root.AddComponent<engine::Animator>();
    anim.AddState("Perch", 1.0f, true);
    anim.AddState("Fly", 0.4f, true);
}

void RegisterEffects() {
    engine::Template::Register(kSprite, [](GameObject& root) {
        // No sprite is set here, because one template serves several powers; whoever spawns it has
        // to supply the picture. Of the clips below only Idle is asked to loop.
        root.AddComponent<engine::SpriteRenderer>().sortingOrder = kSpriteOrder;
        auto& anim = root.AddComponent<engine::Animator>();
        anim.AddState("Idle", 1.0f, true);
        anim.AddState("FireActive", 0.9f);
        anim.AddState("WaterActive", 1.4f);
        anim.AddState("WaterExplore", 1.4f);
        anim.AddState("EarthActive", 1.5f);
        anim.AddState("SunExplore", 1.5f);
    });
    // White as a tint leaves the vine art in its own colours. The builders copy the value because
    // they are kept after this function returns.
    const engine::Color green = engine::Color::White();
    // One vine straight up from the burst: column 0, rows 1 to 6, six pieces.
    engine::Template::Register(kLeaf[0], [green](GameObject& root) {
        LeafBurst(root);
        Vines(root, 0, 0, 1, 6, true, 1, green);
    });
    // Three vines side by side: columns -1 to 1 over six rows, 18 pieces.
    engine::Template::Register(kLeaf[1], [green](GameObject& root) {
        LeafBurst(root);
        Vines(root, -1, 1, 1, 6, true, 1, green);
    });
    // Sideways vines over seven rows. Columns -11 to 11 in steps of 2 give 12 pieces a row, 84 in
    // all.
    engine::Template::Register(kLeaf[2], [green](GameObject& root) {
        LeafBurst(root);
        Vines(root, -11, 11, -3, 3, false, 2, green);
    });
    // Same shape as the three-vine burst, but tinted toward fire.
    engine::Template::Register(kLeaf[3], [](GameObject& root) {
        LeafBurst(root);
        Vines(root, -1, 1, 1, 6, true, 1, kFireVine);
    });
    for (std::size_t i = 0; i < 4; ++i)
        engine::Template::Register(kBirdNames[i], [i](GameObject& root) {
            Bird(root, kPerches[i]);
            // The first bird leads the flock.
            if (i == 0) root.AddComponent<BirdFly>();
        });
    // Sits on the first bird's perch but carries no BirdFly, so nothing in the template itself
    // makes it leave.
    engine::Template::Register(kBird, [](GameObject& root) { Bird(root, kPerches[0]); });
    engine::Template::Register(kDragon, [](GameObject& root) {
        auto& sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = "fx_dragon_burst";
        sprite.sortingOrder = kDragonOrder;
        root.AddComponent<engine::Animator>().AddState("DragonBurst", Effect::kDragonBurstLife);
        // The sparks need an object of their own, since the root's sprite renderer already shows
        // the burst. Both parts take their length from kDragonBurstLife and so end together.
        GameObject& sparks = root.world().CreateObject("Sparks", &root.transform());
        sparks.AddComponent<engine::SpriteRenderer>().sprite = "fx_fire_particle";
        auto& p = sparks.AddComponent<engine::ParticleEffect>();
        p.duration = Effect::kDragonBurstLife;
        p.emissionCount = 24;
    });
    engine::Template::Register(kCombineFirst, [](GameObject& root) {
        auto& sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = "fx_pop_ring";
        // One and a half times the scale of a bubble, so the ring reaches past the bubble it
        // surrounds.
        root.transform().setLocalScale({1.5f * Bubble::BUBBLE_SCALE, 1.5f * Bubble::BUBBLE_SCALE, 1});
        root.AddComponent<engine::Animator>().AddState("CombineFirst", Effect::kCombineFirstLife);
    });
    engine::Template::Register(kCrystal, [](GameObject& root) {
        constexpr float kRad = 3.14159265f / 180.0f;
        // Six rays, 60 degrees apart, make a full star.
        for (int k = 0; k < 6; ++k) {
            const float a = 60.0f * static_cast<float>(k);
            GameObject& ray = root.world().CreateObject("Ray", &root.transform());
            // The ray art points up; each is pushed out along its own heading.
            ray.transform().setLocalPosition(
                {-std::sin(a * kRad) * kRayHalfLength, std::cos(a * kRad) * kRayHalfLength, 0});
            // A positive z angle turns counterclockwise, so "up" turned by a points along (-sin a,
            // cos a); that is why the sine above is negated. For k = 1, a = 60 and the ray sits at
            // about (-0.54, 0.31), leaning left as its rotation does. With the plus sign, position
            // and heading would disagree.
            ray.transform().setLocalEulerAngles({0, 0, a});
            ray.transform().setLocalScale({kRayScale, kRayScale, 1});
            auto& sprite = ray.AddComponent<engine::SpriteRenderer>();
            sprite.sprite = "fx_sun_ray";
            sprite.sortingOrder = kDragonOrder;
        }
    });
    engine::Template::Register(std::string(LanternTemplates::kEffect), [](GameObject& root) {
        auto& fx = root.AddComponent<Effect>();
        fx.effect = T(kSprite);
        // Both arrays use the same index, so the fourth entry is the fire-tinted burst.
        for (std::size_t i = 0; i < 4; ++i) fx.LeafPrefabs[i] = T(kLeaf[i]);
        fx.Bird2 = T(kBirdNames[0]);
        fx.bird3 = T(kBirdNames[1]);
        fx.birds = {T(kBirdNames[2]), T(kBirdNames[3])};
        fx.BirdPrefab = T(kBird);
        fx.DragonBurst = T(kDragon);
        fx.CombineFirstEffect = T(kCombineFirst);
        fx.Crystal = T(kCrystal);
    });
}

}  // namespace

void LanternTemplates::Register() {
    RegisterLanterns();
    RegisterEffects();
}

// Returns null when nothing could be instantiated, and then leaves the controller's `bottles` as
// it was. Otherwise the link goes both ways: the Bottle gets the controller and the controller
// gets the row's root object, not the component.
Bottle* LanternTemplates::CreateLanterns(engine::World& world, engine::Transform& canvas, GameplayController& controller) {
    GameObject* o = world.Instantiate(engine::Template(std::string(kLanterns)), &canvas);
    if (!o) return nullptr;
    if (auto* rect = o->GetComponent<engine::RectTransform>()) rect->setAnchoredPosition(kLanternsPosition);
    auto* bottle = o->GetComponent<Bottle>();
    if (bottle) bottle->gamePlayController = &controller;
    controller.bottles = o;
    return bottle;
}

// Unlike the lanterns, the link goes one way: the effect learns its controller, but the controller
// is not told of the effect. The caller has to keep the returned pointer, which is null if the
// object or its component is absent.
Effect* LanternTemplates::CreateEffect(engine::World& world, GameplayController& controller) {
    GameObject* o = world.Instantiate(engine::Template(std::string(kEffect)));
    auto* fx = o ? o->GetComponent<Effect>() : nullptr;
    if (fx) fx->gameplayController = &controller;
    return fx;
}
