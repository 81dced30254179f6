/*
 * Registers, by name, the builders for the board's objects: one for each row of kVisuals, then the
 * bubble, the board, the prefab manager and the sprite manager. A builder is a lambda that
 * receives a root object and adds components to it, so nothing is built during registration
 * itself. The "Bubble/..." names link the two halves: a row registers a visual under its name, and
 * FillPrefabManager puts the same name into a slot. Renaming a visual therefore means changing
 * both places, and IsAccessory too if it is listed there.
 */
#include "board/BubbleTemplates.h"

#include <string>
#include <string_view>
#include <utility>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubblePrefabManager.h"
#include "board/CannonBubbleManager.h"
#include "board/MovingQueue.h"
#include "board/SpriteManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/World.h"

namespace {

// Overlays and accessories draw over the bubble they sit on.
constexpr int kBody = 0;
constexpr int kOverlay = 1;

// Rows fill these fields by position, so a new field belongs at the end, with a default. The views
// point at string literals, which last for the whole program, so a copied row stays valid.
struct VisualDef {
    std::string_view name;
    std::string_view sprite;
    int order = kBody;
    // Child 0, when the visual has one: its name, art and whether it starts shown.
    std::string_view childName = {};
    // Read only when childName is not empty.
    std::string_view childSprite = {};
    bool childActive = false;
    bool cannon = false;
};

// Most rows stop after the sprite or the order and take the defaults for the rest. The cannon row
// writes out two empty child fields and a false only to reach its last field, cannon.
constexpr VisualDef kVisuals[] = {
    {"Bubble/Blue", "bubble_blue"},
    {"Bubble/Red", "bubble_red"},
    {"Bubble/Yellow", "bubble_yellow"},
    {"Bubble/Green", "bubble_green"},
    {"Bubble/Orange", "bubble_orange"},
    {"Bubble/Purple", "bubble_purple"},
    {"Bubble/Pink", "bubble_pink"},
    {"Bubble/Fire", "bubble_fire"},
    {"Bubble/Water", "bubble_water"},
    {"Bubble/Vine", "bubble_vine"},
    {"Bubble/Sun", "bubble_sun"},
    {"Bubble/Rainbow", "bubble_rainbow"},
    {"Bubble/Metal", "bubble_metal"},
    {"Bubble/Spike", "bubble_spike"},
    {"Bubble/Ice", "bubble_ice"},
    {"Bubble/Death", "bubble_death"},
    // The puff is what a bursting cloud shows in place of itself.
    {"Bubble/Cloud", "bubble_cloud", kBody, "Puff", "fx_pop_ring", false},
    {"Bubble/DragonEgg", "bubble_dragon_egg"},
    {"Bubble/Chain16", "overlay_chain_1", kOverlay},
    {"Bubble/Chain35", "overlay_chain_2", kOverlay},
    {"Bubble/Chain38", "overlay_chain_3", kOverlay},
    {"Bubble/Lock19", "overlay_lock_1", kOverlay},
    {"Bubble/Lock44", "overlay_lock_2", kOverlay},
    {"Bubble/Lock47", "overlay_lock_3", kOverlay},
    {"Bubble/Bumper1", "bubble_bumper_1"},
    {"Bubble/Bumper2", "bubble_bumper_2"},
    {"Bubble/Bumper3", "bubble_bumper_3"},
    {"Bubble/Question", "overlay_question", kOverlay},
    {"Bubble/LanternDrain", "bubble_lantern_drain"},
    {"Bubble/LanternFill", "acc_lantern_fill", kOverlay},
    {"Bubble/Gift", "bubble_gift"},
    // A ghost of a bubble under its smoke; the board shows or hides the smoke.
    {"Bubble/Smoke", "bubble_neutral", kBody, "Smoke", "overlay_smoke", true},
    {"Bubble/Cannon", "bubble_cannon", kBody, {}, {}, false, true},
    {"Bubble/Neutral", "bubble_neutral"},
    {"Bubble/Kid", "acc_kid", kOverlay},
    {"Bubble/Bandit", "acc_bandit", kOverlay},
    {"Bubble/Plus", "acc_plus", kOverlay},
};

// Makes a template that refers to a visual by name; the name must match a registered one exactly.
engine::Template T(std::string_view name) { return engine::Template(std::string(name)); }

// What sits on a bubble rather than being one.
bool IsAccessory(std::string_view name) {
    // The list is separate from the sorting order: chains and locks also draw at kOverlay but are
    // not in it, so they get an Animator. A new accessory row must be added here, or it gets one
    // too.
    for (std::string_view a : {"Bubble/Question", "Bubble/Kid", "Bubble/Bandit", "Bubble/Plus", "Bubble/LanternFill"})
        if (name == a) return true;
    return false;
}

// Every bubble visual's animation states and their lengths in seconds.
constexpr std::pair<std::string_view, float> kVisualStates[] = {
    {"Idle", 1.0f},     {"Touched", 0.3f},   {"Burst", 0.3f},       {"Break", 0.3f},
    {"IceBreak", 0.25f}, {"LockBreak", 0.5f}, {"DeathExplose", 0.8f}, {"CannonShot", 0.4f},
};

// The row is captured by value, so the builder does not depend on the caller's reference when it
// runs later.
void RegisterVisual(const VisualDef& def) {
    engine::Template::Register(std::string(def.name), [def](engine::GameObject& root) {
        auto& sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = std::string(def.sprite);
        sprite.sortingOrder = def.order;
        // What can be a bubble's shown part plays the states of the bubble's
        // events; what each looks like is the renderer's art. Accessories
        // bring their own animations, if any.
        if (!IsAccessory(def.name)) {
            auto& anim = root.AddComponent<engine::Animator>();
            // Each such visual gets the full list, whatever its kind, so a state can be asked for
            // by name on any of them.
            for (const auto& [state, length] : kVisualStates) anim.AddState(std::string(state), length, state == "Idle");
        }
        if (!def.childName.empty()) {
            // This is the only child the builder makes, which is why it can be found at index 0.
            // The cloud's Puff starts hidden, while the Smoke child starts shown over its neutral
            // body.
            engine::GameObject& child = root.world().CreateObject(std::string(def.childName), &root.transform());
            auto& childSprite = child.AddComponent<engine::SpriteRenderer>();
            childSprite.sprite = std::string(def.childSprite);
            childSprite.sortingOrder = kOverlay;
            child.SetActive(def.childActive);
        }
        // Set only in the Bubble/Cannon row, so no other visual carries this component.
        if (def.cannon) root.AddComponent<CannonBubbleManager>();
    });
}

void FillPrefabManager(BubblePrefabManager& m) {
    // The position is the colour index that NormalSlot receives: 0 is blue, 4 orange and 6 pink.
    // With all seven filled, its fallback to blue is left for an index outside 0..6.
    m.NormalBubblePrefabs = {T("Bubble/Blue"),   T("Bubble/Red"),    T("Bubble/Yellow"), T("Bubble/Green"),
                             T("Bubble/Orange"), T("Bubble/Purple"), T("Bubble/Pink")};
    m.firePrefab = T("Bubble/Fire");
    m.waterPrefab = T("Bubble/Water");
    // The field and the visual have different names here, as they do for DogPrefab and
    // Bubble/Bandit below; the catalogue's slot Leaf leads to the vine picture.
    m.leafPrefab = T("Bubble/Vine");
    m.sunPrefab = T("Bubble/Sun");
    m.rainbowPrefab = T("Bubble/Rainbow");
    m.metalPrefab = T("Bubble/Metal");
    m.spikePrefab = T("Bubble/Spike");
    m.icePrefab = T("Bubble/Ice");
    // Slots 0 and 1 are not used by any bubble kind.
    m.SpecialPrefabs = {engine::Template(), engine::Template(), T("Bubble/Death"), T("Bubble/Cloud")};
    m.dragonEgg = T("Bubble/DragonEgg");
    m.chain16Prefab = T("Bubble/Chain16");
    m.chain35Prefab = T("Bubble/Chain35");
    m.chain38Prefab = T("Bubble/Chain38");
    m.lock19Prefab = T("Bubble/Lock19");
    m.lock44Prefab = T("Bubble/Lock44");
    m.lock47Prefab = T("Bubble/Lock47");
    // Picked by the catalogue's index, 0 to 2; any other index gives the empty template.
    m.BumperPrefabs = {T("Bubble/Bumper1"), T("Bubble/Bumper2"), T("Bubble/Bumper3")};
    m.Question = T("Bubble/Question");
    m.LanternDrain = T("Bubble/LanternDrain");
    m.LanternFill = T("Bubble/LanternFill");
    m.giftPrefab = T("Bubble/Gift");
    m.smokePrefab = T("Bubble/Smoke");
    m.cannonPrefab = T("Bubble/Cannon");
    m.transparentPrefab = T("Bubble/Neutral");
    m.KidPrefab = T("Bubble/Kid");
    m.DogPrefab = T("Bubble/Bandit");
    m.PlusPrefab = T("Bubble/Plus");
}

void FillSpriteManager(SpriteManager& s) {
    // Same order as the first five colours in NormalBubblePrefabs, so one index means one colour
    // in both lists: 2 is yellow as a template and as a sprite. Change the two together.
    s.BubbleSprites = {"bubble_blue", "bubble_red", "bubble_yellow", "bubble_green", "bubble_orange"};
    // The same art as Bubble/Neutral, so a bubble neutralised in place by ResetBadBubble looks
    // like one drawn from transparentPrefab.
    s.TransparentBubble = "bubble_neutral";
}

}  // namespace

