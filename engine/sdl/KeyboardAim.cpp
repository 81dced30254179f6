/*
 * Turns key presses into the events of one simulated finger. Key handlers change the angle and
 * append to a queue, and Poll later sends the front entry, at most one per world frame. An entry
 * stores which place it means rather than coordinates, so its position is worked out from the
 * angle and targets at the moment it is sent. The handlers decide by the finger's state after the
 * whole queue, which can be ahead of what has been sent.
 */
#include "engine/sdl/KeyboardAim.h"

#include <cmath>

#include "engine/PointerTargets.h"

namespace engine {
namespace {
// Below the shot's start: off the play area and clear of the swap area.
constexpr float kAwayBelowOrigin = 24;
}  // namespace

Vector2 KeyboardAim::AimPoint(const PointerTargets& targets, float angleDegrees) {
    const float r = angleDegrees * math::Deg2Rad;
    return targets.AimOrigin() + Vector2{std::cos(r), std::sin(r)} * targets.AimRadius();
}

// At a limit the clamped angle doesn't change and nothing is queued: from 171.5 a step of 1 stops
// at 172, and the next one returns early.
void KeyboardAim::Turn(float degrees) {
    const float before = angle_;
    angle_ = math::Clamp(angle_ + degrees, minAngle, maxAngle);
    if (angle_ == before || !down_) return;
    // An aim event reads the angle when it goes out, so one that is still
    // queued (a touch or a move) already carries this turn.
    if (!queue_.empty() && queue_.back().at == At::Aim && queue_.back().kind != InputEvent::Kind::TouchEnded) return;
    Push(InputEvent::Kind::TouchMoved, At::Aim);
}

void KeyboardAim::Push(InputEvent::Kind kind, At at, int lantern) { queue_.push_back({kind, at, lantern}); }

void KeyboardAim::Lift() {
    if (!down_) return;
    Push(InputEvent::Kind::TouchEnded, At::Away);
    down_ = false;
}

// A finger still aiming is lifted first, since both gestures share one finger id; the tap then
// takes three sending frames instead of two.
void KeyboardAim::Tap(At at, int lantern) {
    Lift();
    Push(InputEvent::Kind::TouchBegan, at, lantern);
    Push(InputEvent::Kind::TouchEnded, at, lantern);
}

void KeyboardAim::KeyDown(Key key, double now, const PointerTargets* targets) {
    switch (key) {
        case Key::Left:
        case Key::Right: {
            (key == Key::Left ? leftHeld_ : rightHeld_) = true;
            heldSince_ = now;
            fastCarry_ = 0;
            // Queued before the turn, so Turn finds this touch waiting and adds no move: from 90,
            // Left sends a single touch at 91.
            if (!down_ && targets) {
                Push(InputEvent::Kind::TouchBegan, At::Aim);
                down_ = true;
            }
            // Counter-clockwise is to the left.
            Turn(key == Key::Left ? stepDegrees : -stepDegrees);
            break;
        }
        case Key::Space:
        case Key::Return:
            if (!targets) break;
            if (down_) {
                Push(InputEvent::Kind::TouchEnded, At::Aim);
                down_ = false;
            } else {
                Push(InputEvent::Kind::TouchBegan, At::Aim);
                Push(InputEvent::Kind::TouchEnded, At::Aim);
            }
            break;
        case Key::Tab:
            if (targets) Tap(At::Swap);
            break;
        case Key::Num1:
        case Key::Num2:
        case Key::Num3:
        case Key::Num4: {
            const int index = static_cast<int>(key) - static_cast<int>(Key::Num1);
            // Checked now so that a missing lantern doesn't lift the aiming finger; Poll asks
            // again, as the point may be gone by then.
            if (targets && targets->LanternPoint(index)) Tap(At::Lantern, index);
            break;
        }
        default: break;
    }
}

void KeyboardAim::KeyUp(Key key) {
    if (key == Key::Left) leftHeld_ = false;
    if (key == Key::Right) rightHeld_ = false;
}

void KeyboardAim::PointerPressed() { Lift(); }

void KeyboardAim::Poll(double now, std::uint64_t frame, const PointerTargets* targets, std::vector<InputEvent>& out) {
    const double dt = now - lastPoll_;
    lastPoll_ = now;
    const int dir = (leftHeld_ ? 1 : 0) - (rightHeld_ ? 1 : 0);
    if (dir != 0 && now - heldSince_ >= repeatDelay && dt > 0) {
        // Only whole steps are turned and the rest is carried: polled every 1/60 s, 50 degrees a
        // second adds 0.83, so the first poll turns nothing and the second turns 1, keeping 0.67.
        fastCarry_ += dt * fastDegreesPerSecond;
        const double whole = std::floor(fastCarry_ / stepDegrees);
        if (whole >= 1) {
            fastCarry_ -= whole * stepDegrees;
            Turn(static_cast<float>(dir * whole * stepDegrees));
        }
    }
    if (queue_.empty() || frame <= lastFrame_) return;
    const Pending p = queue_.front();
    queue_.pop_front();
    if (!targets) return;  // the scene went away: its points mean nothing now
    lastFrame_ = frame;
    InputEvent e;
    e.kind = p.kind;
    e.finger = kFinger;
    switch (p.at) {
        case At::Aim: e.position = AimPoint(*targets, angle_); break;
        case At::Swap: e.position = targets->SwapPoint(); break;
        case At::Lantern: e.position = targets->LanternPoint(p.lantern).value_or(targets->AimOrigin()); break;
        case At::Away: e.position = targets->AimOrigin() - Vector2{0, kAwayBelowOrigin}; break;
    }
    out.push_back(e);
}

// Queues no closing touch; the angle stays, so aiming resumes from it.
void KeyboardAim::Reset() {
    queue_.clear();
    down_ = leftHeld_ = rightHeld_ = false;
    fastCarry_ = 0;
}

}  // namespace engine
