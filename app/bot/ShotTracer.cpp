/*
 * Predicts where a shot would land by flying it step by step with the board's and the bubble's own
 * rules. Trace first walks the aim line and stops there if it meets a bumper; otherwise it repeats
 * flight step, wall bounce and hit test until the shot passes the top row or is about to meet a
 * bubble. Snap then turns the stopping point into a board cell.
 */
#include "app/bot/ShotTracer.h"

#include <cmath>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "engine/Transform.h"
#include "play/ArrowController.h"
#include "play/GameplayController.h"

namespace {
// Far more steps than any shot flies across the screen.
constexpr int kMaxSteps = 400;
}  // namespace

ShotTracer::Guide ShotTracer::AimLine(float theta, engine::Vector3 from) const {
    Guide g;
    const double rad = static_cast<double>(theta) * 3.14159265358979323846 / 180.0;
    const float cx = static_cast<float>(std::cos(rad)), sy = static_cast<float>(std::sin(rad));
    const int dots = controller_._shootArrow ? controller_._shootArrow->lengthNormal : 40;
    for (int slot = ArrowController::kFirstDotSlot; slot < dots; ++slot) {
        const float d = ArrowController::DotDistance(slot);
        const engine::Vector3 p{from.x + d * cx, from.y + d * sy, from.z};
        // Set before the look, so the reported point includes the dot that met something.
        g.at = p;
        int side = 0;
        switch (ArrowController::Look(&board_, p, side)) {
            case ArrowController::Sight::Open: continue;
            case ArrowController::Sight::Wall: g.end = Guide::End::Wall; return g;
            case ArrowController::Sight::Bubble: g.end = Guide::End::Bubble; return g;
            case ArrowController::Sight::AngledBumper:
            case ArrowController::Sight::FlatBumper: g.end = Guide::End::Bumper; return g;
        }
    }
    // Reached whenever no dot met anything, which includes a line that simply ran out of dots.
    g.end = Guide::End::Top;
    return g;
}

ShotTracer::Landing ShotTracer::Snap(engine::Vector3 world, engine::Vector2 velocity) const {
    Landing out;
    // The shot joins the board as a child of its transform, keeping where it is.
    const engine::Vector3 local = board_.tmpTransform ? board_.tmpTransform->InverseTransformPoint(world) : world;
    const BubbleBoard::Landing l = board_.LandingCell(local, velocity);
    // The coordinates are copied even when no cell was found, so kind has to be checked before
    // they are used.
    out.kind = l.found ? Landing::Kind::Cell : Landing::Kind::Nowhere;
    out.x = l.x;
    out.y = l.y;
    return out;
}

ShotTracer::Landing ShotTracer::Trace(float theta, engine::Vector3 from) const {
    Landing out;
    if (AimLine(theta, from).end == Guide::End::Bumper) {
        out.kind = Landing::Kind::Bumper;
        return out;
    }
    const engine::Vector3 v3 = controller_.GetVelocity(theta);
    engine::Vector2 v{v3.x, v3.y};
    engine::Vector3 p = from;
    int bounces = 0;
    for (int i = 0; i < kMaxSteps; ++i) {
        p = Bubble::FlightStep(p, v);
        if (Bubble::BounceOffWall(p, v, controller_.onBubbleMove(p, nullptr))) ++bounces;
        if (board_.BelowBoard(p)) continue;
        if (board_.AboveTopRow(p)) {
            out = Snap(p, v);
            out.wallBounces = bounces;
            return out;
        }
        // The hit test looks one step ahead, while the snap uses p, the place reached before
        // contact.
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
    // The step limit is used up: the untouched result says Nowhere, with no bounces counted.
    return out;
}
