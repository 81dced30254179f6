/*
 * Runs the four lanterns from a table that ties each use type to its colour ID, fill rate, power
 * number, bit and animation names. UseBottle checks a tap and starts UseBottleInside, which drains
 * the lantern through Reset while the power travels and then hands the power number to the
 * controller. EffectID gathers the bits of the lanterns on the shot, so CheckValid has to run
 * before a bit is added. PopLanternFill and DrainLanterns serve the fill and drain bubbles, and
 * LateUpdate copies the levels to the lights and labels.
 */
#include "play/Bottle.h"

#include <algorithm>
#include <cmath>

#include "board/AudioClipManager.h"
#include "board/Bubble.h"
#include "board/BubblePrefabManager.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "play/SceneObjects.h"

using engine::Vector3;
using Item = Configurations::BoosterItem;

namespace {

// One row per lantern, in use-type order.
struct LanternDef {
    // Colour IDs are numbered differently from use types: blue is use type 2 but colour 0.
    int colour;
    // A pointer to the GameManager field with this lantern's fill rate, so RateOf can read it by
    // row without a switch.
    float GameManager::*rate;
    int power;
    // Has to be a distinct power of two, because CheckValid takes the sum in EffectID apart bit by
    // bit.
    int bit;
    Item refill;
    const char* appear;
    const char* active;
    const char* deactive;
};

// Def finds a row by use type minus 1, so the rows must keep the order of the Bottle constants:
// red, blue, green, yellow.
constexpr LanternDef kLanterns[] = {
    {1, &GameManager::bombFill, 5, 1, Item::LANDTERNFILL_RED, "RedAppear", "RedActive", "RedDeactive"},
    {0, &GameManager::horzFill, 6, 2, Item::LANDTERNFILL_BLUE, "BlueAppear", "BlueActive", "BlueDeactive"},
    {3, &GameManager::snakeFill, 7, 4, Item::LANDTERNFILL_GREEN, "GreenAppear", "GreenActive", "GreenDeactive"},
    {2, &GameManager::fireFill, 8, 8, Item::LANDTERNFILL_YELLOW, "YellowAppear", "YellowActive", "YellowDeactive"},
};

// Use types by colour ID 0 blue, 1 red, 2 yellow, 3 green.
constexpr int kUseTypeOfColour[] = {Bottle::BLUE, Bottle::RED, Bottle::YELLOW, Bottle::GREEN};

// Null for a number outside 1 to 4, which includes the -1 that UseTypeOfColour gives for an
// unknown colour.
const LanternDef* Def(int type) { return type >= 1 && type <= 4 ? &kLanterns[type - 1] : nullptr; }

constexpr double kEffectLead = 0.45;
constexpr double kPowerFlight = 1.3;
constexpr double kPowerLinger = 1.05;
constexpr double kTutorialLead = 0.4;
constexpr float kDrainStep = 0.02f;
constexpr double kDrainTick = 0.02;
constexpr double kDrainExplosion = 1.5;
constexpr double kFillParticleLead = 0.3;
constexpr double kFillParticleFlight = 1.3;
constexpr float kFillParticleLinger = 0.5f;
// The glass of the lantern art runs from 22.5 % to 75 % of its height, from
// the bottom: the light is cut there so an empty lantern shows no light and a
// full one a full glass.
constexpr float kGlassBottom = 0.225f;
constexpr float kGlassSpan = 0.525f;

void PlayState(engine::Animator* anim, const std::string& state) {
    if (anim && anim->HasState(state)) anim->Play(state);
}

void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Keeps the object's own depth: canvas objects sit at their layer's depth.
void PlaceAt(engine::GameObject* o, Vector3 at) {
    if (!o) return;
    const float z = o->transform().position().z;
    o->transform().setPosition({at.x, at.y, z});
}

void ReportLantern(int colour, float fill) {
    // Reset passes -1 when its image belongs to none of the four lanterns; nothing is reported
    // then.
    if (colour < 0) return;
    if (auto& onLantern = GameEvents::Current().onLantern) onLantern(colour, fill);
}

}  // namespace

void Bottle::Awake() {
    if (!gamePlayController) gamePlayController = GameplayController::Instance;
}

GameplayController* Bottle::Controller() const {
    return gamePlayController ? gamePlayController : GameplayController::Instance;
}

