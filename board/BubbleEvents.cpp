// The bubble's life events: flight, burst, fall, shoot-up, thaw, unlock,
// kid release, gift and death. Bubble.cpp builds the bubble's look and
// BubbleLook.cpp changes it.
#include <algorithm>
#include <string_view>

#include "board/AudioClipManager.h"
#include "board/Bubble.h"
#include "board/BubbleCatalogue.h"
#include "board/BubblePrefabManager.h"
#include "board/GameEvents.h"
#include "board/IBubbleBoard.h"
#include "board/IEffectPlayer.h"
#include "board/IGameplayController.h"
#include "board/MovingQueue.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"

using engine::Vector3;
using Cat = BubbleCatalogue;

namespace {
// One step of a burst wave.
constexpr double kDieDelayStep = 0.05;
// How long a burst or broken bubble stays on screen before it goes.
constexpr double kBurstLinger = 1.1;
// Kill waits this long after starting the smoke's fade before it hides the smoke.
constexpr double kSmokeFade = 0.9;
constexpr double kCloudPuff = 0.5;
constexpr double kAccessoryPop = 0.2;
constexpr float kKidReleaseDelay = 0.01f;
constexpr double kKidRelease = 0.6;
constexpr double kChainStep = 0.1;
constexpr double kIceBreak = 0.25;
// The broken lock stays while it plays its break, then goes.
constexpr float kLockBreakLinger = 0.5f;
constexpr double kGiftOpen = 0.3;
constexpr float kGiftExplosionLife = 1.0f;
constexpr double kFaceLead = 0.5;
constexpr float kFaceFlight = 0.6f;
// Slightly longer than the flight, so the face is not removed before it reaches the counter.
constexpr float kFaceLife = 0.62f;
constexpr double kCounterParticleLead = 0.02;
constexpr float kCounterParticleLife = 0.8f;
constexpr double kDeathDelay = 0.8;
constexpr double kFallPush = 0.8;
constexpr double kFallBreak = 0.3;
constexpr double kFallLinger = 0.8;
// Used only when EnsureBody has to add a body; one that already exists keeps its own drag.
constexpr float kFallAngularDrag = 0.12f;
constexpr double kShootUpFlight = 1.0;
constexpr double kShootUpBreak = 0.2;
constexpr double kShootUpLinger = 0.6;
constexpr float kShootUpAngularDrag = 0.15f;
// A value of effectID, not a bubble ID; the chain kind 16 has nothing to do with it.
constexpr int kRainbowShot = 16;
constexpr Vector3 kKidJump{0.0f, -0.2f, -0.5f};
constexpr Vector3 kGiftExplosionOffset{0.0f, 0.0f, -1.0f};
constexpr Vector3 kThawedOffset{0.0f, 0.0f, -0.1f};

AudioClipManager* Sound() { return AudioClipManager::GetInstance(); }

// Art may come without a state; a missing one is simply not played.
void PlayState(engine::Animator* anim, std::string_view state) {
    if (anim && anim->HasState(state)) anim->Play(state);
}

engine::SpriteRenderer* SpriteOf(engine::GameObject* o) { return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr; }

void SetActive(engine::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

void HideChildren(engine::Transform* t) {
    if (!t) return;
    // Switches off the direct children only; the object that owns the transform stays active and
    // can still animate.
    for (engine::Transform* child : t->children()) child->gameObject().SetActive(false);
}

// The smoke layer and the cloud's puff are found by position alone, so the art must keep them as
// the first child.
engine::GameObject* FirstChild(engine::GameObject* o) {
    return o && o->transform().childCount() > 0 ? &o->transform().GetChild(0)->gameObject() : nullptr;
}

// An effect template at a world point, gone after `life` seconds.
engine::GameObject* Spawn(engine::World& world, const engine::Template& tmpl, Vector3 at, float life) {
    // Effects are optional: an unset template yields null, and callers ignore the result.
    if (!tmpl) return nullptr;
    engine::GameObject* o = world.Instantiate(tmpl, at, Vector3::zero());
    if (o) world.Destroy(o, life);
    return o;
}

const BubblePrefabManager* Prefabs() { return BubblePrefabManager::_instance; }
}  // namespace

// ---- Flight ----------------------------------------------------------------

engine::Routine Bubble::Move() {
    // Each frame applies a pending bumper deflection, takes one step, lets the delegate or
    // controller judge the new place, then handles the wall. Kill and Drop end the flight by
    // clearing isMoving; the pass in progress still runs to its end.
    while (isMoving) {
        IGameplayController* gc = gameplayController;
        engine::Transform& t = transform();
        // The aim line showed a deflection off a bumper: the shot takes the
        // shown heading when it gets there, once.
        if (auto* col = GetComponent<engine::Collider2D>(); col && gc) {
            // A zero punch position means that no deflection is pending.
            const Vector3 punch = gc->PunchPosition();
            if (!(punch == Vector3::zero()) && col->OverlapPoint(punch)) {
                const Vector3 v = gc->GetVelocity(gc->PunchAngle());
                velocity = {v.x, v.y};
                gc->ResetPunchPosition();
                isBounced = true;
                // This is the shot's own collider. Once it is gone, later frames find none and
                // skip this block.
                world().Destroy(col);
            }
        }

        const Vector3 p = FlightStep(t.position(), velocity);
        t.setPosition(p);

        // The callback answers with a wall code: 1 for the left wall, 2 for the right, anything
        // else for no wall. A motionDelegate replaces the controller's check entirely.
        int r = 0;
        if (motionDelegate) r = motionDelegate(p, this);
        else if (gc) r = gc->onBubbleMove(p, this);
        // Read again instead of reusing p, so a place given to the bubble during the callback is
        // not overwritten.
        Vector3 q = t.position();
        if (BounceOffWall(q, velocity, r)) {
            if (AudioClipManager* audio = Sound()) audio->Bounce();
            metWall = true;
            t.setPosition(q);
        }
        co_await engine::NextFrame{};
    }
}

Vector3 Bubble::FlightStep(Vector3 p, engine::Vector2 velocity) {
    p.x += kFlightStep * velocity.x;
    p.y += kFlightStep * velocity.y;
    return p;
}

bool Bubble::BounceOffWall(Vector3& p, engine::Vector2& velocity, int wall) {
    if (wall != 1 && wall != 2) return false;
    // Only the sideways part flips, so the speed is kept: (-3, 4) at the left wall becomes (3, 4).
    // The bubble is also set back inside the wall, since it may have stepped past it.
    velocity.x = -velocity.x;
    const float half = BUBBLE_RADIUS * 0.5f;
    p.x = wall == 1 ? IGameplayController::LeftWall + half : IGameplayController::RightWall - half;
    return true;
}

// ---- Points ----------------------------------------------------------------

int Bubble::CalculatePoint(Vector3 /*lowestPosition*/, bool isUnlink, int /*count*/) const {
    // The counts come from the controller, not from the parameters. A fall with shootDropedCount 2
    // gives 40 * 2 + 20 = 100, or 590 with a kid. A burst with shootScoredCount 3 gives 30, or 530
    // with a kid.
    const bool kid = subID == Cat::SUBTYPE_KID;
    const IGameplayController* gc = gameplayController;
    if (isUnlink) {
        const int d = gc ? gc->shootDropedCount : 0;
        return 40 * d + (kid ? 510 : 20);
    }
    const int s = gc ? gc->shootScoredCount : 0;
    // The cap continues the formula smoothly: a count of 7 already gives 70, or 570 with a kid,
    // and higher counts stay there.
    if (s > 7) return kid ? 570 : 70;
    return 10 * s - 10 + (kid ? 510 : 10);
}

// ---- Burst -----------------------------------------------------------------

engine::Routine Bubble::Kill(Vector3 lowestPosition, int killLength) {
    // Both flags are set before the wait, so a bubble late in the wave already counts as stopped
    // and doomed. A dieDelayCount of 4 starts its burst after 0.2 s.
    isMoving = false;
    markedToKill = true;
    // The wave: each step is 0.05 s after the list starts; the head pops at once.
    if (dieDelayCount > 0) co_await engine::WaitForSeconds{dieDelayCount * kDieDelayStep};

    IGameplayController* gc = gameplayController;
    // Worked out after the wait, so it uses the controller's count at the moment this bubble pops.
    const int points = CalculatePoint(lowestPosition, false, killLength);
    if (gc) gc->GiveBubblePoint(points);
    // Listeners are told before any unlocking, so a locked bubble still shows its lock ID and its
    // Lock value here.
    if (auto& onPop = GameEvents::Current().onPop) onPop(*this, points);
    // The colour sprite is saved now, before the burst animation starts.
    if (IsNormalID())
        if (engine::SpriteRenderer* sr = SpriteOf(ShowingPart)) origSprite = sr->sprite;

    // Stays empty unless a lock is opened, so the check near the end has nothing to wait for on
    // other bubbles.
    engine::RoutineHandle chainRelease;
    if (ID == Cat::ID_DEATH) {
        // While kids are still missing, the death bubble hands over to ActiveDeath and leaves,
        // skipping the burst and the final hiding. Once the target is met it bursts like any other
        // bubble.
        if (!gc || gc->RescuedKids() != gc->TargetKids()) {
            if (AudioClipManager* audio = Sound()) audio->DeathActive();
            StartRoutine(ActiveDeath());
            co_return;
        }
    } else if (IsSmoke()) {
        engine::GameObject* smoke = FirstChild(ShowingPart);
        if (smoke && smoke->activeSelf()) {
            engine::Animator* fade = smoke->GetComponent<engine::Animator>();
            // The smoke may have its own animator; without one, the bubble's animator plays the
            // fade.
            PlayState(fade ? fade : anim, "smoke_bubble_fade_out");
            co_await engine::WaitForSeconds{kSmokeFade};
            smoke->SetActive(false);
        }
    } else if (IsLock()) {
        // Unlocking comes before the burst because it changes ID, ShowingPart and anim to those of
        // the bubble inside, and the code below then bursts that one.
        UnLock();
        chainRelease = StartRoutine(UnLockChildren());
    }

    AudioClipManager* audio = Sound();
    if (isForceKill) {
        // A shot lost below the launcher: it just breaks.
        HideChildren(s_transform);
        if (engine::SpriteRenderer* sr = SpriteOf(ShowingPart)) sr->setEnabled(true);
        if (audio) audio->Pop();
        PlayState(anim, "Break");
    } else if (effectID < 1) {
        // Of the branches here, only this one runs the subtype steps, such as releasing a kid or
        // changing the supply.
        co_await PlainBurst();
    } else if (effectID == kRainbowShot) {
        SetActive(rainbowPart, false);
        SetActive(ShowingPart, true);
        PlayState(anim, "Burst");
    } else if (IEffectPlayer* fx = IEffectPlayer::current) {
        co_await fx->PlayBurst(*this);
    } else {
        // With no effect player present, a powered burst falls back to the ordinary sound and
        // animation.
        if (audio) audio->Pop();
        PlayState(anim, "Burst");
    }

    co_await engine::WaitForSeconds{kBurstLinger};
    // A long chain is still being freed; the lock goes once every piece is.
    if (chainRelease && IsRoutineRunning(chainRelease)) co_await chainRelease;
    gameObject().SetActive(false);
}

engine::Routine Bubble::PlainBurst() {
    IGameplayController* gc = gameplayController;
    // Taken once before any wait, so the supply and lantern effects start from where the bubble
    // burst.
    const Vector3 at = transform().position();
    switch (subID) {
        case Cat::SUBTYPE_BANDIT:
            SetActive(AccessoryPart, false);
            if (gc) gc->ReduceShootTrigger(at);
            co_await engine::WaitForSeconds{kAccessoryPop};
            break;
        case Cat::SUBTYPE_PLUS:
            SetActive(AccessoryPart, false);
            if (gc) gc->AddShootTrigger(at);
            co_await engine::WaitForSeconds{kAccessoryPop};
            break;
        case Cat::SUBTYPE_KID:
            // Runs alongside this routine. CreateKid frees the kid after about 0.01 + 0.5 = 0.51
            // s, so the 0.6 s wait lets it leave before the bubble bursts.
            StartRoutine(CreateKid(kKidReleaseDelay));
            co_await engine::WaitForSeconds{kKidRelease};
            break;
        case Cat::SUBTYPE_LANTERN_FILL:
            SetActive(AccessoryPart, false);
            if (gc) gc->PopLanternFill(ID, at);
            break;
        default: break;
    }

    if (ID == Cat::ID_CLOUD) {
        // Hides just the cloud's own sprite. The object must stay active, because the puff shown
        // next is its child.
        if (engine::SpriteRenderer* sr = SpriteOf(ShowingPart)) sr->setEnabled(false);
        SetActive(FirstChild(ShowingPart), true);
        co_await engine::WaitForSeconds{kCloudPuff};
    }
    if (ID == Cat::ID_LANTERN_DRAIN && gc) gc->DrainLanterns();
    // Clears away what is layered on the showing part, so that it does not stay visible over the
    // burst.
    if (dataValue == Cat::QUESTION_DATA_VALUE || IsCannon()) HideChildren(s_transform);
    if (AudioClipManager* audio = Sound()) audio->Pop();
    PlayState(anim, "Burst");
}

// ---- Fall and shoot-up ------------------------------------------------------

engine::Rigidbody2D& Bubble::EnsureBody(float angularDrag) {
    // Looks for a body in three steps: the cached one, one already on the object, then a new one.
    // The reference is therefore valid for both Drop and ShootUp.
    if (!rigid) rigid = GetComponent<engine::Rigidbody2D>();
    if (!rigid) {
        rigid = &gameObject().AddComponent<engine::Rigidbody2D>();
        rigid->angularDrag = angularDrag;
    }
    return *rigid;
}

engine::Routine Bubble::Drop(Vector3 lowestPostion, int dropLength) {
    isMoving = false;
    markedToKill = true;
    // Needs no delay: the kid is freed after about 0.5 s, before the accessory is hidden at 0.8 s.
    if (subID == Cat::SUBTYPE_KID) StartRoutine(CreateKid(0.0f));
    // A falling bumper must not deflect anything, so its colliders go first, including those on
    // inactive children.
    if (IsABounce())
        for (engine::Collider2D* c : gameObject().GetComponentsInChildren<engine::Collider2D>(true)) world().Destroy(c);
    if (IsSmoke()) SetActive(FirstChild(ShowingPart), false);

    const int points = CalculatePoint(lowestPostion, true, dropLength);
    if (IGameplayController* gc = gameplayController) gc->GiveBubblePoint(points);
    if (auto& onFall = GameEvents::Current().onFall) onFall(*this, points);

    // Leaves the board while keeping its world position, so a scrolling board does not drag the
    // falling bubble along.
    transform().SetParent(nullptr, true);
    engine::Rigidbody2D& body = EnsureBody(kFallAngularDrag);
    // A dynamic body is needed for the push and gravity to act; the switch to kinematic after 0.8
    // s ends both before the break plays.
    body.bodyType = engine::RigidbodyType2D::Dynamic;
    const float fx = engine::Random::Range(-60.0f, 60.0f);
    const float fy = engine::Random::Range(60.0f, 70.0f);
    body.AddForce({fx, fy});
    co_await engine::WaitForSeconds{kFallPush};

    body.bodyType = engine::RigidbodyType2D::Kinematic;
    SetActive(AccessoryPart, false);
    if (AudioClipManager* audio = Sound()) {
        if (IsABounce()) audio->BounceHit();
        else if (ID == Cat::ID_METAL) audio->MetaPop();
        else if (ID == Cat::ID_SPIKE) audio->SpikePop();
        else audio->Pop();
    }
    // These kinds are built from several sprites, so the renderers under the showing part are
    // switched off one by one, at any depth, before the break plays.
    if ((IsABounce() || IsCannon()) && s_transform)
        for (engine::Transform* child : s_transform->children())
            for (engine::SpriteRenderer* sr : child->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
                sr->setEnabled(false);
    PlayState(anim, "Break");
    co_await engine::WaitForSeconds{kFallBreak};
    co_await engine::WaitForSeconds{kFallLinger};
    gameObject().SetActive(false);
}

engine::Routine Bubble::ShootUp(int point) {
    if (AudioClipManager* audio = Sound()) audio->Shoot();
    isMoving = true;
    // The caller sets the score; unlike Kill and Drop, this neither calculates points nor raises a
    // pop or fall event.
    if (IGameplayController* gc = gameplayController) gc->GiveBubblePoint(point);
    transform().SetParent(nullptr, true);
    engine::Rigidbody2D& body = EnsureBody(kShootUpAngularDrag);
    body.bodyType = engine::RigidbodyType2D::Dynamic;
    // The sideways range is lopsided, from -20 to 150, so the bubbles fan out mainly to the right
    // as they fly up.
    const float fx = engine::Random::Range(-20.0f, 150.0f);
    const float fy = engine::Random::Range(250.0f, 350.0f);
    body.AddForce({fx, fy});
    co_await engine::WaitForSeconds{kShootUpFlight};

    body.bodyType = engine::RigidbodyType2D::Kinematic;
    if (AudioClipManager* audio = Sound()) audio->Burst();
    PlayState(anim, "Break");
    co_await engine::WaitForSeconds{kShootUpBreak};
    co_await engine::WaitForSeconds{kShootUpLinger};
    gameObject().SetActive(false);
}

// ---- Neighbours: thaw and gifts ---------------------------------------------

void Bubble::DisconnectBubble(bool isKilled) {
    // Only a plain burst of a bubble the touch rules and powers left alone
    // breaks the ice next to it.
    const bool thaws = isKilled && !isInSpecialList && effectID == 0 && KillID == 0;
    // The ice takes the colour of the bubble that burst beside it. A lock's own ID is no colour,
    // so a locked bubble with ID 20 and dataValue 3 passes on 3.
    const int thawInto = Lock > 0 ? dataValue : ID;
    for (auto it = linkedBubbles.begin(); it != linkedBubbles.end(); ++it) {
        Bubble* n = *it;
        // A neighbour listed twice is handled once, so it cannot be thawed or opened twice by one
        // burst. No bubble may be linked to itself: the erase below would then change the list
        // being walked.
        if (!n || std::find(linkedBubbles.begin(), it, n) != it) continue;
        std::erase(n->linkedBubbles, this);
        // A bubble that leaves without being killed is only unlinked; ice and gifts next to it
        // stay as they are.
        if (!isKilled) continue;
        const bool active = n->gameObject().activeInHierarchy();
        if (thaws && n->FrostedState > 0 && !n->isInSpecialList && active) n->StartRoutine(n->Defrost(thawInto));
        if (n->ID >= 65 && n->ID <= 68) {
            // The opening runs on this bubble while it is still about, else on the gift.
            Bubble* host = gameObject().activeInHierarchy() ? this : (active ? n : nullptr);
            if (host) host->StartRoutine(GetGift(n));
        }
    }
}

engine::Routine Bubble::Defrost(int newID) {
    // ID changes at once but FrostedState only after the break. If a second burst names 3 while
    // the first, which named 1, is still waiting, the first to wake builds a bubble of colour 3
    // and the second finds nothing left to do.
    if (FrostedState > 0) {
        ID = newID;
        PlayState(anim, "IceBreak");
        co_await engine::WaitForSeconds{kIceBreak};
    }
    // Two bursts beside the ice both start a thaw; the first one does it.
    if (FrostedState <= 0) co_return;

    // The look follows ID, which the later of two bursts has named, so the
    // thawed bubble looks like what it matches as.
    int out = -1;
    engine::GameObject* ice = ShowingPart;
    engine::GameObject* part = MakePart(BubblePrefabManager::GetPrefab(ID, out), transform(), kThawedOffset, true);
    // out stays at -1 unless the lookup reports a substitute colour; ID then follows it, so that
    // look and matching agree.
    if (out != -1) ID = out;
    // Cleared even when no part could be made, so the bubble does not stay frozen for lack of art.
    FrostedState = 0;
    if (!part) co_return;
    if (ice) {
        // Whatever the ice carried (a kid, a Bandit) moves to the bubble inside.
        std::vector<engine::Transform*> carried = ice->transform().children();
        // Walks a copy, because moving a child changes the ice's own list. Local placement is
        // kept, so an accessory sits on the new part as it sat on the ice.
        for (engine::Transform* c : carried) c->SetParent(&part->transform(), false);
        ice->transform().SetParent(nullptr, true);
        ice->SetActive(false);
        world().Destroy(ice);
    }
    // A power part may be the same object as the ice; its pointer must move on, or it would refer
    // to a destroyed object.
    for (engine::GameObject** p : {&firePart, &vinePart, &sunPart, &waterPart})
        if (*p == ice) *p = part;
    // ShowingPart, s_transform and anim describe one object and must change together, since bursts
    // and falls use all three.
    ShowingPart = part;
    s_transform = &part->transform();
    anim = part->GetComponent<engine::Animator>();
}

engine::Routine Bubble::GetGift(Bubble* b) {
    if (!b) co_return;
    // The gift is hidden while the explosion covers it, then shown again just before the board
    // resets it. b is used after the wait, so it must still exist 0.3 s later.
    SetActive(b->ShowingPart, false);
    if (const BubblePrefabManager* prefabs = Prefabs())
        Spawn(world(), prefabs->giftExplosion, b->transform().position() + kGiftExplosionOffset, kGiftExplosionLife);
    co_await engine::WaitForSeconds{kGiftOpen};
    SetActive(b->ShowingPart, true);
    if (IGameplayController* gc = gameplayController)
        if (IBubbleBoard* board = gc->GetBoard()) board->ResetGiftBubble(b);
}

// ---- Locks and chains ---------------------------------------------------------

void Bubble::UnLock() {
    // Makes a second call harmless, for instance when a chain piece has already been freed.
    if (Lock <= 0) return;
    // A lock with ID 20 and dataValue 3 becomes a plain bubble of colour 3.
    ID = dataValue;
    Lock = 0;
    if (s_transform) s_transform->setLocalEulerAngles(Vector3::zero());
    engine::GameObject* lockPart = ShowingPart;
    engine::GameObject* inner = AccessoryPart;
    // Moved onto the bubble itself before the lock is destroyed; anything still under the lock
    // would go with it.
    if (inner) inner->transform().SetParent(&transform(), true);
    if (anim) {
        anim->setEnabled(true);
        // anim is still the lock's animator here, so the break must start before anim is switched
        // to the inner bubble.
        PlayState(anim, "LockBreak");
    }
    // With nothing inside, the lock's object remains the showing part and must not be destroyed.
    if (!inner) return;
    engine::Transform& t = inner->transform();
    t.setLocalPosition(Vector3::zero());
    t.setLocalEulerAngles(Vector3::zero());
    t.setLocalScale(Vector3::one());
    for (engine::GameObject** p : {&firePart, &vinePart, &sunPart, &waterPart})
        if (*p == lockPart) *p = inner;
    ShowingPart = inner;
    s_transform = &t;
    anim = inner->GetComponent<engine::Animator>();
    // The inner bubble is now the showing part. Left as the accessory too, it would vanish when
    // Drop hides accessories.
    AccessoryPart = nullptr;
    a_transform = nullptr;
    if (lockPart) world().Destroy(lockPart, kLockBreakLinger);
}

engine::Routine Bubble::UnLockChildren() {
    // Works on a copy, since ChainList could change during the waits. Twelve pieces take 1.2 s,
    // longer than the burst's linger, which is why Kill may have to wait for this routine.
    const std::vector<Bubble*> pieces = ChainList;
    for (Bubble* piece : pieces) {
        if (piece) piece->UnLock();
        co_await engine::WaitForSeconds{kChainStep};
    }
}

// ---- Kids and death -------------------------------------------------------------

engine::GameObject* Bubble::KidObject() const {
    if (subID != Cat::SUBTYPE_KID || !AccessoryPart) return nullptr;
    // Kid art may wrap the kid in a holder; the kid is then its child "Kid".
    if (engine::Transform* inner = AccessoryPart->transform().Find("Kid")) return &inner->gameObject();
    return AccessoryPart;
}

engine::Routine Bubble::CreateKid(float delay) {
    // The face appears first, flies to the counter after 0.5 s, and the kid is set free at that
    // same moment. The bubble must stay active until this ends, so its callers hide it later.
    co_await engine::WaitForSeconds{delay};
    if (AudioClipManager* audio = Sound()) audio->UnLockEnd();
    IGameplayController* gc = gameplayController;
    const BubblePrefabManager* prefabs = Prefabs();
    engine::GameObject* face = nullptr;
    if (prefabs && prefabs->face) face = world().Instantiate(prefabs->face, transform().position(), Vector3::zero());
    co_await engine::WaitForSeconds{kFaceLead};

    engine::Transform* counter = gc ? gc->CFP : nullptr;
    if (face) {
        if (counter) {
            MovingQueue* mover = face->GetComponent<MovingQueue>();
            // The face art need not bring a mover of its own; one is added when missing.
            if (!mover) mover = &face->AddComponent<MovingQueue>();
            mover->moveTo(counter->position(), kFaceFlight);
        }
        world().Destroy(face, kFaceLife);
    }
    if (engine::GameObject* kid = KidObject()) {
        // When the accessory is the kid itself, the bubble must let go of it, or hiding the
        // accessory later would hide the freed kid. A kid inside a holder leaves the holder behind
        // as the accessory.
        if (kid == AccessoryPart) {
            AccessoryPart = nullptr;
            a_transform = nullptr;
        }
        // Placed before the controller takes it: its run starts from here.
        engine::Transform& k = kid->transform();
        k.SetParent(nullptr, true);
        k.setPosition(transform().position() + kKidJump);
        k.setLocalScale(Vector3::one());
        kid->SetActive(true);
        if (gc) gc->AddKitToKitList(kid);
    }
    co_await engine::WaitForSeconds{kCounterParticleLead};
    if (prefabs && counter) Spawn(world(), prefabs->Particle, counter->position(), kCounterParticleLife);
    // Reached even when the face, kid or particle art is missing, so the target display does not
    // depend on art.
    if (gc) gc->UpdateTarget();
}

engine::Routine Bubble::ActiveDeath() {
    if (anim) {
        anim->setEnabled(true);
        PlayState(anim, "DeathExplose");
    }
    if (AudioClipManager* audio = Sound()) audio->DeathHit();
    co_await engine::WaitForSeconds{kDeathDelay};
    IGameplayController* gc = gameplayController;
    // Checked after the wait, because the game may have ended in the meantime and must not be
    // announced as lost on top of that. Setting gameEnded also stops the board's Update.
    if (gc && !gc->gameEnded) {
        gc->gameEnded = true;
        gc->AnnounceDefeated();
    }
}
