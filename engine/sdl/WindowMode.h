#pragma once

struct SDL_Window;

namespace engine {

// The window's size and whether it fills the display, as a player leaves it
// and finds it again next time.
struct WindowState {
    int width = 0;   // the windowed size in screen points, also while fullscreen
    int height = 0;
    bool fullscreen = false;
};

// How the desktop window may be shown: windowed at any size from the
// smallest one the game can still be read at, or desktop fullscreen (the
// display's own mode; the game's screen sits between bars). The window
// manager is asked to keep the minimum, and a window made smaller anyway
// (some managers, or none at all, ignore the request) is put back to it.
class WindowMode {
public:
    // The smallest window the HUD stays readable in: two thirds of the
    // game's 480x800 screen.
    static constexpr int kMinWidth = 320;
    static constexpr int kMinHeight = 533;

    explicit WindowMode(SDL_Window* window);

    // Shows the window as `state` asks, a windowed size below the minimum
    // grown to it (a size of 0 keeps the window's own).
    void Apply(const WindowState& state);
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // The window changed size: a windowed size is remembered, one below the
    // minimum is put back to it.
    void OnSizeChanged(int width, int height);
    WindowState state() const;

private:
    SDL_Window* window_;
    bool fullscreen_ = false;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

}  // namespace engine
