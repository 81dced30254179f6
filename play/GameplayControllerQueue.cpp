/*
 * Feeds shots to the launcher. Bubbles leave the back of lstQueueBubble for the waiting slot, or
 * for a post-waiting slot behind it when IsBubbleQueue() holds, and move up from there to become
 * _loadedBubble. LoadBubbleBullet advances the line, SwappingBubble rotates it in place, and
 * ReduceShoot and AddShoot change the supply. A bubble has to sit in one place at a time, since
 * ShotsLeft simply adds up the queue and the slots. Counter and colour changes are mostly
 * requested through the needUpdate flags instead of being drawn on the spot.
 */
#include "play/GameplayController.h"

#include <algorithm>
#include <string>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "play/ITutorialRunner.h"
#include "engine/World.h"
#include "play/ArrowController.h"
#include "play/GameManager.h"
#include "board/MovingQueue.h"
#include "play/SceneObjects.h"

using engine::Vector3;

namespace {
// Bubbles entering the launcher are given the upward offset and the one leaving it in a swap the
// downward one, so the two do not share a path.
constexpr Vector3 kArcUp{0.0f, 2.5f, 0.0f};
constexpr Vector3 kArcDown{0.0f, -2.5f, 0.0f};
// Flying "-2"/"+2" texts sit in front of the board.
constexpr float kTextDepth = -3.0f;
constexpr engine::Color kPlusTextColor{0.2f, 0.45f, 1.0f, 1.0f};

// A slot transform that is not set counts as the origin, so moves to it still have a target.
Vector3 PositionOf(const engine::Transform* t) { return t ? t->position() : Vector3::zero(); }

// Switches the renderer and not the object, so power parts parented under ShowingPart stay visible
// while the plain bubble is hidden.
void ShowPlainSprite(Bubble* b, bool shown) {
    if (!b || !b->ShowingPart) return;
    if (auto* sprite = b->ShowingPart->GetComponent<engine::SpriteRenderer>()) sprite->setEnabled(shown);
}

// Takes the slot by reference so the controller's own pointer is cleared too; otherwise ShotsLeft
// would go on counting the hidden bubble. An empty slot is fine.
void Hide(Bubble*& slot) {
    if (slot) slot->gameObject().SetActive(false);
    slot = nullptr;
}
}  // namespace

// With 5 bubbles queued and the launcher and waiting slot filled, this gives 7.
int GameplayController::ShotsLeft() const {
    return static_cast<int>(lstQueueBubble.size()) + (_loadedBubble ? 1 : 0) + (_waitingBubble ? 1 : 0) +
           (_postWaitingBubble ? 1 : 0);
}

// Draws the next bubble from the queue into the waiting slot. It overwrites _waitingBubble, so the
// slot must be free by then, as LoadBubbleBullet makes sure. With an empty queue just the two
// flags are raised.
void GameplayController::CreateBubbleBullet(int /*id*/) {
    if (!lstQueueBubble.empty()) {
        const GameManager* gm = gameManager();
        const int count = static_cast<int>(lstQueueBubble.size());
        int colour = 0;
        // The count is taken before the pop. If BUBBLE_SHOOT were 30, a queue of 30 would get
        // forcedFirstBubble and one of 29 forcedSecondBubble. At other sizes the colour of a
        // post-waiting bubble is copied, and failing that the board picks one.
        if (gm && count == BUBBLE_SHOOT) colour = gm->forcedFirstBubble;
        else if (gm && count == BUBBLE_SHOOT - 1) colour = gm->forcedSecondBubble;
        else if (_postWaitingBubble) colour = _postWaitingBubble->ID;
        else colour = board_ ? board_->GetRandomColor() : 0;

        Bubble* b = lstQueueBubble.back();
        lstQueueBubble.pop_back();
        _waitingBubble = b;
        const Vector3 slot = PositionOf(WaitingPosition);
        b->transform().setPosition(slot);
        // The callback captures this, so the controller must outlive any call the bubble makes to
        // it.
        b->MotionDelegate() = [this](Vector3 p, Bubble* bubble) { return onBubbleMove(p, bubble); };
        b->SetBubbleColor(colour, 0, false, 0, -1);
        b->UpdateEffectID(colour);
        b->gameObject().setTag("flyingbubble");
        b->isMoving = true;
        b->moveTo(slot, 0.2f, Vector3::zero());
        b->transform().SetParent(BoardAttachPoint, false);
        // The board's x scale is used for both axes: at 0.9 the bubble is 0.9 * BUBBLE_SCALE wide
        // and high. Without a board the factor is 1.
        const float s = board_ ? board_->transform().localScale().x : 1.0f;
        b->transform().setLocalScale({s * Bubble::BUBBLE_SCALE, s * Bubble::BUBBLE_SCALE, 1.0f});
    }
    if (!lstQueueBubble.empty()) UpdateBarrel();
    needUpdateRemainBubble = true;
    needUpdateHUD = true;
}

