#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/Input.h"
#include "engine/Vector.h"

namespace engine {

class PointerTargets;

// Keyboard play on the desktop, made of the touches the game already reads:
//   Left / Right  turn the aim by 1 degree (held: faster after a delay); the
//                 first turn puts the keyboard's finger down on the play
//                 area, so the aim line shows while the player turns;
//   Space, Enter  shoot: the finger lifts at the aim point (or, when it was
//                 not down, touches there and lifts on the next step);
//   Tab           a tap on the swap area;   1-4  a tap on that lantern.
// The keyboard has its own finger id, and its finger makes at most one
// change per step, so a touch that begins is seen for a whole step before it
// ends. Points come from the scene's PointerTargets; without them keys only
// move the angle. Nothing here reads a clock: callers pass real seconds.
class KeyboardAim {
public:
    static constexpr int kFinger = 9;

    float minAngle = 8;
    float maxAngle = 172;
    float stepDegrees = 1;
    double repeatDelay = 0.35;        // seconds an arrow is held before it speeds up
    double fastDegreesPerSecond = 50;  // after that

    // Key changes, without the platform's auto-repeat.
    void KeyDown(Key key, double now, const PointerTargets* targets);
    void KeyUp(Key key);
    // A real pointer went down: the keyboard's finger lifts where it shoots nothing.
    void PointerPressed();
    // Before each step that makes world frame `frame`: turns the aim for held
    // arrows and appends at most one event of the keyboard's finger.
    void Poll(double now, std::uint64_t frame, const PointerTargets* targets, std::vector<InputEvent>& out);
    // Forgets held keys and the finger (the window lost the focus, which
    // drops held input on the game's side too).
    void Reset();

    float angle() const { return angle_; }
    bool fingerDown() const { return down_; }
    // The aim point of the current angle.
    static Vector2 AimPoint(const PointerTargets& targets, float angleDegrees);

private:
    enum class At : std::uint8_t { Aim, Swap, Lantern, Away };
    struct Pending {
        InputEvent::Kind kind;
        At at;
        int lantern = 0;
    };
    void Turn(float degrees);
    void Push(InputEvent::Kind kind, At at, int lantern = 0);
    void Lift();  // lifts the finger off the play area, shooting nothing
    void Tap(At at, int lantern = 0);

    float angle_ = 90;
    bool down_ = false;  // as the game will see it once the queue has played
    bool leftHeld_ = false, rightHeld_ = false;
    double heldSince_ = 0;
    double lastPoll_ = 0;
    double fastCarry_ = 0;  // degrees owed to a fast turn
    std::uint64_t lastFrame_ = 0;
    std::deque<Pending> queue_;
};

}  // namespace engine
