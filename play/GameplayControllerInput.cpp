// Input routing, aiming, the throw, the launch and the wall test.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "board/AudioClipManager.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleCatalogue.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "play/ArrowController.h"
#include "play/GameplayController.h"
#include "play/IBoosterBar.h"
#include "play/ITutorialRunner.h"

namespace {
// The angle math is single precision, as the launch velocities were tuned with.
constexpr float kPi = 3.1415927f;
// Collider a launched bubble carries while a bumper deflection waits for it.
constexpr float kPunchColliderRadius = 0.15f;
constexpr engine::Vector2 kPunchColliderOffset{0.0f, -0.01f};

constexpr float kThrowDelay = 0.2f;
// A throw lasts 0.5 seconds in all: 0.2 before the launch and 0.3 after it. The first-throw hints
// follow 0.6 seconds later, about 1.1 seconds after the finger lifts.
constexpr float kAfterThrow = 0.3f;
constexpr float kFirstThrowTutorialDelay = 0.6f;

void TurnLine(ArrowController* line, float angle) {
    // The branch lines exist only between CreateBranchArrow and DestroyBranchArrow, so null is a
    // normal argument here.
    if (line) line->transform().setEulerAngles({0, 0, angle});
}

// The object at the same place in copy's tree as target is in original's.
engine::GameObject* Counterpart(const engine::GameObject& original, engine::GameObject& copy,
                                const engine::GameObject* target) {
    if (!target) return nullptr;
    // Holds sibling indexes from the target upwards, so the deepest comes first and the walk down
    // the copy reads it backwards. Child 2 of child 0 is stored as 2, 0 and found by GetChild(0),
    // then GetChild(2). If target is original itself, the path is empty and the copy is returned.
    std::vector<int> path;
    for (const engine::Transform* t = &target->transform(); t != &original.transform(); t = t->parent()) {
        if (!t->parent()) return nullptr;  // not in original's tree
        path.push_back(t->GetSiblingIndex());
    }
    engine::Transform* t = &copy.transform();
    for (auto it = path.rbegin(); it != path.rend() && t; ++it) t = t->GetChild(*it);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

// --- input routing ---

IBoosterBar* GameplayController::GetBoosterBar() const { return booster ? booster->GetComponent<IBoosterBar>() : nullptr; }

bool GameplayController::IsShopShowing() const {
    const IBoosterBar* bar = GetBoosterBar();
    // A scene without a booster bar counts as having no open shop.
    return bar && bar->isActiveShop();
}

void GameplayController::ReapplySuperAimTint() {
    IBoosterBar* bar = GetBoosterBar();
    Bubble* b = _loadedBubble;
    if (!isSuperAim || !bar || !b) return;
    // A bubble without a ShowingPart passes an empty part name. ToogleBlurBubbles makes the same
    // call with values it remembered earlier.
    bar->UpdateColor(b->ID, b->ShowingPart ? b->ShowingPart->name() : "", b->effectID);
}

void GameplayController::UpdateTouchInput() {
    if (IsShopShowing()) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    auto toWorld = [cam](engine::Vector2 screen) { return cam->ScreenToWorldPoint({screen.x, screen.y, 0}); };

    // The mouse is asked before the touches and each branch returns, so one call passes on at most
    // one event.
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector3 p = toWorld(engine::Input::mousePosition());
        TouchBegan(p);
        // Remembered at the press as well, so a pointer held still does not send the same point
        // again as a move.
        MouseLastPosition = p;
        return;
    }
    if (engine::Input::GetMouseButton(0)) {
        const engine::Vector3 p = toWorld(engine::Input::mousePosition());
        if (!(p == MouseLastPosition)) {
            TouchMoved(p);
            MouseLastPosition = p;
        }
        return;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        TouchEnded(toWorld(engine::Input::mousePosition()));
        return;
    }
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        // A resting finger is skipped so that it cannot hide a moving one. The first finger that
        // did something is handled, and the rest are left out of this call.
        if (touch.phase == engine::TouchPhase::Stationary) continue;
        const engine::Vector3 p = toWorld(touch.position);
        switch (touch.phase) {
            case engine::TouchPhase::Began: TouchBegan(p); break;
            case engine::TouchPhase::Moved: TouchMoved(p); break;
            case engine::TouchPhase::Ended: TouchEnded(p); break;
            default: TouchCanceled(p); break;
        }
        return;
    }
}

bool GameplayController::IsOnPlayArea(engine::Vector3 point) const {
    if (!touchableArea) return false;
    const auto hits = engine::Physics2D::OverlapPointAll(world(), point);
    // Only the first hit counts: a point over the play area is refused when another object's
    // collider comes first in the result. IsOnSwapArea applies the same rule.
    return !hits.empty() && &hits.front()->gameObject() == touchableArea;
}

