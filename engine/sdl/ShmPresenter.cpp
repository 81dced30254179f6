#include "engine/sdl/ShmPresenter.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Set while the server is asked to take our memory: a refusal comes back
// as an X error, which must not end the game.
bool attachRefused = false;
int NoteRefusal(Display*, XErrorEvent*) {
    attachRefused = true;
    return 0;
}

}  // namespace

struct ShmPresenter::Impl {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    int completion = 0;  // the type of the event saying the server took an image
    XShmSegmentInfo shm{};
    XImage* image = nullptr;
    SDL_Surface* surface = nullptr;
    unsigned long awaited = 0;  // the request whose completion is awaited
    bool awaiting = false;

    ~Impl() {
        Free();
        if (gc) XFreeGC(display, gc);
    }

    bool Make(int width, int height) {
        image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &shm, static_cast<unsigned>(width),
                                static_cast<unsigned>(height));
        if (!image) return false;
        if (image->bits_per_pixel != 32) return Drop(false);
        shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height),
                           IPC_CREAT | 0600);
        if (shm.shmid < 0) return Drop(false);
        void* memory = shmat(shm.shmid, nullptr, 0);
        if (memory == reinterpret_cast<void*>(-1)) {
            shmctl(shm.shmid, IPC_RMID, nullptr);
            return Drop(false);
        }
        shm.shmaddr = image->data = static_cast<char*>(memory);
        shm.readOnly = False;
        XSync(display, False);
        attachRefused = false;
        const auto before = XSetErrorHandler(NoteRefusal);
        const Status attached = XShmAttach(display, &shm);
        XSync(display, False);
        XSetErrorHandler(before);
        // Freed once both sides let go of it, however the game ends.
        shmctl(shm.shmid, IPC_RMID, nullptr);
        if (!attached || attachRefused) {
            shmdt(shm.shmaddr);
            return Drop(false);
        }
        surface = SDL_CreateRGBSurfaceWithFormatFrom(image->data, width, height, 32, image->bytes_per_line, format);
        if (!surface) {
            Free();
            return false;
        }
        return true;
    }

    // Lets go of an image not attached (or no longer).
    bool Drop(bool result) {
        if (image) {
            image->data = nullptr;  // shared memory, not Xlib's to free
            XDestroyImage(image);
            image = nullptr;
        }
        return result;
    }

    // The round trip after the detach also sees the last image taken.
    void Free() {
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
        if (!image) return;
        XShmDetach(display, &shm);
        XSync(display, False);
        shmdt(shm.shmaddr);
        Drop(true);
        awaiting = false;
    }
};

std::unique_ptr<ShmPresenter> ShmPresenter::Open(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return nullptr;
    Display* display = info.info.x11.display;
    // Only a server on this machine sees our memory.
    const char* name = DisplayString(display);
    if (!name || !(name[0] == ':' || std::strncmp(name, "unix:", 5) == 0) || !XShmQueryExtension(display)) return nullptr;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes) || !attributes.visual) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->display = display;
    impl->window = info.info.x11.window;
    impl->visual = attributes.visual;
    impl->depth = attributes.depth;
    impl->format = SDL_MasksToPixelFormatEnum(32, static_cast<Uint32>(attributes.visual->red_mask),
                                              static_cast<Uint32>(attributes.visual->green_mask),
                                              static_cast<Uint32>(attributes.visual->blue_mask), 0);
    if (impl->format == SDL_PIXELFORMAT_UNKNOWN) return nullptr;
    impl->completion = XShmGetEventBase(display) + ShmCompletion;
    impl->gc = XCreateGC(display, impl->window, 0, nullptr);
    if (!impl->gc) return nullptr;
    return std::unique_ptr<ShmPresenter>(new ShmPresenter(std::move(impl)));
}

SDL_Surface* ShmPresenter::Surface(int width, int height) {
    Impl& m = *impl_;
    if (m.surface && m.surface->w == width && m.surface->h == height) return m.surface;
    m.Free();
    if (width <= 0 || height <= 0 || !m.Make(width, height)) return nullptr;
    return m.surface;
}

SDL_Surface* ShmPresenter::surface() const { return impl_->surface; }

void ShmPresenter::Collect() {
    Impl& m = *impl_;
    XEvent ev;
    // Older completions (of frames waited for another way) are passed over.
    while (m.awaiting && XCheckTypedEvent(m.display, m.completion, &ev))
        if (ev.xany.serial >= m.awaited) m.awaiting = false;
}

void ShmPresenter::WaitTaken() {
    Impl& m = *impl_;
    if (!m.awaiting) return;
    Collect();
    if (!m.awaiting) return;
    // Not said yet, or the event went to SDL's reader: once the server
    // answers a round trip, it has taken every image sent before.
    XSync(m.display, False);
    m.awaiting = false;
}

void ShmPresenter::Show(const std::vector<SDL_Rect>& rects) {
    Impl& m = *impl_;
    if (!m.image) return;
    const SDL_Rect whole{0, 0, m.image->width, m.image->height};
    std::vector<SDL_Rect> parts;
    parts.reserve(rects.size());
    for (const SDL_Rect& r : rects) {
        SDL_Rect in{};
        if (SDL_IntersectRect(&r, &whole, &in)) parts.push_back(in);
    }
    if (parts.empty()) return;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const SDL_Rect& r = parts[i];
        const bool last = i + 1 == parts.size();
        if (last) m.awaited = NextRequest(m.display);
        XShmPutImage(m.display, m.window, m.gc, m.image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h),
                     last ? True : False);
    }
    XFlush(m.display);
    m.awaiting = true;
}

#else

struct ShmPresenter::Impl {};
std::unique_ptr<ShmPresenter> ShmPresenter::Open(SDL_Window*) { return nullptr; }
SDL_Surface* ShmPresenter::Surface(int, int) { return nullptr; }
SDL_Surface* ShmPresenter::surface() const { return nullptr; }
void ShmPresenter::Collect() {}
void ShmPresenter::WaitTaken() {}
void ShmPresenter::Show(const std::vector<SDL_Rect>&) {}

#endif

ShmPresenter::ShmPresenter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ShmPresenter::~ShmPresenter() = default;

}  // namespace engine
