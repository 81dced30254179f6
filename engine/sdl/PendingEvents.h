#pragma once

struct SDL_Window;

namespace engine {

// Whether the window's X connection may hold events, found without reading
// it: SDL reads the connection a few times each time it pumps its events,
// and a window stepping sixty times a second mostly finds nothing there.
// Off X (or when the connection is not known) the answer is always yes.
class PendingEvents {
public:
    explicit PendingEvents(SDL_Window* window);
    // Yes when events wait on the connection or in Xlib's queue, and at
    // least every kEverySteps-th ask, for what SDL does besides reading (a
    // focus change it holds back a moment is let out at such a pump).
    bool Maybe();

    static constexpr int kEverySteps = 6;

private:
    void* display_ = nullptr;
    int fd_ = -1;
    int asked_ = 0;
};

}  // namespace engine