bool GameplayController::IsOnSwapArea(engine::Vector3 point) const {
    if (!swapBubbleArea) return false;
    const auto hits = engine::Physics2D::OverlapPointAll(world(), point);
    return !hits.empty() && &hits.front()->gameObject() == swapBubbleArea;
}

void GameplayController::SetTouchableAreaEnabled(bool enabled) {
    if (!touchableArea) return;
    if (auto* area = touchableArea->GetComponent<engine::Collider2D>()) area->setEnabled(enabled);
}

// --- aiming ---

namespace {
float AimAngle(const engine::Transform* from, engine::Vector3 point) {
    // Without a launch position the angle is measured from the world origin.
    const engine::Vector3 origin = from ? from->position() : engine::Vector3::zero();
    return engine::Vector2(point - origin).AngleDegrees();
}
}  // namespace

void GameplayController::TouchBegan(engine::Vector3 point) {
    // A shot still being resolved swallows the touch, swap requests included.
    if (isShooting) return;
    // A hint that has just come up keeps the touch back; one that waits for
    // a tap takes it.
    if (tutorial && (tutorial->LocksGamePlay() || tutorial->TakeTap())) return;
    if (!IsOnPlayArea(point) || bubbleSwapping) {
        if (IsOnSwapArea(point) && !bubbleSwapping && _waitingBubble && _loadedBubble) {
            // Set before the routine starts, so another tap during the swap is turned away above
            // and cannot start a second one.
            bubbleSwapping = true;
            StartRoutine(SwappingBubble());
        }
        return;
    }
    if (tutorial && tutorial->RefusesAim()) {
        tutorial->TapWhileAimRefused();
        return;
    }
    // Counts aims begun, not shots fired: an aim released off the play area has already been
    // counted.
    ++SHOOT_COUNT;
    if (_shootArrow) _shootArrow->gameObject().SetActive(true);
    // The two flags part ways during a drag: _usingArrow lasts for the whole aim, while
    // _displayingArrow falls when the finger leaves the play area.
    _usingArrow = _displayingArrow = true;

    const float theta = AimAngle(LoadedPosition, point);
    stateIdx = StateIdxForAngle(theta);
    SetAnimation(BigCatState, stateIdx);

    TurnLine(_shootArrow, theta);
    if (_shootArrow) _shootArrow->UpdateArrow(false);
    // The branch lines are made and destroyed together, so they are tested as a pair.
    if (_shootArrow1 && _shootArrow2) {
        TurnLine(_shootArrow1, GetArrow1Angle(theta));
        _shootArrow1->UpdateArrow(false);
        TurnLine(_shootArrow2, GetArrow2Angle(theta));
        _shootArrow2->UpdateArrow(false);
    }
    needUpdateArrowPosition = true;
    TouchMoved(point);
}

void GameplayController::TouchMoved(engine::Vector3 point) {
    // Ignores the drag of a touch that TouchBegan refused, since such a touch never raised the
    // flag.
    if (!_usingArrow) return;
    _displayingArrow = true;
    // The aim itself is free; only the branch lines keep to 20..160 degrees.
    const float theta = AimAngle(LoadedPosition, point);
    stateIdx = StateIdxForAngle(theta);
    SetAnimation(BigCatState, stateIdx);
    TurnLine(_shootArrow, theta);
    TurnLine(_shootArrow1, GetArrow1Angle(theta));
    TurnLine(_shootArrow2, GetArrow2Angle(theta));
    if (!IsOnPlayArea(point)) {
        // Only the display goes off. The aim stays alive, so sliding back onto the play area shows
        // the line again.
        _displayingArrow = false;
    } else if (_loadedBubble && !_loadedBubble->isMoving) {
        needUpdateArrowPosition = true;
    }
}

void GameplayController::TouchEnded(engine::Vector3 point) {
    _displayingArrow = false;
    if (!_loadedBubble || _loadedBubble->isMoving || !_usingArrow || isShooting) return;
    // Asked again at release because a hint may have come up during the drag.
    const bool held = tutorial && (tutorial->LocksGamePlay() || tutorial->RefusesAim());
    if (!IsOnPlayArea(point) || bubbleSwapping || IsShopShowing() || held) {
        // A cancelled aim: the line is turned straight up and hidden, and the bubble stays loaded.
        TurnLine(_shootArrow, 90.0f);
        UpdateArrow();
    } else {
        isThrowing = true;
        // BigCatState itself is left alone, so ThrowBubble can return to its animation when the
        // throw is over.
        SetAnimation(BigCatState == 1 ? 3 : 2, stateIdx);
        StartRoutine(ThrowBubble(point));
    }
    _usingArrow = false;
}

