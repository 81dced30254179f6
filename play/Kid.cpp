/*
 * Turns a kid toward the nearer screen edge and, once it is freed, flies it there. Move swaps the
 * two drawings, stores a landing point in destination and starts tweenTo, which waits, starts
 * Settle alongside itself and then moves the kid frame by frame. Settle reads the destination
 * field, not tweenTo's own target, so whoever starts tweenTo must have set that field first.
 * Arrival plays the saved animation and may complete the level.
 */
#include "play/Kid.h"

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "play/GameManager.h"
#include "board/MovingQueue.h"
#include "play/SceneObjects.h"

using engine::Vector3;

namespace {
constexpr float kLowestFlight = -3.38f;
constexpr float kHighestFlight = 3.24f;
constexpr float kSideX = 3.0f;
constexpr float kJumpDrop = 0.3f;
// Seconds of flight per world unit.
constexpr float kFlightPace = 0.25f;
constexpr float kFlightDelay = 0.9f;
constexpr float kArrivedDistance = 0.05f;
// Counted from take-off. At 0.25 s per unit a flight of up to 11.2 units ends before it, so the
// snap in Settle does not cut the arc short.
constexpr float kSettleTime = 2.8f;

void Play(engine::SkeletonAnimation* anim, const std::string& name, bool loop) {
    if (anim) anim->SetAnimation(0, name, loop);
}
}  // namespace

void Kid::Awake() {
    if (!Children[0] && !Children[1]) {
        const std::vector<engine::SkeletonAnimation*> found =
            gameObject().GetComponentsInChildren<engine::SkeletonAnimation>(true);
        for (std::size_t i = 0; i < found.size() && i < Children.size(); ++i) Children[i] = found[i];
    }
    if (!kitList) kitList = world().Find("KitList");
    if (!babysaved) babysaved = world().Find("BabySaved");
}

void Kid::Start() { StartRoutine(LookAround()); }

engine::Routine Kid::LookAround() {
    co_await engine::WaitForSeconds{0.05};
    Face(NearerRight());
    Play(Children[1], "idle", true);
}

bool Kid::NearerRight() {
    const engine::Camera* cam = engine::Camera::main();
    // Without a main camera the sign of x picks the side and the two distances keep their old
    // values.
    if (!cam) return transform().position().x >= 0;
    const Vector3 left = cam->ViewportToWorldPoint({0.0f, 0.5f, 1.0f});
    const Vector3 right = cam->ViewportToWorldPoint({1.0f, 0.5f, 1.0f});
    const Vector3 here = transform().position();
    distance1 = Vector3::Distance(here, left);
    distance2 = Vector3::Distance(here, right);
    // A tie counts as left.
    return distance2 < distance1;
}

void Kid::Face(bool right) {
    Vector3 s = transform().localScale();
    if ((s.x > 0) != right) {
        s.x = -s.x;
        transform().setLocalScale(s);
    }
}

void Kid::Move() {
    if (Children[0]) Children[0]->gameObject().SetActive(false);
    if (Children[1]) Children[1]->gameObject().SetActive(true);

    finallyY = engine::Random::Range(kLowestFlight, kHighestFlight);
    const bool right = NearerRight();
    destination = {right ? kSideX : -kSideX, finallyY, 0.0f};
    Face(right);

    transform().Translate({0.0f, -kJumpDrop, 0.0f});
    // Measured after the drop, from where the flight will start: 4 units away gives 1 second.
    const float duration = kFlightPace * Vector3::Distance(transform().position(), destination);
    StartRoutine(tweenTo(destination, duration, kFlightDelay));
}

engine::Routine Kid::tweenTo(Vector3 target, float duration, float delayTime, Vector3 manipulate) {
    if (delayTime > 0) co_await engine::WaitForSeconds{delayTime};

    Face(NearerRight());
    static const char* const kFlights[] = {"fly_01", "fly_02", "fly_03", "fly_04", "fly_05"};
    Play(Children[1], kFlights[engine::Random::Range(0, 5)], true);
    StartRoutine(Settle());

    const Vector3 start = transform().position();
    float elapsed = 0;
    // Ends on nearness or on time, so a path that stays more than 0.05 from the target still
    // finishes.
    while (Vector3::Distance(transform().position(), target) >= kArrivedDistance && elapsed < duration) {
        elapsed += world().time().deltaTime;
        transform().setPosition(MovingQueue::ArcPosition(start, target, duration, manipulate, elapsed));
        co_await engine::NextFrame{};
    }

    StartRoutine(ShowBabySave());
    // The counts are only compared here: result must have been raised before the last kid lands,
    // or its arrival does not complete the level.
    if (GameManager* gm = GameManager::currentInstance; gm && gm->result == gm->targetKid) gm->isCompleted = true;
}

engine::Routine Kid::Settle() {
    co_await engine::WaitForSeconds{kSettleTime};
    // The flight may stop just short of its target; this puts the kid exactly on it.
    transform().setPosition(destination);
    Play(Children[1], "idle", true);
}

engine::Routine Kid::ShowBabySave() {
    sceneobjects::PlayAnimation(babysaved, "BabysaveAppear");
    co_await engine::WaitForSeconds{1.1};
}

engine::Routine Kid::NonActiveObj(float t) {
    co_await engine::WaitForSeconds{t};
    gameObject().SetActive(false);
}

void Kid::SetParent() {
    if (kitList) transform().SetParent(&kitList->transform(), true);
}
