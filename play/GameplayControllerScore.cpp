/*
 * Turns the outcome of a shot into bursts, falls, points and rewards. Bubbles are gathered in
 * KillList and DropList, and ExecuteBubbleLists empties both, starting a Kill or Drop routine on
 * the bubbles in them. GiveBubblePoint raises the score and sets scale, the fill level that
 * StarBarProcess moves the star bar towards frame by frame while lighting the stars passed.
 * Rescued kids have two counts, the real one in GameManager and the displayed one here. The combo
 * popup and the lists of smoke bubbles and cannons complete the file.
 */
#include "play/GameplayController.h"

#include <algorithm>
#include <string>

#include "board/Bubble.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "play/GameManager.h"
#include "play/IBoosterBar.h"
#include "play/EffectLayer.h"
#include "play/Kid.h"
#include "play/StarBarRules.h"
#include "board/MovingQueue.h"

using engine::Vector3;

namespace {
// Fallen bubbles are scored from just under the launcher.
constexpr float kDropScoreY = -1.52f;

bool Listed(const std::vector<Bubble*>& list, const Bubble* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}
}  // namespace

// A bubble goes on one of the two lists at most, and the first to take it wins, so it cannot be
// both burst and dropped or be handled twice.
void GameplayController::AddBubbleToKillList(Bubble* b) {
    if (!b || Listed(KillList, b) || Listed(DropList, b)) return;
    b->markedToKill = true;
    KillList.push_back(b);
}

void GameplayController::AddBubbleToDropList(Bubble* b) {
    if (!b || Listed(KillList, b) || Listed(DropList, b)) return;
    b->markedToKill = true;
    DropList.push_back(b);
}

// Gives a point just below the lowest bubble and nearer the viewer: a bubble at (1, -0.5, 0)
// yields (1, -0.7, -1). Null entries are skipped, and an empty list gives the origin.
Vector3 GameplayController::CalculateLowestPosition(const std::vector<Bubble*>& list) const {
    const Bubble* lowest = nullptr;
    for (const Bubble* b : list)
        if (b && (!lowest || b->transform().position().y < lowest->transform().position().y)) lowest = b;
    if (!lowest) return Vector3::zero();
    const Vector3 p = lowest->transform().position();
    return {p.x, p.y - 0.2f, p.z - 1.0f};
}

// The position and both counts are taken before any wait, while the bubbles still stand where they
// were hit. Bursts start first, and falls follow after DROP_DELAY_TIME.
engine::Routine GameplayController::ExecuteBubbleLists() {
    const Vector3 lowest = CalculateLowestPosition(KillList);
    const int killCount = static_cast<int>(KillList.size());
    const int dropCount = static_cast<int>(DropList.size());

    while (WAIT_TO_KILL) co_await engine::NextFrame{};

    // Taken off the list first, so what the bursts set going cannot change
    // the list under the loop.
    std::vector<Bubble*> kills;
    kills.swap(KillList);
    if (EffectLayer* fx = EffectLayer::current) fx->PlayBursts(kills);
    for (std::size_t i = 0; i < kills.size(); ++i) {
        Bubble* b = kills[i];
        if (!b) continue;
        // One bubble speaks for the group: of 5, four get a zero position and -1, and the last
        // gets the lowest point and 5.
        const bool last = i + 1 == kills.size();
        b->StartRoutine(b->Kill(last ? lowest : Vector3::zero(), last ? killCount : -1));
    }

    if (!DropList.empty()) {
        const Bubble* first = DropList.front();
        // Read before the delay, so the point does not depend on what happens to the first bubble
        // meanwhile.
        const Vector3 f = first ? first->transform().position() : Vector3::zero();
        const Vector3 dropPoint{f.x, kDropScoreY, f.z};
        co_await engine::WaitForSeconds{DROP_DELAY_TIME};
        // The delay holds for one run and has to be set again for the next.
        DROP_DELAY_TIME = 0;
        std::vector<Bubble*> drops;
        // Swapped out after the delay, so bubbles added while waiting fall too.
        drops.swap(DropList);
        if (EffectLayer* fx = EffectLayer::current) fx->PlayFalls(drops);
        // Runs backwards, so the entry carrying the drop point and count starts first: with 3
        // drops, index 2 gets the count and then 1 and 0 get -1.
        for (std::size_t i = drops.size(); i-- > 0;) {
            Bubble* b = drops[i];
            if (!b) continue;
            const bool last = i + 1 == drops.size();
            b->StartRoutine(b->Drop(last ? dropPoint : Vector3::zero(), last ? dropCount : -1));
        }
    }
    DropList.clear();
}

void GameplayController::GiveBubblePoint(int points) {
    GameManager* gm = gameManager();
    if (!gm) return;
    gm->CurrentScore += points;
    needUpdateHUD = true;
    if (GlobalData::gameMode == GlobalData::PUZZLE_MODE) {
        const float span = static_cast<float>(gm->StarTargets[2]) * StarBarRules::kSpan;
        // Without a third target any score fills the bar.
        scale = span > 0 ? static_cast<float>(gm->CurrentScore) / span : 1.0f;
    }
    // Any progress shows a little extra on the bar, while a scale of zero leaves it empty.
    if (scale > 0) scale += StarBarRules::kLead;
    scale = std::min(scale, 1.0f);
    // One routine at a time moves the bar. A running one reads scale afresh each frame, so it
    // picks up the new target by itself.
    if (!isRunningStarBar) StartRoutine(StarBarProcess());
}

