#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/FrameGate.h"
#include "engine/sdl/RenderStyle.h"
#include "engine/sdl/WindowMode.h"

namespace engine {

class KeyboardAim;
class SdlRenderer;

// The desktop window: a resizable window that keeps the game's portrait
// screen whole (bars where the aspect differs), sharp on HiDPI displays
// (drawn at the drawable size), presented with vsync. It turns the window's
// events into the game's input through the letterbox: the mouse's left
// button, fingers, the keys the game knows (Escape is the back key) and
// keyboard play (KeyboardAim, with the scene's PointerTargets). Losing the
// window's focus freezes the game until the player is back: the first click
// or key after the focus returns only resumes it (PointerGate), and button
// events in the first moments after the focus returns are dropped, as is any
// release whose press the game never saw. F11 and Alt+Enter switch between
// the window and desktop fullscreen; the window keeps a minimum size
// (WindowMode). Closing the window quits.
//
// Attach() makes the world work out its frame at World::onRender; Present
// shows it only if it differs from what the window shows, and plays the
// sounds of the frame; between frames the window sleeps until the next step
// is due or an event comes. When nothing but ambient looks has changed for a
// second and no input came, the scene is at rest and the window wakes for a
// few steps at a time instead (15 times a second) until something happens. With SDL's software renderer only the changed
// rectangles are drawn and sent to the display. Without a GPU (Xvfb, a VM)
// the software renderer is the default; a GPU keeps SDL's accelerated one.
// F12 saves what the window shows (for bug reports).
class SdlBackend : public Backend {
public:
    struct Options {
        std::string title = "Bubble Lanterns";
        std::filesystem::path artDir;
        std::filesystem::path soundsDir;  // empty: silent
        std::string iconSprite;           // art shown as the window's icon
        RenderStyle style;
        bool vsync = true;
        // "software", "opengl", "opengles2"; "auto" (or empty) picks the
        // cheapest the display offers.
        std::string renderer = "auto";
        // Height of the window in screen points; 0 fits it to the display.
        int windowHeight = 0;
        // A remembered window (size and mode) to open as; a width of 0
        // leaves the size to windowHeight.
        WindowState window;
        // Seconds after the focus returns in which button presses are dropped.
        double focusGrace = 0.25;
        // F12 saves the window's picture here as screenshot-N.png; empty: off.
        std::filesystem::path snapshotDir;
    };

    // Opens the window; throws std::runtime_error when there is no display.
    explicit SdlBackend(Options options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Draws the world into the window at each step's drawing point.
    void Attach(World& world);
    // A step's drawing point: the frame is worked out, unless the window is
    // quiet and nothing that starts a change moved (then every few steps).
    void Render(World& world);
    // Works the frame out now.
    void Build(World& world);

    void PollEvents(World& world) override;
    void Present(World& world) override;
    bool ShouldQuit() const override { return quit_; }
    double Now() const override;
    void WillStep(bool lastOfFrame) override;
    void Idle(double seconds) override;

    void RequestQuit() { quit_ = true; }
    KeyboardAim& keyboard();
    SdlRenderer& renderer();
    bool hasAudioDevice() const;
    // The window as it is now, to be remembered for the next run.
    WindowState windowState() const;
    void ToggleFullscreen();
    // SDL's name of the renderer drawing the window ("software", "opengl", ...).
    std::string rendererName() const;
    // Frames shown in the window so far (presents that changed something).
    std::uint64_t framesShown() const;

private:
    // With the counts the step already took.
    void Build(World& world, const FrameGate::Changes& changes);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool quit_ = false;
};

}  // namespace engine