// The values follow the field order of Lantern. An unknown type gives null pointers throughout, so
// the lookups by colour return null for an unknown colour.
Bottle::Lantern Bottle::Of(int type) const {
    switch (type) {
        case RED: return {bottleRed, redAnim, redWater, redEffect, ParticleRed, RedDrainExplosion};
        case BLUE: return {bottleBlue, blueAnim, blueWater, blueEffect, ParticleBlue, BlueDrainExplosion};
        case GREEN: return {bottleGreen, greenAnim, greenWater, greenEffect, ParticleGreen, GreenDrainExplosion};
        case YELLOW: return {bottleYellow, yellowAnim, yellowWater, yellowEffect, ParticleYellow, YellowDrainExplosion};
        default: return {};
    }
}

float Bottle::RateOf(int type) const {
    const LanternDef* def = Def(type);
    const GameplayController* gc = Controller();
    const GameManager* gm = gc ? gc->gameManager() : GameManager::currentInstance;
    // A missing manager reads as rate 0, which hides the lantern in ShowBottles and leaves it out
    // of AppearBottles and DrainLanterns.
    return def && gm ? gm->*(def->rate) : 0.0f;
}

int Bottle::UseTypeOfColour(int colourId) { return colourId >= 0 && colourId <= 3 ? kUseTypeOfColour[colourId] : -1; }

int Bottle::ColourOfUseType(int type) {
    const LanternDef* def = Def(type);
    return def ? def->colour : -1;
}

int Bottle::BitOfUseType(int type) {
    const LanternDef* def = Def(type);
    return def ? def->bit : 0;
}

engine::Image* Bottle::WaterOfColour(int colourId) const { return Of(UseTypeOfColour(colourId)).water; }
engine::Animator* Bottle::AnimOfColour(int colourId) const { return Of(UseTypeOfColour(colourId)).anim; }
engine::GameObject* Bottle::EffectOfColour(int colourId) const { return Of(UseTypeOfColour(colourId)).effect; }
engine::GameObject* Bottle::BottleOfColour(int colourId) const { return Of(UseTypeOfColour(colourId)).bottle; }

int Bottle::ColourOfWater(const engine::Image* water) const {
    if (!water) return -1;
    // The image is matched by address, so Reset needs nothing but the image to tell which colour
    // it has emptied.
    for (int type = RED; type <= YELLOW; ++type)
        if (Of(type).water == water) return ColourOfUseType(type);
    return -1;
}

float Bottle::Fill(int type) const {
    const engine::Image* water = Of(type).water;
    return water ? water->fillAmount() : 0.0f;
}

std::string Bottle::ActiveAnimation(int colourId) {
    const LanternDef* def = Def(UseTypeOfColour(colourId));
    return def ? def->active : "";
}

void Bottle::LateUpdate() {
    for (int type = RED; type <= YELLOW; ++type) {
        const auto i = static_cast<std::size_t>(type - 1);
        const Lantern l = Of(type);
        if (engine::Image* light = lights[i]; light && l.water)
            light->setFillAmount(l.water->fillAmount() > 0 ? kGlassBottom + kGlassSpan * l.water->fillAmount() : 0.0f);
        if (engine::GameObject* glow = glows[i]) {
            const bool active = l.anim && l.anim->IsInState(Def(type)->active);
            // Glow and label are touched only when they change, not on every pass.
            if (glow->activeSelf() != active) glow->SetActive(active);
        }
        if (engine::Text* amount = amounts[i]; amount && l.water) {
            std::string shown = AmountText(l.water->fillAmount());
            if (amount->text != shown) amount->text = std::move(shown);
        }
    }
}

std::string Bottle::AmountText(float fill) {
    // This is the limit UseBottle tests, so label and tap agree. Just below it, 0.9985 gives 99.85
    // and shows 99%. The added 0.001 saves a whole percent for a level that float rounding left
    // slightly under it.
    if (fill >= FULL) return "100%";
    // Rounded down: a lantern that reads 100% can be used.
    const int percent = std::clamp(static_cast<int>(std::floor(fill * 100.0f + 1e-3f)), 0, 99);
    return std::to_string(percent) + "%";
}

// --- showing ---

void Bottle::ShowBottles() {
    for (int type = RED; type <= YELLOW; ++type) Show(Of(type).bottle, RateOf(type) > 0);
}

void Bottle::AppearBottles() {
    for (int type : {RED, YELLOW, GREEN, BLUE})
        if (RateOf(type) > 0) PlayState(Of(type).anim, Def(type)->appear);
}

