/*
 * Draws the dotted aim line and the segment that follows a wall or a bumper. CreateDots fills two
 * lists, the dots along the line and those of the extender. UpdateArrow then works from the line's
 * current position and rotation, so the line must be turned before the call. It walks the dots
 * outward, and CheckDirection tests each until one meets something, leaving the outcome in
 * stopped, needExtend and bounceY; from these the extender is placed or hidden. Colour is handled
 * separately by UpdateDotColor.
 */
#include "play/ArrowController.h"

#include <cstddef>

#include "board/Bubble.h"
#include "board/BubbleCatalogue.h"
#include "board/GlobalData.h"
#include "board/IBubbleBoard.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "play/GameplayController.h"

namespace {
constexpr float kDotPitch = 0.2f;

// These ids take the angled rule in DeflectedAngle; any other bouncing id counts as a flat bumper.
bool IsAngledBumper(int id) {
    switch (id) {
        case 29: case 30: case 33: case 34: case 42: case 43: return true;
        default: return false;
    }
}

void Show(engine::SpriteRenderer* dot, bool visible) {
    if (dot) dot->setEnabled(visible);
}

// Adds a renderer where the dot has none, so the dot lists get no null from here.
engine::SpriteRenderer* DotRenderer(engine::GameObject& dot) {
    if (auto* r = dot.GetComponentInChildren<engine::SpriteRenderer>(true)) return r;
    return &dot.AddComponent<engine::SpriteRenderer>();
}

// Direct or deeper child of root with the given name.
engine::GameObject* FindInTree(engine::Transform& root, const std::string& name) {
    for (engine::Transform* c : root.children()) {
        if (c->gameObject().name() == name) return &c->gameObject();
        if (engine::GameObject* deeper = FindInTree(*c, name)) return deeper;
    }
    return nullptr;
}
}  // namespace

void ArrowController::Awake() { RebindToOwnTree(); }

void ArrowController::Start() {
    if (startPoint) transform().setPosition(startPoint->position());
}

// A copied line can still refer to the original's container and extender. A reference outside this
// object's tree is swapped for the first object of the same name inside it, or null if there is
// none. If both references are already inside, the dot lists stay as they are.
void ArrowController::RebindToOwnTree() {
    engine::Transform& self = transform();
    auto ownOrNamesake = [&](engine::GameObject* ref) -> engine::GameObject* {
        if (!ref || ref->transform().IsChildOf(&self)) return ref;
        return FindInTree(self, ref->name());
    };
    engine::GameObject* parts = ownOrNamesake(partsContainer);
    engine::GameObject* ext = ownOrNamesake(extender);
    const bool copied = parts != partsContainer || ext != extender;
    partsContainer = parts;
    extender = ext;
    if (!copied) return;
    // The dot lists still name the original's dots: take this copy's own.
    ArrowParts.clear();
    extenderParts.clear();
    // The extender is skipped because it can sit among the dots as a child of the container. Child
    // order becomes the list order, which UpdateArrow reads as the order along the line.
    if (partsContainer)
        for (engine::Transform* c : partsContainer->transform().children())
            if (&c->gameObject() != extender) ArrowParts.push_back(DotRenderer(c->gameObject()));
    if (extender)
        for (engine::Transform* c : extender->transform().children())
            extenderParts.push_back(DotRenderer(c->gameObject()));
}

void ArrowController::ClearDots() {
    for (auto* list : {&ArrowParts, &extenderParts})
        for (engine::SpriteRenderer* dot : *list)
            if (dot) world().Destroy(&dot->gameObject());
    ArrowParts.clear();
    extenderParts.clear();
}

void ArrowController::CreateDots() {
    // A second call rebuilds the dots instead of stacking a second set.
    ClearDots();
    // From LimitLevel on, the extender's 20 dots reach 0.2 * 19 = 3.8 units; below it there are 2,
    // of which UpdateExtenderDots shows just the first.
    lengthExtend = GlobalData::GetCurrentLevel() >= LimitLevel ? 20 : 2;
    auto make = [&](engine::GameObject* parent, engine::Vector3 local) -> engine::SpriteRenderer* {
        // Without a dot template a bare dot still keeps the line working.
        engine::GameObject* dot = DotObject ? world().Instantiate(DotObject, &parent->transform())
                                            : &world().CreateObject("AimDot", &parent->transform());
        dot->transform().setLocalPosition(local);
        return DotRenderer(*dot);
    };
    if (partsContainer)
        for (int i = kFirstDotSlot; i < lengthNormal; ++i)
            ArrowParts.push_back(make(partsContainer, {DotDistance(i), 0, 0}));
    if (extender)
        for (int i = 0; i < lengthExtend; ++i)
            extenderParts.push_back(make(extender, {kDotPitch * static_cast<float>(i), 0, 0}));
}

