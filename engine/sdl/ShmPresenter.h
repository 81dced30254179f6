#pragma once
#include <memory>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// Shows what the software renderer drew in an X window through an image in
// shared memory, as SDL's own window surface does, without waiting for the
// X server after each frame: SDL's waits for a reply to every frame it
// shows, one more sleep and wake a frame. Here the server says, by an event,
// when it has taken a frame, and the next frame waits only if it has not
// (it all but always has, a step later). Made only on X with shared memory;
// anywhere else the window shows its frames through SDL.
class ShmPresenter {
public:
    // Null when the window is not on X, the server has no shared memory or
    // will not take ours, or its pixels are not 32 bits.
    static std::unique_ptr<ShmPresenter> Open(SDL_Window* window);
    ~ShmPresenter();
    ShmPresenter(const ShmPresenter&) = delete;
    ShmPresenter& operator=(const ShmPresenter&) = delete;

    // The surface to draw in, the window's size in pixels (null when no
    // image of that size could be made). A new size makes a new surface: the
    // one before must no longer be drawn in.
    SDL_Surface* Surface(int width, int height);
    SDL_Surface* surface() const;
    // Reads what the server said (the window's other events land in Xlib's
    // queue as they come); call before looking for events.
    void Collect();
    // Returns once the server has taken the last frame shown, so the
    // surface may be drawn in.
    void WaitTaken();
    // Shows these rectangles of the surface.
    void Show(const std::vector<SDL_Rect>& rects);

private:
    struct Impl;
    explicit ShmPresenter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