// Moves the line up by one, replacing whatever _loadedBubble pointed to, and does nothing when no
// bubble waits. Example with IsBubbleQueue() true, queue [A, B], C post-waiting and D waiting: D
// is loaded, C waits, B is drawn into the post-waiting slot and the queue is left with [A].
void GameplayController::LoadBubbleBullet() {
    if (!_waitingBubble) return;
    if (IsBubbleQueue() && !lstQueueBubble.empty()) {
        _loadedBubble = _waitingBubble;
        _loadedBubble->moveTo(PositionOf(LoadedPosition), 0.2f, kArcUp);
        if (_postWaitingBubble) {
            _waitingBubble = _postWaitingBubble;
            _waitingBubble->moveTo(PositionOf(WaitingPosition), 0.2f, Vector3::zero());
            _postWaitingBubble = nullptr;
            UpdateBarrel();
        } else {
            // Nothing moves up from the barrel: the slot is drawn afresh
            // rather than left pointing at the bubble now in the launcher.
            _waitingBubble = nullptr;
        }
    } else {
        // Taken without the post-waiting line, or once the queue has run out.
        _loadedBubble = _waitingBubble;
        _loadedBubble->moveTo(PositionOf(LoadedPosition), 0.3f, kArcUp);
        _waitingBubble = nullptr;
        if (!lstQueueBubble.empty()) {
            CreateBubbleBullet(0);
        } else if (_postWaitingBubble) {
            // The queue is spent but a bubble can still stand in the post-waiting slot. It moves
            // up here so that this last shot can be played.
            _waitingBubble = _postWaitingBubble;
            _waitingBubble->moveTo(PositionOf(WaitingPosition), 0.2f, Vector3::zero());
            _postWaitingBubble = nullptr;
        }
    }
    if (_shootArrow) _shootArrow->UpdateDotColor(_loadedBubble->ID, _loadedBubble->effectID);
    // Asks for a check of the slot colours; the flag stays up until UpdateBulletBubbles has run
    // against a board that has bubbles.
    needUpdateBullet = true;
}

// Draws the next queued bubble into the post-waiting slot, with a colour from the board. It
// overwrites that slot, which is why LoadBubbleBullet clears it first. The flags are raised even
// when nothing is drawn.
void GameplayController::UpdateBarrel() {
    if (IsBubbleQueue() && !lstQueueBubble.empty()) {
        Bubble* b = lstQueueBubble.back();
        lstQueueBubble.pop_back();
        _postWaitingBubble = b;
        const int colour = board_ ? board_->GetRandomColor() : 0;
        b->gameObject().SetActive(true);
        b->transform().setPosition(PositionOf(PosWaitingPosition));
        const float s = board_ ? board_->transform().localScale().x : 1.0f;
        b->transform().setLocalScale({s * Bubble::BUBBLE_SCALE, s * Bubble::BUBBLE_SCALE, 1.0f});
        b->MotionDelegate() = [this](Vector3 p, Bubble* bubble) { return onBubbleMove(p, bubble); };
        b->SetBubbleColor(colour, 0, false, 0, -1);
        b->UpdateEffectID(colour);
    }
    needUpdateRemainBubble = true;
    needUpdateHUD = true;
}

// False without a board, the same answer as for a missing colour, so UpdateBulletBubbles rules out
// a missing list before asking.
bool GameplayController::ExistInBubbleBoard(int id) const {
    const std::vector<Bubble*>* list = board_ ? board_->GetBubbleList() : nullptr;
    if (!list) return false;
    return std::any_of(list->begin(), list->end(), [id](const Bubble* b) { return b && b->ID == id; });
}

void GameplayController::UpdateBulletBubbles() {
    const std::vector<Bubble*>* list = board_ ? board_->GetBubbleList() : nullptr;
    // An empty board has no colour to offer; the request waits for one.
    if (!list || list->empty()) return;
    // With colours 1 and 3 on the board and slots holding 1, 2 and 3, the 2 alone is redrawn. Each
    // slot draws separately, so two bubbles of one lost colour may end up different.
    for (Bubble* b : {_postWaitingBubble, _waitingBubble, _loadedBubble})
        if (b && !ExistInBubbleBoard(b->ID)) b->SetBubbleColor(board_->GetRandomColor(), 0, false, 0, -1);
    if (_shootArrow && _loadedBubble) _shootArrow->UpdateDotColor(_loadedBubble->ID, _loadedBubble->effectID);
    needUpdateBullet = false;
}