IBubbleBoard* ArrowController::Board() const { return gameplayController ? gameplayController->GetBoard() : nullptr; }

engine::Vector3 ArrowController::LaunchPoint() const {
    if (gameplayController && gameplayController->LoadedPosition) return gameplayController->LoadedPosition->position();
    return transform().position();
}

// Bubbles are checked before walls, so a bubble touching the wall zone wins. That zone begins half
// a BUBBLE_RADIUS inside each side wall and no longer counts above TopWall. wallSide is written
// only when the result is Wall: -1 left, 1 right.
ArrowController::Sight ArrowController::Look(IBubbleBoard* board, engine::Vector3 pos, int& wallSide) {
    const float half = Bubble::BUBBLE_RADIUS * 0.5f;
    Bubble* b = board ? board->MeetAnyBubble(pos, false, nullptr) : nullptr;
    if (!b) {
        if (pos.y > IGameplayController::TopWall) return Sight::Open;
        if (pos.x < IGameplayController::LeftWall + half) wallSide = -1;
        else if (pos.x > IGameplayController::RightWall - half) wallSide = 1;
        else return Sight::Open;
        return Sight::Wall;
    }
    if (!BubbleCatalogue::IsABounce(b->ID)) return Sight::Bubble;
    return IsAngledBumper(b->ID) ? Sight::AngledBumper : Sight::FlatBumper;
}

// Slot 0 lies one pitch out from the origin, so slot 2 is at 0.6.
float ArrowController::DotDistance(int slot) { return kDotPitch * static_cast<float>(slot) + kDotPitch; }

ArrowController::CheckPos ArrowController::CheckDirection(engine::Vector3 pos, float angle) {
    CheckPos result;
    int side = 0;
    const Sight sight = Look(Board(), pos, side);
    if (sight == Sight::Open) return result;
    result.check = false;
    stopped = true;
    if (sight == Sight::Wall) {
        needExtend = side;
        bounceY = pos.y;
        return result;
    }
    if (sight == Sight::Bubble) return result;
    // 2 stands for a bumper, and the position filled in below is how UpdateArrow learns of the
    // hit. UpdateArrow passes 0 as the angle and later asks only whether it is nonzero, so 90 is a
    // mark for an angled bumper, not an amount to turn.
    needExtend = 2;
    result.angle = sight == Sight::AngledBumper ? 90.0f : angle;
    result.position = pos;
    return result;
}

// A flat bumper flips the direction vertically: 60 becomes -60. An angled one turns 60 into 240 -
// 60 = 180 and 120 into 120 - 120 = 0, so these two leave level, in opposite directions.
float ArrowController::DeflectedAngle(float theta, bool angledBumper) {
    if (!angledBumper) return -theta;
    return theta <= 90.0f ? 240.0f - theta : 120.0f - theta;
}

