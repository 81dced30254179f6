// The bubble's slides between slots and the changes of its look that level
// play asks for (question colours, neutralised bad bubbles, power overlays).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleCatalogue.h"
#include "board/BubblePrefabManager.h"
#include "board/MovingQueue.h"
#include "board/SpriteManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"

using engine::Vector3;

namespace {
// A null object gives null, so callers skip a missing part and a part without a renderer with one
// test.
engine::SpriteRenderer* SpriteOf(engine::GameObject* o) { return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr; }
}  // namespace

// ---- Slides ----------------------------------------------------------------------

engine::Routine Bubble::tweenTo(Vector3 destination, float duration, Vector3 manipulate) {
    // A slide stopped half way never reaches the line that clears this flag. The slide that moveTo
    // or moveToLocal starts next sets it again and clears it at its own end.
    isMoving = true;
    const std::uint64_t startFrame = world().frameCount();
    if (movingQueue) co_await movingQueue->tweenTo(destination, duration, manipulate);
    else co_await MovingQueue::Arc(&transform(), destination, duration, manipulate, false);
    // A slide that had nowhere to go still lasts a frame: the shooter reads
    // "moving" for that frame (a bubble drawn into its slot is not loaded in
    // the same frame).
    if (world().frameCount() == startFrame) co_await engine::NextFrame{};
    isMoving = false;
}

// Works as tweenTo does, but the destination is in local space: the queue's local variant runs, or
// Arc gets true as its last argument.
engine::Routine Bubble::tweenToLocal(Vector3 destination, float duration, Vector3 manipulate) {
    isMoving = true;
    const std::uint64_t startFrame = world().frameCount();
    if (movingQueue) co_await movingQueue->tweenToLocal(destination, duration, manipulate);
    else co_await MovingQueue::Arc(&transform(), destination, duration, manipulate, true);
    if (world().frameCount() == startFrame) co_await engine::NextFrame{};
    isMoving = false;
}

// Stopping comes first so that two slides never pull the transform at once. It stops every routine
// running on this bubble, not just an earlier slide.
void Bubble::moveTo(Vector3 destination, float duration, Vector3 manipulate) {
    StopAllRoutines();
    StartRoutine(tweenTo(destination, duration, manipulate));
}

void Bubble::moveToLocal(Vector3 destination, float duration, Vector3 manipulate) {
    StopAllRoutines();
    StartRoutine(tweenToLocal(destination, duration, manipulate));
}

// ---- Look ------------------------------------------------------------------------

void Bubble::ChangeRandomColor() {
    // Starting from the current ID forces at least one draw, and a draw equal to it is repeated: a
    // bubble of colour 2 that draws 2 draws again.
    int colour = ID;
    while (colour == ID) colour = engine::Random::Range(0, 4);
    // The ID changes even when there is no renderer or no sprite for it; the old picture then
    // stays.
    ID = colour;
    if (engine::SpriteRenderer* sr = SpriteOf(ShowingPart))
        if (std::optional<std::string> sprite = SpriteManager::GetSprite(ID)) sr->sprite = *sprite;
    if (anim) anim->Rebind();
}

void Bubble::ResetBadBubble() {
    if (ShowingPart) {
        // Works on a copy of the list, because SetParent(nullptr) below takes each child out of
        // the parent while the loop runs.
        const std::vector<engine::Transform*> children = ShowingPart->transform().children();
        for (engine::Transform* c : children) {
            engine::GameObject& o = c->gameObject();
            c->SetParent(nullptr, true);
            o.SetActive(false);
            world().Destroy(&o);
        }
        if (engine::SpriteRenderer* sr = SpriteOf(ShowingPart))
            if (const SpriteManager* sprites = SpriteManager::_instance) sr->sprite = sprites->TransparentBubble;
    }
    // Cleared so that neither pointer is left on a child destroyed above. These resets also run
    // when there is no shown part.
    AccessoryPart = nullptr;
    a_transform = nullptr;
    ID = BubbleCatalogue::ID_NEUTRALISED;
    subID = -1;
}

// The id picks which part field to fill, and that field is written only once the instance exists,
// so any early return leaves it as it was.
void Bubble::AttachFire2(int id) {
    engine::GameObject** slot = nullptr;
    // -1 keeps the template's own scale and sorting order, as vine and sun do. Fire gets 0 and
    // water 1, so water draws over fire.
    int order = -1;
    switch (id) {
        case BubbleCatalogue::ID_FIRE:
            slot = &firePart;
            order = 0;
            break;
        case BubbleCatalogue::ID_WATER:
            slot = &waterPart;
            order = 1;
            break;
        case BubbleCatalogue::ID_VINE: slot = &vinePart; break;
        case BubbleCatalogue::ID_SUN: slot = &sunPart; break;
        default: return;
    }
    if (!ShowingPart) return;
    // Needed only because GetPrefab takes a reference; the value is not used here.
    int out = -1;
    const BubbleVisual visual = BubblePrefabManager::GetPrefab(id, out);
    if (!visual) return;
    engine::GameObject* part =
        world().Instantiate(visual.prefab, transform().position(), Vector3::zero(), &ShowingPart->transform());
    if (!part) return;
    if (order >= 0) {
        part->transform().setLocalScale(Vector3::one());
        if (engine::SpriteRenderer* sr = SpriteOf(part)) sr->sortingOrder = order;
    }
    *slot = part;
}

// Restores the scale only. It does not activate objects or enable renderers, so it does not undo
// HideAllPart.
void Bubble::SetPartVisible() {
    if (ShowingPart) ShowingPart->transform().setLocalScale(Vector3::one());
}

void Bubble::HideAllPart() {
    for (engine::GameObject* p : {firePart, vinePart, sunPart, waterPart})
        if (p) p->SetActive(false);
    // These two overlays stay active and lose only their renderers, so showing them again means
    // enabling each renderer, not calling SetActive.
    for (engine::GameObject* overlay : {rainbowPart, dragonPart})
        if (overlay)
            for (engine::SpriteRenderer* sr : overlay->GetComponentsInChildren<engine::SpriteRenderer>(true))
                sr->setEnabled(false);
}
