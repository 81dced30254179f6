#pragma once
#include <cstdint>

namespace engine {

// Decides, step by step, whether a window works its frame out. Every step is
// played; its picture is worked out only when something could have changed
// on screen:
// - while the player acts or something moves that is not ambient, each step;
// - once that stops for a moment, or when the last frame worked out changed
//   no pixel, only when the world's change count or its texts moved, or
//   every kStepsAtRest steps for what neither counts (a field set directly,
//   a slow look);
// - out of focus, the background rate decides instead.
// A long pause puts the window at rest: it then wakes a few steps at a time.
class FrameGate {
public:
    // With nothing but ambient looks changing for this long, the scene is at
    // rest: the loop wakes kStepsAtRest steps at a time (15 times a second).
    static constexpr double kRestAfter = 1.0;
    static constexpr int kStepsAtRest = 4;
    // Sooner than that, a frame is worked out only when something counted moved.
    static constexpr double kQuietAfter = 0.1;

    // Counts of what the world shows, compared from frame to frame.
    struct Changes {
        std::uint64_t world = 0;  // World::visibleChanges
        std::uint64_t texts = 0;  // what its texts say and how they look
        bool operator==(const Changes&) const = default;
    };

    // A step has been played.
    void Stepped() { ++stepsSinceBuild_; }
    // After the last step of a display frame, at `now`: true when its frame
    // is to be worked out.
    bool WantFrame(double now, bool focused, const Changes& changes) const;
    // A frame was worked out (by WantFrame's answer or forced).
    void Built(const Changes& changes);
    // The frame worked out last was shown: whether that changed pixels, and
    // whether only ambient looks changed them.
    void Shown(double now, bool changedPixels, bool onlyAmbient);
    // Input from the player (or the window): the next steps are worked out.
    void Busy(double now) { lastBusy_ = now; }
    bool Resting(double now, bool focused) const { return focused && now - lastBusy_ > kRestAfter; }

private:
    double lastBusy_ = 0;   // the last input or change that was not ambient
    Changes built_{};       // the counts the last frame was worked out at
    int stepsSinceBuild_ = 0;
    bool settled_ = false;  // the last frame worked out changed no pixel
};

}  // namespace engine
