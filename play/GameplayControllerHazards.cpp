// Board hazards between shots: smoke covering and uncovering its bubble,
// cannons getting their chance to fire, question marks changing colour.
//
// The per-bubble effects run on the bubble itself, so a bubble that leaves
// the board takes its unfinished effect with it.
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/CannonBubbleManager.h"
#include "board/GameEvents.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Transform.h"
#include "play/GameplayController.h"

namespace {
constexpr double kSmokeAfterLaunch = 0.5;
constexpr double kCannonAfterLaunch = 1.0;
constexpr double kSmokeFadeOut = 0.9;
constexpr double kSmokeRollIn = 1.3333;
constexpr double kQuestionFade = 0.5;
// The launcher waits this long per listed question bubble before it drops
// colours the board no longer has.
constexpr double kQuestionSpacing = 0.48;
constexpr float kSmallSmokeScale = 0.7f;

bool OnBoard(const Bubble* b) { return b && !b->markedToKill && b->gameObject().activeInHierarchy(); }

// The smoke cloud is the first child of the bubble's visual.
engine::GameObject* SmokeOf(const Bubble& b) {
    if (!b.ShowingPart) return nullptr;
    engine::Transform* first = b.ShowingPart->transform().GetChild(0);
    return first ? &first->gameObject() : nullptr;
}

// Restarts a smoke animation on the cloud's skeleton, or its animator when
// the art has no skeleton.
void PlaySmoke(engine::GameObject& smoke, const std::string& name, bool loop) {
    if (auto* skeleton = smoke.GetComponent<engine::SkeletonAnimation>()) skeleton->SetAnimation(0, name, loop);
    else if (auto* animator = smoke.GetComponent<engine::Animator>()) animator->Play(name);
}
}  // namespace

engine::Routine GameplayController::UpdateSmokeBubble() {
    co_await engine::WaitForSeconds{kSmokeAfterLaunch};
    const std::vector<Bubble*> listed = lstSmokeBubble;
    for (Bubble* b : listed) {
        if (!OnBoard(b)) continue;
        engine::GameObject* smoke = SmokeOf(*b);
        if (!smoke) continue;
        // The small clouds (76, 77) are drawn smaller.
        if (b->ID == 76 || b->ID == 77) smoke->transform().setLocalScale({kSmallSmokeScale, kSmallSmokeScale, 0.0f});
        if (b->IsSmoke()) b->StartRoutine(UpdateSmokeAnimation(smoke));
    }
}

engine::Routine GameplayController::UpdateSmokeAnimation(engine::GameObject* smoke) {
    if (!smoke) co_return;
    if (smoke->activeSelf()) {
        PlaySmoke(*smoke, "smoke_bubble_fade_out", false);
        co_await engine::WaitForSeconds{kSmokeFadeOut};
        smoke->SetActive(false);
    } else {
        smoke->SetActive(true);
        PlaySmoke(*smoke, "smoke_bubble2", false);
        co_await engine::WaitForSeconds{kSmokeRollIn};
        PlaySmoke(*smoke, "smoke_bubble", true);
    }
}

engine::Routine GameplayController::UpdateCannonBubble() {
    co_await engine::WaitForSeconds{kCannonAfterLaunch};
    const std::vector<CannonBubbleManager*> listed = lstCannon;
    for (CannonBubbleManager* cannon : listed)
        if (cannon) cannon->Randomchance();
}

engine::Routine GameplayController::UpdateQuestionMarkBubbles(float wait) {
    co_await engine::WaitForSeconds{wait};
    const std::vector<Bubble*> listed = lstQuestion;
    for (Bubble* b : listed)
        if (OnBoard(b)) b->StartRoutine(UpdateQuestionBubble(b));
    co_await engine::WaitForSeconds{kQuestionSpacing * static_cast<double>(listed.size())};
    UpdateBulletBubbles();
}

engine::Routine GameplayController::UpdateQuestionBubble(Bubble* b) {
    if (!b) co_return;
    if (engine::Animator* fade = b->AccessoryPart ? b->AccessoryPart->GetComponent<engine::Animator>() : nullptr) {
        fade->setEnabled(true);
        fade->Play("Fade");
    }
    co_await engine::WaitForSeconds{kQuestionFade};
    // Caught by a burst while fading: it leaves in the colour it was matched in.
    if (b->markedToKill) co_return;
    b->ChangeRandomColor();
    if (auto& morph = GameEvents::Current().onMorph) morph(b->_positionX, b->_positionY, b->ID);
}