engine::Routine GameplayController::StarBarProcess() {
    isRunningStarBar = true;
    while (Starbar && Starbar->fillAmount() < scale) {
        if (const GameManager* gm = gameManager()) {
            // A missing mark counts as not hidden, so the search goes on to the next star instead
            // of stopping there.
            const auto hidden = [this](std::size_t i) { return StarDisplayGame[i] && !StarDisplayGame[i]->activeSelf(); };
            for (std::size_t i = 0; i < StarDisplayGame.size(); ++i)
                if (gm->CurrentScore >= gm->StarTargets[i] && hidden(i)) {
                    // One star is started per frame, lowest first. A score that jumps past two
                    // targets lights them over successive frames.
                    StartRoutine(ShowStarBar(static_cast<int>(i)));
                    break;
                }
        }
        Starbar->setFillAmount(Starbar->fillAmount() + StarBarRules::kStep);
        co_await engine::NextFrame{};
    }
    isRunningStarBar = false;
}

engine::Routine GameplayController::ShowStarBar(int index) {
    engine::GameObject* mark = StarDisplayGame[static_cast<std::size_t>(index)];
    if (!mark) co_return;
    // Shown before the wait, so StarBarProcess no longer finds this star hidden and does not start
    // it again.
    mark->SetActive(true);
    co_await engine::WaitForSeconds{0.25};
    if (engine::GameObject* p = world().Instantiate(Particle, mark->transform().position(), Vector3::zero()))
        world().Destroy(p, 0.8f);
}

void GameplayController::AddRescuedKidBubble() {
    GameManager* gm = gameManager();
    if (!gm) return;
    gm->result += 1;
    needUpdateHUD = true;
    if (auto& rescued = GameEvents::Current().onRescued) rescued(gm->result, gm->targetKid);
}

// Counts apart from GameManager's result, so the label can trail it: after two rescues and one
// call here it reads 1 while RescuedKids gives 2.
void GameplayController::UpdateTarget() {
    displayTarget += 1;
    const GameManager* gm = gameManager();
    if (txtTarget && gm) txtTarget->text = std::to_string(displayTarget) + "/" + std::to_string(gm->targetKid);
}

int GameplayController::RescuedKids() const {
    const GameManager* gm = gameManager();
    return gm ? gm->result : 0;
}

int GameplayController::TargetKids() const {
    const GameManager* gm = gameManager();
    return gm ? gm->targetKid : 0;
}

void GameplayController::AddKitToKitList(engine::GameObject* kid) {
    // A kid already listed is ignored, so Move is not started a second time.
    if (!kid || std::find(KitList.begin(), KitList.end(), kid) != KitList.end()) return;
    KitList.push_back(kid);
    // The kid art may come without its behaviour; a freed kid always flies.
    Kid* k = kid->GetComponent<Kid>();
    if (!k) k = &kid->AddComponent<Kid>();
    k->Move();
}

void GameplayController::GiveComboReward(int /*drop*/, int /*size*/) {
    // The popup starts at a combo of 2; a single success shows nothing.
    if (const GameManager* gm = gameManager(); gm && gm->ComboCount > 1) ShowComboPopup(gm->ComboCount);
    needUpdateHUD = true;
}

void GameplayController::SetComboCount(int n) {
    if (GameManager* gm = gameManager()) gm->ComboCount = n;
}

void GameplayController::ShowComboPopup(int combo) {
    // A popup still in flight is left to finish, and the new combo number is not shown.
    if (MoveControl && MoveControl->isMoving) return;
    if (ComboDisplayer) {
        ComboDisplayer->SetActive(true);
        ComboDisplayer->transform().setLocalPosition(Vector3::zero());
    }
    if (FairyAnimator) FairyAnimator->Play("Appear");
    if (ComboNumText) ComboNumText->text = std::to_string(combo);
    // The popup leaves from the centre to x 6 or -6, at a height between -4 and 1, so combos in a
    // row take different paths.
    const float side = engine::Random::Range(0, 2) == 0 ? 6.0f : -6.0f;
    const float y = engine::Random::Range(-4.0f, 1.0f);
    if (MoveControl) MoveControl->moveTo({side, y, 0.0f}, 1.0f, Vector3::zero(), {}, 2.0f);
}

// --- hazard registries ---

void GameplayController::AddToLstSmokeBubble(Bubble* b) { lstSmokeBubble.push_back(b); }

// Removes one entry and ignores a bubble that is not listed. Adding does not check for duplicates,
// so each add needs its own remove.
void GameplayController::RemoveToLstSmokeBubble(Bubble* b) {
    if (auto it = std::find(lstSmokeBubble.begin(), lstSmokeBubble.end(), b); it != lstSmokeBubble.end())
        lstSmokeBubble.erase(it);
}

// The list holds plain pointers, so a cannon has to be taken off before it is destroyed.
void GameplayController::AddToListCannon(CannonBubbleManager* c) { lstCannon.push_back(c); }

void GameplayController::RemoveToListCannon(CannonBubbleManager* c) {
    if (auto it = std::find(lstCannon.begin(), lstCannon.end(), c); it != lstCannon.end()) lstCannon.erase(it);
}

// The protective boosters live on the booster bar.
void GameplayController::SetActiveAntiBooster(int type) {
    if (IBoosterBar* bar = GetBoosterBar()) bar->SetActiveAntiBooster(type);
}