void GameplayController::UpdateArrow() {
    ArrowController* lines[] = {_shootArrow, _shootArrow1, _shootArrow2};
    // The lines are recalculated only when shown and marked as changed. While they are hidden the
    // mark stays set, so the work is done once they show again.
    if (_displayingArrow && needUpdateArrowPosition) {
        needUpdateArrowPosition = false;
        for (ArrowController* line : lines)
            if (line) line->UpdateArrow(_arrowUpgraded);
    }
    for (ArrowController* line : lines)
        if (line) line->SetHighlightVisible(_displayingArrow);
}

// Opens 30 degrees to one side and stops at 160: an aim of 90 gives 120, an aim of 140 gives 160
// and not 170.
float GameplayController::GetArrow1Angle(float angle) { return std::min(angle + 30.0f, 160.0f); }
// The mirror case, stopping at 20: an aim of 90 gives 60, an aim of 40 gives 20 and not 10.
float GameplayController::GetArrow2Angle(float angle) { return std::max(angle - 30.0f, 20.0f); }

void GameplayController::CreateBranchArrow() {
    if (!_shootArrow) return;
    // Clears any earlier pair first, since overwriting the pointers would leave the old copies in
    // the scene.
    DestroyBranchArrow();
    engine::Transform& main = _shootArrow->transform();
    auto copy = [&](float angle) -> ArrowController* {
        engine::GameObject* o =
            world().Instantiate(_shootArrow->gameObject(), main.position(), {0, 0, angle}, main.parent());
        o->transform().setLocalScale(engine::Vector3::one());
        auto* line = o->GetComponent<ArrowController>();
        // Also when the copy sleeps under an inactive line: it must never
        // draw on the original's dots.
        if (line) line->RebindToOwnTree();
        return line;
    };
    // These angles hold only until the next touch turns the lines to fit the aim.
    _shootArrow1 = copy(30.0f);
    _shootArrow2 = copy(0.0f);
}

void GameplayController::DestroyBranchArrow() {
    // Goes through the addresses of the members so that the members themselves become null; the
    // aiming and launch code tests them to see whether branches exist.
    for (ArrowController** line : {&_shootArrow1, &_shootArrow2}) {
        if (*line) world().Destroy(&(*line)->gameObject());
        *line = nullptr;
    }
}

void GameplayController::PowerUp(int id) {
    // This one changes how the aim line is drawn and touches no bubble.
    if (id == 2) {
        _arrowUpgraded = true;
        return;
    }
    if (id != 0 && id != 1) return;
    // The loaded bubble is changed if there is one, otherwise the next in line; with neither, the
    // call has no effect. An id of 0 sets ID 27 and an id of 1 sets ID 26.
    Bubble* b = _loadedBubble ? _loadedBubble : _waitingBubble;
    if (b) b->SetBubbleColor(id == 0 ? 27 : 26, 0, false, 0, -1);
}

engine::Vector3 GameplayController::PunchPosition() const { return ArrowController::punchPosition; }
float GameplayController::PunchAngle() const { return ArrowController::anglee; }
// The zero vector stands for no deflection, which is how ShootBubble tests it.
void GameplayController::ResetPunchPosition() { ArrowController::punchPosition = engine::Vector3::zero(); }

// --- the throw and the launch ---

engine::Routine GameplayController::ThrowBubble(engine::Vector3 point) {
    co_await engine::WaitForSeconds{kThrowDelay};
    if (AudioClipManager* audio = AudioClipManager::GetInstance()) audio->Throw();
    // Uses the point where the finger lifted, so nothing that happens during the delay changes the
    // aim.
    ShootBubble(point);
    TurnLine(_shootArrow, 90.0f);
    UpdateArrow();
    co_await engine::WaitForSeconds{kAfterThrow};
    isThrowing = false;
    SetAnimation(BigCatState, stateIdx);
    // Counted by throws, not aims: an aim let go off the play area throws
    // nothing and must not use up the level's first-throw hints.
    if (!firstThrowDone_) {
        firstThrowDone_ = true;
        StartRoutine(ShowFirstThrowTutorials());
    }
}

engine::Routine GameplayController::ShowFirstThrowTutorials() {
    co_await engine::WaitForSeconds{kFirstThrowTutorialDelay};
    // Checked after the wait because the level may have ended in the meantime.
    if (!tutorial || gameEnded) co_return;
    const int level = GlobalData::GetCurrentLevel();
    tutorial->ShowTutorial(level, ITutorialRunner::LANTERN_FILL);
    tutorial->ShowTutorial(level, ITutorialRunner::AFTER_FIRST_THROW);
}

