#include "app/bot/ShotTracer.h"

#include <algorithm>
#include <cmath>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleCatalogue.h"
#include "board/IGameplayController.h"
#include "board/MapData.h"
#include "engine/Transform.h"
#include "play/GameplayController.h"

namespace {
// A flight step is this many times the launch velocity (the bubble's flight routine).
constexpr float kFlightStep = 1.2f;
// The board backs a shot out of a taken cell in tenths of a step.
constexpr float kPushBackFraction = 10.0f;
constexpr int kMaxPushBack = 1000;
// Far more steps than any shot flies across the screen.
constexpr int kMaxSteps = 400;
// The aim line's dots: 0.2 apart, from the third slot to the fortieth.
constexpr float kDotPitch = 0.2f;
constexpr int kFirstDot = 2;
constexpr int kDots = 40;

int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

bool ShotTracer::AimLineMeetsBumper(float theta, engine::Vector3 from) const {
    const float rad = theta * 3.14159265f / 180.0f;
    const float cx = std::cos(rad), sy = std::sin(rad);
    const float half = Bubble::BUBBLE_RADIUS * 0.5f;
    for (int i = kFirstDot; i < kDots; ++i) {
        const float d = kDotPitch * static_cast<float>(i) + kDotPitch;
        const engine::Vector3 p{from.x + d * cx, from.y + d * sy, from.z};
        if (p.y > IGameplayController::TopWall) return false;
        if (Bubble* b = board_.MeetAnyBubble(p, false, nullptr)) return BubbleCatalogue::IsABounce(b->ID);
        if (p.x < IGameplayController::LeftWall + half || p.x > IGameplayController::RightWall - half) return false;
    }
    return false;
}

ShotTracer::Landing ShotTracer::Snap(engine::Vector3 world, engine::Vector2 velocity) const {
    Landing out;
    out.kind = Landing::Kind::Cell;
    const float r = Bubble::BUBBLE_RADIUS;
    const int top = board_.mapData ? board_.mapData->mapSizeY : 0;
    const engine::Transform* boardT = board_.tmpTransform;
    const auto cellUnder = [&](engine::Vector3 w, int& x, int& y) {
        const engine::Vector3 local = boardT ? boardT->InverseTransformPoint(w) : w;
        y = top + RoundHalfEven(local.y / (r + board_.reduceY));
        const float shift = board_.CheckLeftDisplacement(y) ? 0.0f : r * 0.5f;
        x = RoundHalfEven((local.x - shift) / r);
    };
    const auto taken = [&](int x, int y) {
        const int row = top - y;
        return row >= 0 && row < board_.lengthY && board_.BubbleAt(x, y) != nullptr;
    };
    int x = 0, y = 0;
    cellUnder(world, x, y);
    y = std::min(y, top);
    x = std::clamp(x, 0, BubbleBoard::kColumns - 1);
    const float left = IGameplayController::LeftWall + r * 0.5f;
    const float right = IGameplayController::RightWall - r * 0.5f;
    engine::Vector2 step{velocity.x / kPushBackFraction, velocity.y / kPushBackFraction};
    for (int n = 0; taken(x, y); ++n) {
        if (n > kMaxPushBack) {
            out.kind = Landing::Kind::Nowhere;
            return out;
        }
        world.x -= step.x;
        world.y -= step.y;
        if (world.x <= left) {
            world.x = left;
            step.x = -step.x;
        } else if (world.x >= right) {
            world.x = right;
            step.x = -step.x;
        }
        cellUnder(world, x, y);
        x = std::clamp(x, 0, BubbleBoard::kColumns - 1);
        y = std::min(y, top);
    }
    out.x = x;
    out.y = y;
    return out;
}

ShotTracer::Landing ShotTracer::Trace(float theta, engine::Vector3 from) const {
    Landing out;
    if (AimLineMeetsBumper(theta, from)) {
        out.kind = Landing::Kind::Bumper;
        return out;
    }
    const engine::Vector3 v3 = controller_.GetVelocity(theta);
    engine::Vector2 v{v3.x, v3.y};
    engine::Vector3 p = from;
    const float r = Bubble::BUBBLE_RADIUS;
    const float half = r * 0.5f;
    const float boardTop = board_.tmpTransform ? board_.tmpTransform->position().y : 0.0f;
    int bounces = 0;
    for (int i = 0; i < kMaxSteps; ++i) {
        p.x += kFlightStep * v.x;
        p.y += kFlightStep * v.y;
        const int wall = controller_.onBubbleMove(p, nullptr);
        if (wall == 1 || wall == 2) {
            v.x = -v.x;
            p.x = wall == 1 ? IGameplayController::LeftWall + half : IGameplayController::RightWall - half;
            ++bounces;
        }
        if (p.y < board_.lowestBubblePos - r) continue;
        if (p.y > boardTop) {
            out = Snap(p, v);
            out.wallBounces = bounces;
            return out;
        }
        const engine::Vector3 ahead{p.x + v.x, p.y + v.y, p.z};
        if (Bubble* met = board_.MeetAnyBubble(ahead, true, nullptr)) {
            if (met->IsABounce()) {
                out.kind = Landing::Kind::Bumper;
                return out;
            }
            out = Snap(p, v);
            out.wallBounces = bounces;
            return out;
        }
    }
    return out;
}
