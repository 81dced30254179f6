#pragma once
#include <functional>

#include "engine/Time.h"

namespace engine {

class Backend;
class World;

// Runs a world on a backend. Every step is one fixed step of game time; the
// loop only decides when steps happen:
//   headless  - back to back, as fast as the machine goes, for a number of
//               steps or until a condition holds;
//   windowed  - paced by the backend's real clock through a FixedStepClock,
//               so the game runs 60 steps per second whatever the display does;
//               between display frames the backend idles until the next step
//               is due (a window shows a frame only when it changed).
// While the backend reports that the window lost the focus, the windowed loop
// runs no steps at all, the world's time scale is held at 0 and held input is
// dropped; when the focus comes back the time scale the game last asked for
// is restored. World::focusChanged tells the game both moments.
class GameLoop {
public:
    GameLoop(World& world, Backend& backend);

    // Headless: runs up to `steps` steps, each presented; stops early when the
    // backend or the game asks to quit. Answers how many steps ran.
    int RunSteps(int steps);
    // Headless: steps until done() holds after a step, at most maxSteps.
    // Answers whether done() held.
    bool RunUntil(const std::function<bool()>& done, int maxSteps);

    // Windowed: display frames until the backend or the game asks to quit.
    void RunWindowed();
    // One display frame of the windowed loop, for hosts that own the main
    // loop. Answers how many steps it ran.
    int DisplayFrame();

    bool quitting() const;
    const FixedStepClock& clock() const { return clock_; }

private:
    void StepOnce(bool readEvents = true);
    void FollowFocus();

    World& world_;
    Backend& backend_;
    FixedStepClock clock_;
    bool clockStarted_ = false;
    double lastNow_ = 0;
    bool unfocused_ = false;
    float heldTimeScale_ = 1;  // what the game wants once the focus is back
};

}  // namespace engine