namespace {
// A second shot bubble like `original`: same kind, power and look, at its
// place. The bubble component is not copyable, so the copy gets a fresh one
// pointed at its own parts.
Bubble* CopyShotBubble(engine::World& world, Bubble& original) {
    const engine::GameObject& from = original.gameObject();
    const engine::Transform& t = from.transform();
    engine::GameObject* o = world.Instantiate(from, t.position(), t.eulerAngles(), t.parent());
    Bubble& b = o->AddComponent<Bubble>();
    b.ID = original.ID;
    b.special = original.special;
    b.subID = original.subID;
    b.dataValue = original.dataValue;
    b.counterID = original.counterID;
    b.KillID = original.KillID;
    b.effectID = original.effectID;
    b.FrostedState = original.FrostedState;
    b.Lock = original.Lock;
    b.gameplayController = original.gameplayController;
    // The part pointers are looked up by their place in the tree. Copied as they are, they would
    // make the new bubble act on the original's parts.
    b.ShowingPart = Counterpart(from, *o, original.ShowingPart);
    b.AccessoryPart = Counterpart(from, *o, original.AccessoryPart);
    b.firePart = Counterpart(from, *o, original.firePart);
    b.vinePart = Counterpart(from, *o, original.vinePart);
    b.sunPart = Counterpart(from, *o, original.sunPart);
    b.waterPart = Counterpart(from, *o, original.waterPart);
    b._rainbowPart() = Counterpart(from, *o, original._rainbowPart());
    b._dragonPart() = Counterpart(from, *o, original._dragonPart());
    // Has to follow the ShowingPart lookup, since it points into the copy's own part.
    b.s_transform = b.ShowingPart ? &b.ShowingPart->transform() : nullptr;
    // Velocity, isMoving and the motion delegate are left for ShootBubble to set, as each copy
    // flies at its own angle.
    return &b;
}
}  // namespace

void GameplayController::ShootBubble(engine::Vector3 point) {
    // With nothing loaded there is nothing to launch.
    IBubbleBoard* board = GetBoard();
    // Nothing has been changed yet, so a refused launch leaves the bubble loaded. A missing board
    // does not block the launch.
    if (!_loadedBubble || _loadedBubble->isMoving || shootDelay > 0 || (board && board->IsMoving())) return;

    SetTouchableAreaEnabled(false);
    minusAmount = 0;
    isShooting = true;
    ResetLanternCombination();
    if (isSuperAim && booster) StartRoutine(ToogleBlurBubbles(true, 0));

    const float theta = AimAngle(LoadedPosition, point);
    TurnLine(_shootArrow, theta);

    Bubble* shot = _loadedBubble;
    shot->velocity = GetVelocity(theta);
    shot->isMoving = true;
    // A delegate already in place is kept.
    if (!shot->MotionDelegate())
        shot->MotionDelegate() = [this](engine::Vector3 p, Bubble* b) { return onBubbleMove(p, b); };
    // The flight routine turns the bubble when this collider covers the
    // deflection point the aim line showed.
    const bool deflectionShown = !(ArrowController::punchPosition == engine::Vector3::zero());
    if (deflectionShown && !shot->GetComponent<engine::CircleCollider2D>()) {
        auto& c = shot->gameObject().AddComponent<engine::CircleCollider2D>();
        c.radius = kPunchColliderRadius;
        c.offset = kPunchColliderOffset;
    }
    _flyingBubbles.push_back(shot);

    // With branch lines up, three bubbles fly for one throw. An aim of 90 sends them at 90, 120
    // and 60 degrees; an aim of 150 sends them at 150, 160 and 120.
    if (_shootArrow1 && _shootArrow2) {
        const std::pair<ArrowController*, float> branches[] = {{_shootArrow1, GetArrow1Angle(theta)},
                                                               {_shootArrow2, GetArrow2Angle(theta)}};
        for (const auto& [line, angle] : branches) {
            TurnLine(line, angle);
            Bubble* copy = CopyShotBubble(world(), *shot);
            copy->MotionDelegate() = [this](engine::Vector3 p, Bubble* b) { return onBubbleMove(p, b); };
            copy->velocity = GetVelocity(angle);
            copy->isMoving = true;
            _flyingBubbles.push_back(copy);
        }
    }

    // The slot is emptied only after the copies are made; the local pointer still serves the
    // onShot call below.
    _loadedBubble = nullptr;
    needUpdateHUD = true;
    needUpdateRemainBubble = true;
    // ShootBubble refuses another launch for as long as this is above 0.
    shootDelay = SHOOT_DELAY_TIME;
    // The branch lines serve a single throw, and their angles have been used by now.
    DestroyBranchArrow();
    State = 102;
    NeedUpdateFlyingBubbles = true;
    // Both routines wait before they act, 0.5 and 1.0 seconds, so the launch is not held up.
    StartRoutine(UpdateSmokeBubble());
    StartRoutine(UpdateCannonBubble());

    // Raised last, so listeners and ShotsLeft() see the slot empty and the shot in flight.
    if (auto& onShot = GameEvents::Current().onShot) onShot(theta, shot->ID, shot->effectID, ShotsLeft());
}