void GameplayController::SetBubbleSwapping(bool swapping) { bubbleSwapping = swapping; }

// Runs in three steps: the slot pointers change at once, the bubbles start moving after 0.2 s, and
// size and powers change hands 0.25 s later. bubbleSwapping is up for the whole time, so every way
// out has to lower it.
engine::Routine GameplayController::SwappingBubble() {
    bubbleSwapping = true;
    Bubble* L = _loadedBubble;
    if (!L || !_waitingBubble) {
        bubbleSwapping = false;
        co_return;
    }
    const bool super = IsBubbleQueue() && !lstQueueBubble.empty();
    // With A loaded, B waiting and C post-waiting, the order becomes B, C, A. The post-waiting
    // slot may be empty, and then the waiting slot ends up empty as well, hence the check before
    // its move.
    if (super) {
        _loadedBubble = _waitingBubble;
        _waitingBubble = _postWaitingBubble;
        _postWaitingBubble = L;
    } else {
        _loadedBubble = _waitingBubble;
        _waitingBubble = L;
    }
    co_await engine::WaitForSeconds{0.2};

    // UpdateLoadedBubble hides the plain sprite of a powered shot. The power stays with the
    // launcher, so the leaving bubble gets its plain look back and the art under it is switched
    // off.
    ShowPlainSprite(L, true);
    if (L->ShowingPart)
        for (engine::Transform* child : L->ShowingPart->transform().children()) child->gameObject().SetActive(false);
    if (super) {
        if (_waitingBubble) _waitingBubble->moveTo(PositionOf(WaitingPosition), 0.2f, Vector3::zero());
        _loadedBubble->moveTo(PositionOf(LoadedPosition), 0.2f, kArcUp);
        L->moveTo(PositionOf(PosWaitingPosition), 0.2f, kArcDown);
    } else {
        L->moveTo(PositionOf(WaitingPosition), 0.12f, kArcDown);
        _loadedBubble->moveTo(PositionOf(LoadedPosition), 0.12f, kArcUp);
    }
    sceneobjects::PlaySound(&AudioClipManager::Swap);
    const Vector3 leavingScale = L->transform().localScale();
    co_await engine::WaitForSeconds{0.25};

    // Read again after the wait, because ReduceShoot can empty the launcher in the meantime.
    Bubble* loaded = _loadedBubble;
    if (loaded) {
        // The two sizes are exchanged: a powered shot is drawn at full size, and that size has to
        // stay in the launcher along with the power.
        L->transform().setLocalScale(loaded->transform().localScale());
        loaded->transform().setLocalScale(leavingScale);

        // Powers belong to the launcher, not to the bubble that leaves it.
        engine::GameObject** leavingParts[] = {&L->waterPart, &L->firePart,        &L->vinePart,
                                               &L->sunPart,   &L->_rainbowPart(), &L->_dragonPart()};
        // Paired with the list above by index, so both must keep the same order and a new power
        // part needs an entry in each.
        engine::GameObject** loadedParts[] = {&loaded->waterPart, &loaded->firePart,        &loaded->vinePart,
                                              &loaded->sunPart,   &loaded->_rainbowPart(), &loaded->_dragonPart()};
        for (std::size_t k = 0; k < std::size(leavingParts); ++k) {
            engine::GameObject*& part = *leavingParts[k];
            // A part equal to ShowingPart marks a power already handed on, as set at the end of
            // this loop. Moving it would pull the plain bubble itself off L.
            if (!part || part == L->ShowingPart) continue;
            engine::GameObject* moved = part;
            // Switched on again, since the loop over the children of ShowingPart turned it off
            // before the move.
            moved->SetActive(true);
            if (loaded->ShowingPart) moved->transform().SetParent(&loaded->ShowingPart->transform(), false);
            moved->transform().setLocalPosition(Vector3::zero());
            part = L->ShowingPart;
            *loadedParts[k] = moved;
        }
        // If L had effect 9 and the other bubble 0, they now hold 0 and 9. This must come before
        // UpdateDotColor and the sprite check, which read the new value.
        loaded->effectID = L->effectID;
        L->effectID = 0;

        if (_shootArrow) _shootArrow->UpdateDotColor(loaded->ID, loaded->effectID);
        if (loaded->effectID > 0) ShowPlainSprite(loaded, false);
        ReapplySuperAimTint();
    }
    bubbleSwapping = false;
    if (tutorial) tutorial->SwapDone();
}

void GameplayController::AddExtraShoot(int n) {
    if (Instance) Instance->Add10ExtraShoot(n);
}

