#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Backend.h"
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
// Attach() makes the world draw into the window at World::onRender; Present
// shows the frame (and draws it first when no step drew one) and plays the
// sounds of the frame. F12 saves what the window shows (for bug reports).
class SdlBackend : public Backend {
public:
    struct Options {
        std::string title = "Bubble Lanterns";
        std::filesystem::path artDir;
        std::filesystem::path soundsDir;  // empty: silent
        std::string iconSprite;           // art shown as the window's icon
        RenderStyle style;
        bool vsync = true;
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
    void Render(World& world);

    void PollEvents(World& world) override;
    void Present(World& world) override;
    bool ShouldQuit() const override { return quit_; }
    double Now() const override;

    void RequestQuit() { quit_ = true; }
    KeyboardAim& keyboard();
    SdlRenderer& renderer();
    bool hasAudioDevice() const;
    // The window as it is now, to be remembered for the next run.
    WindowState windowState() const;
    void ToggleFullscreen();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool quit_ = false;
};

}  // namespace engine