// --- using a lantern ---

bool Bottle::CheckValid(int type) const {
    const GameplayController* gc = Controller();
    if (gc && gc->State == 100) return false;
    // Each case tests one bit of EffectID. With red and green on the shot it is 1 + 4 = 5: red
    // fails on 5 % 2 = 1 and green on 5 % 8 = 5, while blue passes with 5 % 4 = 1 and yellow
    // because 5 is not above 7.
    switch (type) {
        case RED: return EffectID % 2 == 0;
        case BLUE: return !(EffectID > 1 && EffectID % 4 > 1);
        case GREEN: return !(EffectID > 3 && EffectID % 8 > 3);
        case YELLOW: return !(EffectID > 7);
        default: return false;
    }
}

void Bottle::UseBottle(int type) {
    const LanternDef* def = Def(type);
    GameplayController* gc = Controller();
    if (!def || !gc) return;
    // These taps are dropped silently. Later refusals come after the sound, so a tap on a lantern
    // that is not full is still heard.
    if (gc->State == 4 || gc->State == 5 || gc->isShooting) return;
    sceneobjects::PlaySound(&AudioClipManager::LanternTap);

    const Lantern l = Of(type);
    const float fill = l.water ? l.water->fillAmount() : 0.0f;
    // Any level below FULL leads to the refill offer, not just an empty lantern, and the tap ends
    // without touching the shot.
    if (fill < FULL) {
        if (openRefillOffer) openRefillOffer(def->refill);
        return;
    }
    if (!CheckValid(type)) return;
    // The power is meant for the loaded bubble: with none the lantern keeps it.
    Bubble* loaded = gc->_loadedBubble;
    if (!loaded) return;

    if (l.effect && l.bottle) PlaceAt(l.effect, l.bottle->transform().position());
    // Started rather than awaited, so the tap returns while the routine goes on over the following
    // frames.
    StartRoutine(UseBottleInside(l.effect, def->power, l.anim, l.water, l.particle, def->deactive));
    if (reapplyAimFilter) reapplyAimFilter(loaded->ID, loaded->ShowingPart ? loaded->ShowingPart->name() : "", type);
    gc->State = static_cast<int>(Configurations::State::USINGLANTERN);
    // Adding works as setting a bit only because CheckValid has just found it unset. Red added
    // twice would give 2, which reads as blue.
    EffectID += def->bit;
}

// The name is taken by value so that the routine owns it across its waits. Those add up to 0.45 +
// 1.3 + 1.05 = 2.8 seconds, plus any wait for a bubble, and swapping stays off until the end.
engine::Routine Bottle::UseBottleInside(engine::GameObject* effect, int powerId, engine::Animator* anim,
                                        engine::Image* water, engine::GameObject* particle, std::string deactiveName) {
    if (GameplayController* gc = Controller()) gc->SetBubbleSwapping(true);
    const Vector3 at = water ? water->transform().position() : transform().position();
    PlaceAt(effect, at);
    Show(effect, true);
    co_await engine::WaitForSeconds{kEffectLead};

    PlaceAt(particle, at);
    Show(particle, true);
    PlayState(anim, deactiveName);
    // Runs beside this routine, so the lantern empties while the power is on its way.
    if (water) StartRoutine(Reset(water));
    co_await engine::WaitForSeconds{kPowerFlight};

    // Fetched anew after a wait, since the controller or its loaded bubble may have changed
    // meanwhile.
    GameplayController* gc = Controller();
    if (lastEffect) {
        if (gc && gc->_loadedBubble) PlaceAt(lastEffect, gc->_loadedBubble->transform().position());
        lastEffect->SetActive(true);
    }
    // A shot launched meanwhile leaves the launcher empty for a moment; the
    // power, already out of the lantern, waits for the next bubble rather
    // than being lost.
    if (gc && !gc->_loadedBubble && !gc->gameEnded)
        co_await engine::WaitUntil([this] {
            // A lost controller or an ended game also ends the wait, so the effects are still
            // hidden and swapping is still turned back on below.
            const GameplayController* c = Controller();
            return !c || c->_loadedBubble || c->gameEnded;
        });
    gc = Controller();
    if (gc && gc->_loadedBubble) gc->UpdateLoadedBubble(powerId);
    co_await engine::WaitForSeconds{kPowerLinger};

    Show(effect, false);
    Show(particle, false);
    Show(lastEffect, false);
    if (GameplayController* c = Controller()) c->SetBubbleSwapping(false);
    if (decreaseTutorialLanternCounter) decreaseTutorialLanternCounter();
    // Read after the decrease, so this use already counts. Without the hook the counter is 0 and
    // does not hold the tutorial back.
    const int counter = tutorialLanternCounter ? tutorialLanternCounter() : 0;
    if (GlobalData::GetCurrentLevel() != lastLevel && !isShowed && counter <= 0) co_await ShowLanternFullTutorial();
}