// Adds n bubbles, whatever the name says; zero or less adds none.
void GameplayController::Add10ExtraShoot(int n) {
    for (int i = 0; i < n; ++i) CreateQueueBubble();
    needUpdateRemainBubble = true;
    UpdateHUD();
}

// ReduceShoot takes one off ReduedShootBubble and checks for defeat at exactly zero, so that
// counter must have been raised once for each call.
void GameplayController::ReduceShootTrigger(Vector3 position) { StartRoutine(ReduceShoot(position)); }

void GameplayController::AddShootTrigger(Vector3 position) { StartRoutine(AddShoot(position)); }

namespace {
// The text's own mover carries it, so the flight ends with the text.
void FlyToCounter(engine::GameObject* text, const engine::Text* counter) {
    // Without a counter the text stays where it is; ShotTextToCounter still removes it.
    if (!text || !counter) return;
    MovingQueue* mover = text->GetComponent<MovingQueue>();
    if (!mover) mover = &text->AddComponent<MovingQueue>();
    mover->moveTo(counter->transform().position(), 0.6f);
}

// A null colour leaves the prefab's own, as for "-2"; "+2" passes a blue.
engine::GameObject* MakeFlyingText(engine::World& world, const engine::Template& prefab, Vector3 at,
                                   const std::string& text, const engine::Color* color) {
    engine::GameObject* o = world.Instantiate(prefab, {at.x, at.y, kTextDepth}, Vector3::zero());
    if (!o) return nullptr;
    if (auto* t = o->GetComponentInChildren<engine::Text>(true)) {
        t->text = text;
        if (color) t->color = *color;
    }
    return o;
}
}  // namespace

// Takes two shots away before the first wait, then looks for defeat once the text has landed.
engine::Routine GameplayController::ReduceShoot(Vector3 position) {
    ReduedShootBubble -= 1;
    sceneobjects::PlaySound(&AudioClipManager::BanditHit);
    engine::GameObject* text = MakeFlyingText(world(), subBubbleTextPrefab, position, "-2", nullptr);

    // A queue of 5 shrinks to 3. A queue of 1 loses that bubble and one slot, and an empty queue
    // costs the loaded and the waiting bubble. What the queue could not cover is noted in
    // minusAmount.
    const std::size_t c = lstQueueBubble.size();
    if (c > 1) {
        lstQueueBubble.resize(c - 2);
    } else if (c == 1) {
        minusAmount -= 1;
        // One slot goes with the queue bubble: the waiting one when there is one.
        if (_waitingBubble) Hide(_waitingBubble);
        else Hide(_loadedBubble);
        lstQueueBubble.clear();
    } else {
        minusAmount -= 2;
        Hide(_loadedBubble);
        Hide(_waitingBubble);
        lstQueueBubble.clear();
    }

    co_await ShotTextToCounter(text);

    // With several reductions pending, the last one to finish decides. A bubble in flight, a
    // filled slot or an AddShoot still to start holds the defeat back.
    if (ReduedShootBubble == 0 && !gameEnded && !HasAnyChance()) {
        waitToFinishTime += 1;
        AnnounceDefeated();
    }
}

engine::Routine GameplayController::AddShoot(Vector3 position) {
    AddedShootBubble -= 1;
    sceneobjects::PlaySound(&AudioClipManager::MamaHappy);
    engine::GameObject* text = MakeFlyingText(world(), addBubbleTextPrefab, position, "+2", &kPlusTextColor);

    minusAmount += 2;
    // Bubbles are made once the balance is above zero: from -2 the addition reaches 0 and makes
    // none, from -1 it reaches 1 and makes both.
    if (minusAmount > 0) {
        CreateQueueBubble();
        CreateQueueBubble();
    }

    co_await ShotTextToCounter(text);
    co_await engine::WaitForSeconds{0.1};
}

engine::Routine GameplayController::ShotTextToCounter(engine::GameObject* text) {
    co_await engine::WaitForSeconds{0.4};
    FlyToCounter(text, txtRemain);
    // Equals the flight time in FlyToCounter, so the counter reacts as the text arrives. Change
    // the two together.
    co_await engine::WaitForSeconds{0.6};

    if (txtRemain) sceneobjects::PlayAnimation(&txtRemain->gameObject(), "CounterText");
    if (text) world().Destroy(text, 0.1f);
    needUpdateRemainBubble = true;
    UpdateHUD();
}

// AddShoot lowers AddedShootBubble as its first step, so the last term covers additions that are
// announced but not yet started.
bool GameplayController::HasAnyChance() {
    return !_flyingBubbles.empty() || _loadedBubble || _waitingBubble || AddedShootBubble > 0;
}
