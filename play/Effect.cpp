/*
 * Draws the pictures of the powers over the board cells and runs the bird flock. The fire, water,
 * earth and sun effects work out which cells to cover and when, and pass each cell to PowerSprite,
 * which takes a sprite from Spawner and fits it to the cell. HiddenEffect later hides that sprite
 * and returns it to the EffectBubbles pool, while leaf bursts are kept one per type and dragon and
 * crystal effects are destroyed after a set time. Birds go through CreateBird, EnableBird and
 * DisableBird in that order, tied together by BirdFly::instance and birdsFlyingSince_.
 */
#include "play/Effect.h"

#include <algorithm>
#include <climits>
#include <string>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "board/IGameplayController.h"
#include "board/MovingQueue.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "play/BirdFly.h"
#include "play/GameplayController.h"

using engine::Vector3;

namespace {

// A cell of a ring around (x, y): column offset on even and on odd rows,
// row offset, and the way a fire ball there points.
struct RingCell {
    int dxEven;
    int dxOdd;
    int dy;
    float angle;
};

// The six cells touching the centre. The second entry takes (4, 6), on an even row, to (3, 7), but
// (4, 5), on an odd row, to (4, 6), because odd rows sit half a cell further along.
constexpr RingCell kRing1[] = {{-1, -1, 0, 90},  {-1, 0, 1, 0},   {0, 1, 1, 0},
                               {1, 1, 0, -90},   {0, 1, -1, 180}, {-1, 0, -1, 180}};
// The twelve cells two steps away. With the centre and kRing1 that makes a patch of 19.
constexpr RingCell kRing2[] = {{-2, -2, 0, 90},  {-2, -1, 1, 40},  {-1, -1, 2, 20},  {0, 0, 2, 0},
                               {1, 1, 2, -20},   {1, 2, 1, -40},   {2, 2, 0, -90},   {1, 2, -1, 230},
                               {1, 1, -2, 210},  {0, 0, -2, 180},  {-1, -1, -2, 150}, {-2, -1, -1, 130}};

int Column(int x, int y, const RingCell& c) { return x + (engine::math::Mod(y, 2) == 0 ? c.dxEven : c.dxOdd); }

constexpr double kRingStep = 0.15;
constexpr double kColumnStep = 0.15;
constexpr double kSunCharge = 0.85;
constexpr float kFireBallLife = 0.9f;
constexpr float kWaterLife = 1.4f;
constexpr float kFireSweepLife = 1.0f;
constexpr float kEarthLife = 1.5f;
constexpr int kBallOrder = 2;
constexpr int kTemplateOrder = -1;  // keep the sprite template's own order
constexpr int kSunBall = 3;
// A leaf burst of a type that is never kept: removed when it is done.
constexpr int kDiscard = INT_MIN;
// How far the sun burst runs out on each side.
constexpr int kSunRunFrom = 3;
constexpr int kSunRunTo = 11;
// The birds leave up and to the right, well out of sight.
constexpr Vector3 kBirdFlight{3.5f, 7.5f, 0.0f};
constexpr Vector3 kBirdArc{-0.6f, 0.8f, 0.0f};

// The art of each power sprite animation and its picture's width at scale 1
// in world units (the fire ball is a screen-sized picture, the rest are drawn
// like bubbles). Sprites are scaled to one cell.
struct PowerLook {
    std::string_view animation;
    const char* sprite;
    float artWidth;
    // Wanted width in cells; above 1 the picture overlaps its neighbours.
    float cells;
};
constexpr PowerLook kLooks[] = {
    {"FireActive", "fx_fire_particle", 0.688f, 1.0f}, {"WaterActive", "fx_water_wave", 0.6f, 1.0f},
    {"WaterExplore", "fx_water_wave", 0.6f, 1.25f},  {"EarthActive", "fx_earth_ball", 0.6f, 1.0f},
    {"SunExplore", "fx_sun_ball", 0.6f, 1.1f},
};

const PowerLook* LookOf(std::string_view animation) {
    for (const PowerLook& l : kLooks)
        if (l.animation == animation) return &l;
    // PowerSprite leaves the sprite's picture and scale as they are for a name without a row.
    return nullptr;
}

void SetOrder(engine::GameObject* o, int order) {
    if (!o) return;
    for (engine::SpriteRenderer* r : o->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->sortingOrder = order;
}

}  // namespace

void Effect::Awake() {
    instance = this;
    IEffectPlayer::current = this;
    if (!gameplayController) gameplayController = GameplayController::Instance;
}

void Effect::OnDestroy() {
    // Each pointer is cleared only while it still names this object, so a newer player that has
    // taken over stays registered.
    if (instance == this) instance = nullptr;
    if (IEffectPlayer::current == this) IEffectPlayer::current = nullptr;
}

IBubbleBoard* Effect::Board() const {
    const IGameplayController* gc = gameplayController ? gameplayController : GameplayController::Instance;
    return gc ? gc->GetBoard() : nullptr;
}

Vector3 Effect::CellPosition(int x, int y) const {
    IBubbleBoard* board = Board();
    // Without a board the cells fall on a plain square grid, with no shift on odd rows.
    if (!board) return {Bubble::BUBBLE_RADIUS * static_cast<float>(x), Bubble::BUBBLE_RADIUS * static_cast<float>(y), 0};
    // The board gives positions in its own space; sprites are placed in world space, so the result
    // follows a board that has moved.
    return board->transform().TransformPoint(board->IndexToPosition(x, y));
}

// --- the sprite pool ---

engine::GameObject* Effect::Spawner(int type, Vector3 position, const engine::Template& tmpl, float time,
                                    engine::Transform* parent) {
    engine::GameObject* o = nullptr;
    // Only the front is tested: sprites join at the back when hidden, so the front one has rested
    // longest. It leaves the queue before use, so no second caller can get it while it is showing.
    if (tmpl == effect && !EffectBubbles.empty() && !EffectBubbles.front()->activeSelf()) {
        o = EffectBubbles.front();
        EffectBubbles.pop_front();
    } else if (tmpl) {
        o = world().Instantiate(tmpl, Vector3::zero(), Vector3::zero());
    }
    if (!o) return nullptr;
    // The parent comes first and the world position after it, so the sprite ends up at the asked
    // point whatever the parent's own place is.
    o->transform().SetParent(parent, false);
    o->transform().setPosition(position);
    o->transform().setLocalEulerAngles(Vector3::zero());
    o->SetActive(true);
    // The hiding is booked here for every object handed out, so callers need no clean-up. The type
    // decides its end: -1 returns to the pool, 0 to 3 goes to a leaf slot, anything else is
    // destroyed.
    StartRoutine(HiddenEffect(type, o, time));
    return o;
}

// Returns a reference so that HiddenEffect can replace what the slot holds. Any type but 0, 1 and
// 2 lands on Tree3Red, so callers check for 0 to 3 first.
engine::GameObject*& Effect::LeafSlot(int type) {
    switch (type) {
        case 0: return Tree1Green;
        case 1: return Tree3Green;
        case 2: return Tree11Green;
        default: return Tree3Red;
    }
}

engine::Routine Effect::HiddenEffect(int type, engine::GameObject* object, float wait) {
    co_await engine::WaitForSeconds{wait};
    if (!object) co_return;
    object->SetActive(false);
    if (type == -1) {
        // Kept here while it waits, safe from whatever it was drawn under.
        object->transform().SetParent(&transform(), false);
        EffectBubbles.push_back(object);
    } else if (type >= 0 && type <= 3) {
        engine::GameObject*& slot = LeafSlot(type);
        // Two bursts of one type can overlap. The one that ends last takes the slot and the
        // earlier one is destroyed. A reused burst is already in its slot and is left there.
        if (slot && slot != object) world().Destroy(slot);
        slot = object;
    } else {
        world().Destroy(object);
    }
}

engine::GameObject* Effect::PowerSprite(int x, int y, engine::Transform* parent, std::string_view animation, float time,
                                        float angle, int sortingOrder) {
    engine::GameObject* o = Spawner(-1, CellPosition(x, y), effect, time, parent);
    if (!o) return nullptr;
    o->transform().setLocalEulerAngles({0, 0, angle});
    if (const PowerLook* look = LookOf(animation)) {
        if (auto* sprite = o->GetComponent<engine::SpriteRenderer>()) sprite->sprite = look->sprite;
        const float parentScale = parent ? parent->lossyScale().x : 1.0f;
        // Dividing by the parent's world scale keeps the size on screen the same under any parent:
        // a parent scaled to 2 halves the local scale. A scale of 0 counts as 1 to avoid dividing
        // by zero.
        const float s = Bubble::BUBBLE_RADIUS * look->cells / look->artWidth / (parentScale != 0 ? parentScale : 1.0f);
        o->transform().setLocalScale({s, s, 1});
    }
    if (sortingOrder != kTemplateOrder) SetOrder(o, sortingOrder);
    if (auto* anim = o->GetComponent<engine::Animator>(); anim && anim->HasState(animation)) anim->Play(animation);
    return o;
}

// --- fire ---

engine::GameObject* Effect::CreateFireBall(int x, int y, float angle, engine::Transform* parent) {
    return PowerSprite(x, y, parent, "FireActive", kFireBallLife, angle, kBallOrder);
}

engine::Routine Effect::ActiveFire(int x, int y, engine::Transform* parent) {
    CreateFireBall(x, y, 0, parent);
    co_await engine::WaitForSeconds{kRingStep};
    for (const RingCell& c : kRing1) CreateFireBall(Column(x, y, c), y + c.dy, c.angle, parent);
    co_await engine::WaitForSeconds{kRingStep};
    for (const RingCell& c : kRing2) CreateFireBall(Column(x, y, c), y + c.dy, c.angle, parent);
}

// --- sweeps ---

engine::Routine Effect::Sweep(engine::Transform* transform, int fromCol, int toCol, int fromRow, int toRow,
                              std::string_view animation, float time, bool turned) {
    // The sprites go beside the given transform, not under it. Its parent is read once, before the
    // first column.
    engine::Transform* parent = transform ? transform->parent() : nullptr;
    const int dc = toCol >= fromCol ? 1 : -1;
    const int dr = toRow >= fromRow ? 1 : -1;
    // The flames lean the way the sweep runs.
    const float angle = turned ? (dc > 0 ? 270.0f : 90.0f) : 0.0f;
    // The end test comes after the drawing, so both ends are included, either direction works and
    // equal ends give one column. From 5 to 3 the step is -1: columns 5, 4 and 3 appear with two
    // waits, 0.3 seconds in all.
    for (int c = fromCol;; c += dc) {
        for (int r = fromRow;; r += dr) {
            PowerSprite(c, r, parent, animation, time, angle, kTemplateOrder);
            if (r == toRow) break;
        }
        if (c == toCol) break;
        co_await engine::WaitForSeconds{kColumnStep};
    }
}

engine::Routine Effect::ActiveFireCombineEffect(engine::Transform* transform, int fromColumn, int toColumn, int fromRow,
                                                int toRow) {
    // Hands on the routine that Sweep makes. Sweep holds the animation name as a view across its
    // waits, so the name must outlive the sweep, as a literal does.
    return Sweep(transform, fromColumn, toColumn, fromRow, toRow, "FireActive", kFireSweepLife, true);
}

engine::Routine Effect::ActiveWaterCombineEffect(engine::Transform* transform, int fromCol, int toCol, int fromRow,
                                                 int toRow, int type) {
    return Sweep(transform, fromCol, toCol, fromRow, toRow, type != 0 ? "WaterExplore" : "WaterActive", kWaterLife,
                 false);
}

// --- earth and sun ---

engine::GameObject* Effect::CreateEarthBall(int x, int y, engine::Transform* parent, int type) {
    if (type == kSunBall) {
        // The sun burst stops at the walls.
        IBubbleBoard* board = Board();
        // The test uses the board's own coordinates, so it holds wherever the board stands. On the
        // plain grid used without a board, columns 0 to 12 are drawn and others give null.
        const float cx = board ? board->IndexToPosition(x, y).x : Bubble::BUBBLE_RADIUS * static_cast<float>(x);
        if (cx < 0 || cx > 12 * Bubble::BUBBLE_RADIUS) return nullptr;
    }
    return PowerSprite(x, y, parent, type == kSunBall ? "SunExplore" : "EarthActive", kEarthLife, 0, kBallOrder);
}

void Effect::ActiveEarth(int x, int y, engine::Transform* parent) {
    CreateEarthBall(x, y, parent, 1);
    for (const RingCell& c : kRing1) CreateEarthBall(Column(x, y, c), y + c.dy, parent, 1);
}

void Effect::ActiveEarthFire(int x, int y, engine::Transform* parent) {
    // Centre and both rings appear in one go, 19 balls without the waits of ActiveFire.
    CreateEarthBall(x, y, parent, 2);
    for (const RingCell& c : kRing1) CreateEarthBall(Column(x, y, c), y + c.dy, parent, 2);
    for (const RingCell& c : kRing2) CreateEarthBall(Column(x, y, c), y + c.dy, parent, 2);
}

engine::Routine Effect::ActiveEarthRun(int x, int y, engine::Transform* parent) {
    if (CombineFirstEffect)
        if (engine::GameObject* charge = world().Instantiate(CombineFirstEffect, CellPosition(x, y), Vector3::zero(), parent)) {
            SetOrder(charge, kBallOrder);
            world().Destroy(charge, kCombineFirstLife);
        }
    // The burst starts only after the charge. From here it takes 0.85 + 3 * 0.15 seconds to reach
    // the run and 8 * 0.15 more to its last step, 2.5 seconds in all.
    co_await engine::WaitForSeconds{kSunCharge};
    CreateEarthBall(x, y, parent, kSunBall);
    co_await engine::WaitForSeconds{kRingStep};
    for (const RingCell& c : kRing1) CreateEarthBall(Column(x, y, c), y + c.dy, parent, kSunBall);
    co_await engine::WaitForSeconds{kRingStep};
    for (const RingCell& c : kRing2) CreateEarthBall(Column(x, y, c), y + c.dy, parent, kSunBall);
    co_await engine::WaitForSeconds{kRingStep};

    // 1 on odd rows, 0 on even ones. It shifts the columns in rows an odd distance away, as the
    // two offsets in RingCell do.
    const int p = engine::math::Mod(y, 2);
    const auto ball = [&](int cx, int cy) { CreateEarthBall(cx, cy, parent, kSunBall); };
    const auto both = [&](int cx, int dy) {
        ball(cx, y + dy);
        ball(cx, y - dy);
    };
    // Each step adds one ball at both ends of the seven rows from y - 3 to y + 3, so the burst
    // widens sideways but not in height. Balls beyond the walls are dropped by CreateEarthBall, so
    // the run needs no limits of its own.
    for (int i = kSunRunFrom; i <= kSunRunTo; ++i) {
        ball(x - i, y);
        both(x - i + p, 1);
        both(x - i + 1, 2);
        both(x - i + 1 + p, 3);
        ball(x + i, y);
        both(x + i - 1 + p, 1);
        both(x + i - 1, 2);
        both(x + i - 2 + p, 3);
        // The first step closes the third ring. On an even row its ends in the rows three away are
        // x - 2 and x + 1, and these two calls fill x - 1 and x between them.
        if (i == kSunRunFrom) {
            both(x - 1 + p, 3);
            both(x + p, 3);
        }
        // No wait after the last step, so the routine ends with its final balls.
        if (i < kSunRunTo) co_await engine::WaitForSeconds{kRingStep};
    }
}

// --- leaves, dragon, crystal ---

engine::GameObject* Effect::BreakLeafBubble(Vector3 position, int type) {
    const bool kept = type >= 0 && type <= 3;
    engine::GameObject* o = nullptr;
    // A kept burst is reused only while hidden. If it is still playing, a second one is made
    // rather than cutting the first short.
    if (kept)
        if (engine::GameObject* cached = LeafSlot(type); cached && !cached->activeSelf()) o = cached;
    // Types outside 0 to 3 borrow the first template and are destroyed afterwards. They are passed
    // on as kDiscard because a raw -1 would put the leaf in the sprite pool.
    const engine::Template& tmpl = LeafPrefabs[kept ? static_cast<std::size_t>(type) : 0];
    if (!o && tmpl) o = world().Instantiate(tmpl, Vector3::zero(), Vector3::zero());
    if (!o) return nullptr;
    // The caller's depth is dropped; leaf bursts share one depth.
    o->transform().setPosition({position.x, position.y, -3.0f});
    o->SetActive(true);
    StartRoutine(HiddenEffect(kept ? type : kDiscard, o, VINE_TIME));
    return o;
}

engine::GameObject* Effect::BurstDragon(Vector3 position) {
    engine::GameObject* o = DragonBurst ? world().Instantiate(DragonBurst, position, Vector3::zero()) : nullptr;
    // The object removes itself after its time, so a caller must not hold on to the returned
    // pointer. CreateCrystal works the same way.
    if (o) world().Destroy(o, kDragonBurstLife);
    return o;
}

engine::GameObject* Effect::CreateCrystal(Vector3 position) {
    engine::GameObject* o = Crystal ? world().Instantiate(Crystal, position, Vector3::zero()) : nullptr;
    if (o) world().Destroy(o, kCrystalLife);
    return o;
}

// --- birds ---

void Effect::CreateBird() {
    // A flock that is still there blocks a new one, so repeated calls do not pile up birds.
    if (BirdFly::instance) return;
    const engine::Template* kinds[] = {&Bird2, &bird3, &birds[0], &birds[1]};
    std::array<engine::GameObject*, 4> made{};
    for (std::size_t i = 0; i < made.size(); ++i) {
        // A kind without a template falls back to BirdPrefab; without that too, its place stays
        // null.
        const engine::Template& t = *kinds[i] ? *kinds[i] : BirdPrefab;
        made[i] = t ? world().Instantiate(t) : nullptr;
    }
    BirdFly* lead = nullptr;
    std::size_t leadIndex = 0;
    for (std::size_t i = 0; i < made.size() && !lead; ++i)
        if (made[i] && (lead = made[i]->GetComponent<BirdFly>())) leadIndex = i;
    // When no copy carries a BirdFly, the first one made is given it. With no copies at all there
    // is no flock, and a later call can try again.
    if (!lead) {
        const auto first = std::find_if(made.begin(), made.end(), [](engine::GameObject* o) { return o; });
        if (first == made.end()) return;
        leadIndex = static_cast<std::size_t>(first - made.begin());
        lead = &(*first)->AddComponent<BirdFly>();
    }
    std::size_t k = 0;
    // Leaving out the lead's index leaves exactly three entries for the three slots, null ones
    // included.
    for (std::size_t i = 0; i < made.size(); ++i)
        if (i != leadIndex) lead->otherBirds[k++] = made[i];
    // Marks the flock as waiting; DisableBird would then remove it without a delay.
    birdsFlyingSince_ = -1;
}

void Effect::EnableBird() {
    BirdFly* lead = BirdFly::instance;
    if (!lead) return;
    lead->FlyGo();
    engine::GameObject* flock[] = {&lead->gameObject(), lead->otherBirds[0], lead->otherBirds[1], lead->otherBirds[2]};
    for (engine::GameObject* bird : flock) {
        if (!bird) continue;
        MovingQueue* mover = bird->GetComponent<MovingQueue>();
        if (!mover) mover = &bird->AddComponent<MovingQueue>();
        // The target is relative to each bird's own position, so the flock keeps its formation.
        mover->moveTo(bird->transform().position() + kBirdFlight, BIRD_FLY_TIME, kBirdArc);
    }
    birdsFlyingSince_ = world().time().time;
}

void Effect::DisableBird() {
    BirdFly* lead = BirdFly::instance;
    if (!lead) return;
    // Birds in flight are removed when the flight is over, not at the call. With a start at 10
    // that is 10 + BIRD_FLY_TIME, however early the request comes.
    const double at = birdsFlyingSince_ >= 0 ? birdsFlyingSince_ + BIRD_FLY_TIME : world().time().time;
    StartRoutine(RemoveBirds(lead, at));
}

engine::Routine Effect::RemoveBirds(BirdFly* lead, double at) {
    // Worked out when the routine runs; zero or less means the flight is already over and the
    // birds go without a wait.
    const double left = at - world().time().time;
    if (left > 0) co_await engine::WaitForSeconds{left};
    // Another flock may have taken the lead's place meanwhile; this one is gone then.
    if (BirdFly::instance == lead) lead->disableGo();
}