engine::Routine Bottle::ShowLanternFullTutorial() {
    co_await engine::WaitForSeconds{kTutorialLead};
    if (showLanternFullTutorial) showLanternFullTutorial();
}

engine::Routine Bottle::Reset(engine::Image* water) {
    if (!water) co_return;
    // The image holds the loop's only state, so a level raised during the drain just makes it last
    // longer. An image that is already empty skips the loop and is reported at once.
    while (water->fillAmount() > 0) {
        water->setFillAmount(water->fillAmount() - kDrainStep);
        co_await engine::WaitForSeconds{kDrainTick};
    }
    // Listeners hear of the drain once, at its end, not at every step.
    ReportLantern(ColourOfWater(water), water->fillAmount());
}

// --- lantern-fill and lantern-drain bubbles ---

engine::Routine Bottle::PopLanternFill(int id, Vector3 position, engine::GameObject* effect) {
    // An unknown colour ends here before anything is shown. For the others the controller is told
    // after 0.3 + 1.3 = 1.6 seconds, once the particle has had its flight.
    if (UseTypeOfColour(id) < 0) co_return;
    PlaceAt(effect, position);
    Show(effect, true);
    co_await engine::WaitForSeconds{kFillParticleLead};

    engine::GameObject* particle = GetParticle(id, position);
    co_await engine::WaitForSeconds{kFillParticleFlight};

    if (GameplayController* gc = Controller()) gc->UpdateBottleStatus(id, true);
    Show(effect, false);
    if (particle) world().Destroy(particle, kFillParticleLinger);
}

engine::GameObject* Bottle::GetParticle(int id, Vector3 position) {
    const int type = UseTypeOfColour(id);
    if (type < 0) return nullptr;
    engine::Template tmpl;
    if (const BubblePrefabManager* prefabs = BubblePrefabManager::_instance) {
        // Listed in colour ID order. The index is in range because UseTypeOfColour has already
        // turned away everything but 0 to 3.
        const engine::Template* byColour[] = {&prefabs->BlueParticle, &prefabs->RedParticle, &prefabs->YellowParticle,
                                              &prefabs->GreenParticle};
        tmpl = *byColour[id];
    }
    if (!tmpl) tmpl = particleTemplates[static_cast<std::size_t>(id)];
    if (!tmpl) return nullptr;
    engine::GameObject* o = world().Instantiate(tmpl, position, Vector3::zero());
    if (!o) return nullptr;
    o->SetActive(true);
    if (auto* p = o->GetComponentInChildren<engine::ParticleEffect>(true)) {
        // The target goes in before Play, so the particles have their lantern from the start.
        if (engine::GameObject* lantern = Of(type).bottle) p->setTarget(&lantern->transform());
        p->Play();
    }
    return o;
}

void Bottle::DrainLanterns() {
    // Each lantern drains in a routine of its own, so they empty side by side instead of one after
    // another.
    for (int type : {RED, YELLOW, GREEN, BLUE})
        if (RateOf(type) > 0) StartRoutine(DrainLantern(type));
}

engine::Routine Bottle::DrainLantern(int type) {
    const LanternDef* def = Def(type);
    if (!def) co_return;
    const Lantern l = Of(type);
    if (l.water) PlaceAt(l.drain, l.water->transform().position());
    Show(l.drain, true);
    PlayState(l.anim, def->deactive);
    if (l.water) StartRoutine(Reset(l.water));
    // The explosion stays for 1.5 seconds, longer than the drain of about a second beside it.
    // EffectID is left alone, so powers already on the shot remain.
    co_await HideAfter(l.drain, kDrainExplosion);
}

engine::Routine Bottle::HideAfter(engine::GameObject* object, double seconds) {
    co_await engine::WaitForSeconds{seconds};
    Show(object, false);
}
