/*
 * Finds the window's X socket once at construction, then answers each ask from Xlib's queue and a
 * poll that never blocks.
 */
#include "engine/sdl/PendingEvents.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

namespace engine {

PendingEvents::PendingEvents(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
        display_ = info.info.x11.display;
        fd_ = ConnectionNumber(info.info.x11.display);
    }
#else
    (void)window;
#endif
}

bool PendingEvents::Maybe() {
    // The count goes up first: asks one to five look, the sixth says yes unlooked. A yes from
    // looking leaves the count running.
    if (!display_ || ++asked_ >= kEverySteps) {
        asked_ = 0;
        return true;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    // Events read with a reply (the present's sync) wait in Xlib's queue.
    if (XEventsQueued(static_cast<Display*>(display_), QueuedAlready) > 0) return true;
#endif
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
}

}  // namespace engine
