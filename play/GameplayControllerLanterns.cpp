// The controller's side of the lanterns: filling them as groups burst,
// lantern-fill and lantern-drain bubbles, and the powers a lantern puts on
// the loaded bubble. The lanterns themselves are the Bottle component.
#include "board/AudioClipManager.h"
#include "board/Bubble.h"
#include "board/GameEvents.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "play/ArrowController.h"
#include "play/Bottle.h"
#include "play/Effect.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "play/SceneObjects.h"

using engine::Vector3;

namespace {
constexpr float kFirstStep = 0.005f;
constexpr float kLateStep = 0.01f;
// Past this level a lantern fills twice as fast.
constexpr float kLateStepFrom = 0.8f;
// From this level on a lantern shows it is (nearly) full.
constexpr float kShowsFull = 0.95f;

float RateOfColour(const GameManager* gm, int colour) {
    if (!gm) return 0;
    switch (colour) {
        case 0: return gm->horzFill;
        case 1: return gm->bombFill;
        case 2: return gm->fireFill;
        case 3: return gm->snakeFill;
        default: return 0;
    }
}

void PlayState(engine::Animator* anim, const std::string& state) {
    if (anim && anim->HasState(state)) anim->Play(state);
}
}  // namespace

Bottle* GameplayController::GetBottle() const { return bottles ? bottles->GetComponent<Bottle>() : nullptr; }

void GameplayController::UpdateBottleStatus(int bubbleType, bool isForced) {
    if (Bottle* bottle = GetBottle(); bottle && bubbleType >= 0 && bubbleType <= 3)
        StartRoutine(FillLantern(bottle->WaterOfColour(bubbleType), RateOfColour(gameManager(), bubbleType),
                                 bottle->AnimOfColour(bubbleType), Bottle::ActiveAnimation(bubbleType), isForced));
    sceneobjects::PlaySound(&AudioClipManager::LanternFill);
}

engine::Routine GameplayController::FillLantern(engine::Image* water, float fill, engine::Animator* anim,
                                                std::string animationName, bool isForced) {
    if (!water) co_return;
    const Bottle* bottle = GetBottle();
    const int colour = bottle ? bottle->ColourOfWater(water) : -1;
    const auto report = [colour, water] {
        if (auto& onLantern = GameEvents::Current().onLantern; onLantern && colour >= 0)
            onLantern(colour, water->fillAmount());
    };

    if (water->fillAmount() >= 1.0f) {
        report();
        co_return;
    }
    if (isForced) {
        water->setFillAmount(1.0f);
        if (water->fillAmount() >= kShowsFull) PlayState(anim, animationName);
        report();
        co_return;
    }
    float step = kFirstStep;
    float added = 0;
    while (added <= fill) {
        if (water->fillAmount() > kLateStepFrom) step = kLateStep;
        water->setFillAmount(water->fillAmount() + step);
        added += step;
        co_await engine::NextFrame{};
    }
    if (water->fillAmount() >= kShowsFull) PlayState(anim, animationName);
    report();
}

void GameplayController::PopLanternFill(int id, Vector3 position) {
    Bottle* bottle = GetBottle();
    if (!bottle || Bottle::UseTypeOfColour(id) < 0) return;
    bottle->StartRoutine(bottle->PopLanternFill(id, position, bottle->EffectOfColour(id)));
}

void GameplayController::DrainLanterns() {
    if (Bottle* bottle = GetBottle()) bottle->DrainLanterns();
}

void GameplayController::UpdateLoadedBubble(int bubbleId) {
    Bubble* b = _loadedBubble;
    if (!b) return;
    // A powered shot is drawn at its full size, its power over its colour.
    b->transform().setLocalScale(Vector3::one());
    if (b->ShowingPart)
        if (auto* sprite = b->ShowingPart->GetComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
    b->AttachFire2(bubbleId);
    if (b->UpdateEffectID(bubbleId))
        if (Effect* fx = Effect::instance) fx->CreateBird();
    if (_shootArrow) _shootArrow->UpdateDotColor(b->ID, b->effectID);

    // The sun alone or with one other power splits the shot in three; a
    // second power besides the sun joins it back into one.
    const int e = b->effectID;
    if (e == 8 || e == 9 || e == 10 || e == 12) CreateBranchArrow();
    else if (e == 11 || e > 12) DestroyBranchArrow();

    if (auto& onPower = GameEvents::Current().onPower) onPower(e);
}

void GameplayController::ResetLanternCombination() {
    if (Bottle* bottle = GetBottle()) bottle->EffectID = 0;
}