void BubbleTemplates::Register() {
    for (const VisualDef& def : kVisuals) RegisterVisual(def);

    engine::Template::Register(std::string(kBubble), [](engine::GameObject& root) {
        // Bubble's slides run through its movingQueue and fall back on MovingQueue::Arc only when
        // that is null.
        root.AddComponent<MovingQueue>();
        // A burst thaws frozen neighbours only from a bubble whose KillID is 0.
        root.AddComponent<Bubble>().KillID = 0;
    });
    engine::Template::Register(std::string(kBoard), [](engine::GameObject& root) {
        // The board holds the bubble template by the name registered just above, so both must use
        // kBubble.
        root.AddComponent<BubbleBoard>().BubblePrefab = T(kBubble);
    });
    engine::Template::Register(std::string(kPrefabManager), [](engine::GameObject& root) {
        // The constructor has already preset the tutorial texts by this point, and the fill leaves
        // them alone.
        FillPrefabManager(root.AddComponent<BubblePrefabManager>());
    });
    engine::Template::Register(std::string(kSpriteManager), [](engine::GameObject& root) {
        FillSpriteManager(root.AddComponent<SpriteManager>());
    });
}

// Names come in table order. The views refer to literals, so they stay valid after the vector is
// gone.
std::vector<std::string_view> BubbleTemplates::VisualNames() {
    std::vector<std::string_view> names;
    for (const VisualDef& def : kVisuals) names.push_back(def.name);
    return names;
}