// The angle is turned into one measured from straight up, which is why sine gives x and cosine
// gives y. An aim of 90 gives (0, 1), an aim of 30 gives about (0.87, 0.5), each divided by
// _FlyingSpeedDiv. The speed is the same at every angle, and a larger divisor makes it slower.
engine::Vector3 GameplayController::GetVelocity(float angle) const {
    const float r = (90.0f - angle) * kPi / 180.0f;
    const auto sin = static_cast<float>(std::sin(static_cast<double>(r)));
    const auto cos = static_cast<float>(std::cos(static_cast<double>(r)));
    return {sin / _FlyingSpeedDiv, cos / _FlyingSpeedDiv, 0};
}

// Returns 0 in free flight, 1 at the left wall, 2 at the right, 3 at the top and 4 when the shot
// bursts below. The first match wins, so a bubble in a top corner reports the side wall. The last
// case also removes the bubble from _flyingBubbles, which a caller walking that list must allow
// for.
int GameplayController::onBubbleMove(engine::Vector3 position, Bubble* b) {
    const float half = Bubble::BUBBLE_RADIUS * 0.5f;
    if (position.x < LeftWall + half) return 1;
    if (position.x > RightWall - half) return 2;
    if (position.y > TopWall - half) return 3;
    // Only a shot a bumper turned downward can get below the launcher; it
    // bursts there instead of landing.
    if (position.y < BotWall - half && b && b->isBounced) {
        isShooting = false;
        NeedExecutingBubbleList = true;
        b->isMoving = false;
        b->isForceKill = true;
        _flyingBubbles.erase(std::remove(_flyingBubbles.begin(), _flyingBubbles.end(), b), _flyingBubbles.end());
        IBubbleBoard* board = GetBoard();
        // Tested after the removal, so it is true only when no branch shot is still in the air.
        // The cast gives null for a board of another type, and the assignment is then skipped.
        if (_flyingBubbles.empty())
            if (auto* puzzle = dynamic_cast<BubbleBoard*>(board)) puzzle->_lastFlyingBubble = b;
        AddBubbleToKillList(b);
        if (board) board->SetNeedUpdateBoard(true);
        return 4;
    }
    return 0;
}

// --- super aim ---

engine::Routine GameplayController::ToogleBlurBubbles(bool blur, float wait) {
    // The filter goes back for the bubble loaded when this started; it may
    // have left by then, so only its look is kept.
    Bubble* remembered = _loadedBubble;
    const int id = remembered ? remembered->ID : 0;
    const std::string part = remembered && remembered->ShowingPart ? remembered->ShowingPart->name() : "";
    const int effect = remembered ? remembered->effectID : 0;
    co_await engine::WaitForSeconds{wait};
    if (!blur) {
        // After the wait the remembered pointer is only compared with null, never followed; the
        // look comes from the values copied above.
        if (IBoosterBar* bar = GetBoosterBar(); bar && remembered) bar->UpdateColor(id, part, effect);
        co_return;
    }
    IBubbleBoard* board = GetBoard();
    if (!board) co_return;
    std::vector<Bubble*>* bubbles = board->GetBubbleList();
    if (!bubbles) co_return;
    for (Bubble* b : *bubbles) {
        // Works only on bubbles still marked as blurred. The mark is cleared below even when no
        // sprite was found, so a later run passes them by.
        if (!b || !b->IsBlured()) continue;
        engine::GameObject* shown = b->ShowingPart;
        // A lock or chain shows its colour on the bubble inside it.
        if (shown && BubbleCatalogue::IsLockOrChain(b->ID) && shown->transform().childCount() > 0)
            shown = &shown->transform().GetChild(shown->transform().childCount() - 1)->gameObject();
        if (shown)
            if (auto* sprite = shown->GetComponent<engine::SpriteRenderer>()) sprite->color = engine::Color::White();
        b->SetBlured(false);
    }
}
