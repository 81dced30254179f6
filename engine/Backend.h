#pragma once

namespace engine {

class World;

// What the game loop needs from a platform: input in, finished frames out,
// a clock and whether the player is looking. The headless backend serves
// tests, the simulator and the bot; the window backend serves the desktop.
// Game code never knows which one runs.
class Backend {
public:
    virtual ~Backend() = default;

    // Called before each step (and once per display frame that runs no
    // step): queues on world.input() what arrived since the last call, and
    // updates the focus flag and the quit request.
    virtual void PollEvents(World& world) = 0;
    // Called after a step has drawn (World::onRender); in a window, once per
    // display frame after its last step. A window shows the frame here.
    virtual void Present(World& world) = 0;
    // True once the player or the host asked to close.
    virtual bool ShouldQuit() const = 0;
    // Seconds of a clock that never goes back; only differences matter.
    virtual double Now() const = 0;
    // Called by the windowed loop before each step with whether it is the
    // last step of its display frame (the one whose picture is shown).
    virtual void WillStep(bool /*lastOfFrame*/) {}
    // Called by the windowed loop after Present with the time until the
    // next step is due: a window sleeps there, waking early for its events.
    // Headless backends do not wait.
    virtual void Idle(double /*seconds*/) {}

    // False while the game does not have the player's attention (another
    // window in front, the phone's home screen). The loop freezes game time then.
    bool hasFocus() const { return hasFocus_; }

protected:
    void setFocus(bool focus) { hasFocus_ = focus; }

private:
    bool hasFocus_ = true;
};

}  // namespace engine
