/*
 * Keeps a window's windowed size apart from its fullscreen state, so the size survives a spell in
 * fullscreen. Apply puts a given state on the window, OnSizeChanged records new windowed sizes,
 * and state returns both together.
 */
#include "engine/sdl/WindowMode.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace engine {

WindowMode::WindowMode(SDL_Window* window) : window_(window) {
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    // The desktop fullscreen flag contains this bit too, so either kind of fullscreen is
    // recognised.
    fullscreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void WindowMode::Apply(const WindowState& state) {
    if (state.width > 0 && state.height > 0) {
        windowedWidth_ = std::max(state.width, kMinWidth);
        windowedHeight_ = std::max(state.height, kMinHeight);
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    if (state.fullscreen != fullscreen_) ToggleFullscreen();
}

void WindowMode::ToggleFullscreen() {
    const bool want = !fullscreen_;
    // The kept flag changes only after SDL agrees, so a failed switch leaves it matching the
    // window.
    if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Write(std::string("Cannot change the window's mode: ") + SDL_GetError());
        return;
    }
    fullscreen_ = want;
    Log::Write(want ? "The window fills the screen" : "The window is a window again");
    // Not every window manager gives the old size back by itself.
    if (!want && windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

void WindowMode::OnSizeChanged(int width, int height) {
    if (fullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) return;
    if (width < kMinWidth || height < kMinHeight) {
        // A size that is too small is not recorded: 300x700 asks for 320x700, which is remembered
        // once it is reported here.
        SDL_SetWindowSize(window_, std::max(width, kMinWidth), std::max(height, kMinHeight));
        return;
    }
    windowedWidth_ = width;
    windowedHeight_ = height;
}

WindowState WindowMode::state() const { return {windowedWidth_, windowedHeight_, fullscreen_}; }

}  // namespace engine
