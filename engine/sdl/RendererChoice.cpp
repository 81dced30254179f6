/*
 * Guesses whether the display has a GPU behind it and names the matching SDL driver. Pick looks at
 * the environment, then at SDL's video driver, and goes on to ask the X server or look for a
 * render node where that driver calls for it. SDL's video must be started first, since with no
 * driver name Pick falls through to the GPU answer.
 */
#include "engine/sdl/RendererChoice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

// Whether the X server offers direct rendering to a GPU: the DRI
// extensions of Mesa's drivers or NVIDIA's own. Xvfb has neither. libX11 is
// SDL's already (it loads it for its X11 driver); it is only borrowed here.
bool XServerHasGpu(std::string& why) {
    // RTLD_NOLOAD yields a handle only if the library is already in the process, yet still counts
    // as a reference, so the one dlclose below balances either way.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) x11 = dlopen("libX11.so.6", RTLD_LAZY);
    if (!x11) {
        why = "libX11 not found";
        return false;
    }
    using Open = void* (*)(const char*);
    using Close = int (*)(void*);
    using Query = int (*)(void*, const char*, int*, int*, int*);
    const auto open = reinterpret_cast<Open>(dlsym(x11, "XOpenDisplay"));
    const auto close = reinterpret_cast<Close>(dlsym(x11, "XCloseDisplay"));
    const auto query = reinterpret_cast<Query>(dlsym(x11, "XQueryExtension"));
    bool gpu = false;
    if (open && close && query) {
        // This is a connection of its own to the default display, so closing it leaves SDL's
        // alone.
        if (void* display = open(nullptr)) {
            for (const char* ext : {"DRI3", "DRI2", "NV-GLX"}) {
                int opcode = 0, event = 0, error = 0;
                if (query(display, ext, &opcode, &event, &error)) {
                    why = std::string("the X server offers ") + ext;
                    gpu = true;
                    break;
                }
            }
            if (!gpu) why = "the X server offers no direct rendering (DRI)";
            close(display);
        } else {
            why = "cannot ask the X server";
        }
    }
    dlclose(x11);
    return gpu;
}

bool RenderNodeExists() {
    std::error_code ec;
    // With the error code, a missing /dev/dri gives an empty walk and the answer no. The name must
    // begin with renderD: renderD128 counts, card0 does not.
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

}  // namespace

std::optional<RendererChoice::Kind> RendererChoice::Parse(std::string_view name) {
    if (name == "software") return Kind::Software;
    if (name == "opengl") return Kind::OpenGL;
    if (name == "opengles2") return Kind::OpenGLES2;
    return std::nullopt;
}

const char* RendererChoice::DriverName(Kind kind) {
    switch (kind) {
        case Kind::Gpu: return nullptr;
        case Kind::Software: return "software";
        case Kind::OpenGL: return "opengl";
        case Kind::OpenGLES2: return "opengles2";
    }
    return nullptr;
}

RendererChoice::Kind RendererChoice::Pick(std::string& why) {
    // Unset, empty and 0 all leave the choice open; any other value, such as 1, forces software
    // before the display is asked.
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::string_view(soft) != "0") {
        why = "LIBGL_ALWAYS_SOFTWARE is set";
        return Kind::Software;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view video = driver ? driver : "";
    if (video == "x11") return XServerHasGpu(why) ? Kind::Gpu : Kind::Software;
    if (video == "wayland" || video == "kmsdrm") {
        const bool gpu = RenderNodeExists();
        why = gpu ? "a GPU render node is present" : "no GPU render node in /dev/dri";
        return gpu ? Kind::Gpu : Kind::Software;
    }
    if (video == "offscreen" || video == "dummy") {
        why = "no display";
        return Kind::Software;
    }
    why = "the platform draws with its GPU";
    return Kind::Gpu;
}

}  // namespace engine