void ArrowController::UpdateArrow(bool powerUp) {
    // CheckDirection sets these but does not reset them, so the last result must be cleared before
    // the walk.
    stopped = false;
    needExtend = 0;
    bounceY = 0;
    engine::Vector3 hit{};
    float hitAngle = 0;

    for (std::size_t k = 0; k < ArrowParts.size(); ++k) {
        engine::SpriteRenderer* dot = ArrowParts[k];
        if (!dot) continue;
        if (stopped) {
            Show(dot, false);
        } else {
            // Dots that end up hidden for spacing are tested too, so obstacles are looked for
            // every 0.2 rather than every 0.4.
            const CheckPos r = CheckDirection(dot->transform().position(), 0);
            Show(dot, r.check);
            if (!(r.position == engine::Vector3::zero())) {
                Show(dot, false);
                if (k >= 1) Show(ArrowParts[k - 1], false);
                // The deflection starts two dots back; for the first dots
                // that is the empty slot where dot k - 2 would sit.
                hit = k >= 2 && ArrowParts[k - 2] ? ArrowParts[k - 2]->transform().position()
                                                  : dot->transform().parent()->TransformPoint(
                                                        {DotDistance(static_cast<int>(k)), 0, 0});
                hitAngle = r.angle;
            }
        }
        // Every other dot only: the line reads as dots 0.4 apart.
        if (k % 2 == 0) Show(dot, false);
    }

    if (needExtend == 0) {
        if (extender) extender->SetActive(false);
    } else {
        const float half = Bubble::BUBBLE_RADIUS * 0.5f;
        engine::Vector3 from{};
        float direction = 0;
        if (needExtend == -1 || needExtend == 1) {
            // Mirror image off the wall the line ran into.
            from = {needExtend == -1 ? IGameplayController::LeftWall + half : IGameplayController::RightWall - half,
                    bounceY};
            // A line at 60 degrees goes on at 180 - 60 = 120, from the height of the dot that met
            // the wall.
            direction = 180.0f - transform().eulerAngles().z;
        } else {
            from = hit;
            // Taken from the launch point to the hit, not from the line's own rotation.
            const float theta = engine::Vector2(hit - LaunchPoint()).AngleDegrees();
            direction = DeflectedAngle(theta, hitAngle != 0);
            punchPosition = hit;
            anglee = direction;
        }
        if (extender) {
            engine::Transform& ext = extender->transform();
            // The extender must be placed and turned before UpdateExtenderDots, which tests its
            // dots at their world positions. Its own z is kept.
            ext.setPosition({from.x, from.y, ext.position().z});
            ext.setEulerAngles({0, 0, direction});
            extender->SetActive(true);
            UpdateExtenderDots(powerUp);
        }
    }
    // Clears the hit point of an earlier bumper once the line no longer ends on one.
    if (needExtend != 2) punchPosition = engine::Vector3::zero();
}

// The first dot that meets a non-bouncing bubble hides itself and the rest; a dot beyond a side
// wall hides only itself.
void ArrowController::UpdateExtenderDots(bool powerUp) {
    const float half = Bubble::BUBBLE_RADIUS * 0.5f;
    IBubbleBoard* board = Board();
    bool blocked = false;
    for (std::size_t j = 0; j < extenderParts.size(); ++j) {
        engine::SpriteRenderer* dot = extenderParts[j];
        if (!dot) continue;
        if (j == 0) {
            Show(dot, true);
        } else if (blocked) {
            Show(dot, false);
        } else {
            const engine::Vector3 p = dot->transform().position();
            Bubble* b = board ? board->MeetAnyBubble(p, false, nullptr) : nullptr;
            // The reflected segment runs on through bumpers and stops at
            // anything else.
            blocked = b && !BubbleCatalogue::IsABounce(b->ID);
            Show(dot, !blocked && p.x >= IGameplayController::LeftWall + half &&
                          p.x <= IGameplayController::RightWall - half);
        }
        // Without the power-up only dots 0, 2 and 4 can show; with it the even dots run on to the
        // end, up to 18 of 20.
        if ((j > 4 && !powerUp) || j % 2 == 1) Show(dot, false);
    }
}

// Purple and pink are matched first, so an effect does not change their index. Id 2 gives 2 with
// effect 0 but 4 with effect 1, the index shared by everything else.
int ArrowController::DotColorIndex(int id, int effectID) {
    if (id == BubbleCatalogue::PURPLE) return 6;
    if (id == BubbleCatalogue::PINK) return 5;
    if (id >= 0 && id <= 3 && effectID <= 0) return id;
    return 4;
}

// currentID holds the palette index. For an id that is its own index, a repeat call with effect 0
// returns early; a nonzero effect repaints on each call.
void ArrowController::UpdateDotColor(int id, int effectID) {
    if (effectID == 0 && id == currentID) return;
    const int index = DotColorIndex(id, effectID);
    currentID = index;
    const std::string& sprite = colorPack[static_cast<std::size_t>(index)];
    for (auto* list : {&ArrowParts, &extenderParts})
        for (engine::SpriteRenderer* dot : *list)
            if (dot) dot->sprite = sprite;
}

// The reflected segment goes with the container when it is its child, as in the AimLine template.
void ArrowController::SetHighlightVisible(bool visible) {
    if (partsContainer) partsContainer->SetActive(visible);
}
