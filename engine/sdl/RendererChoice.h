#pragma once
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;

namespace engine {

// Which of SDL's renderers draws the window. A GPU draws fastest with its
// own renderer; without one, OpenGL falls back to a rasteriser on the CPU
// (Mesa's llvmpipe, as under Xvfb or in a VM without 3D) that costs far more
// than SDL's software renderer drawing only what changed, and loads a
// compiler besides.
class RendererChoice {
public:
    // Gpu: SDL's first accelerated renderer (OpenGL on Linux).
    enum class Kind { Gpu, Software, OpenGL, OpenGLES2 };

    // "software", "opengl", "opengles2"; "auto" (or empty): none, pick one.
    static std::optional<Kind> Parse(std::string_view name);
    // SDL's name for the driver, or null for its first accelerated one.
    static const char* DriverName(Kind kind);

    // The best guess for this window's display: the GPU's renderer when the
    // display has a GPU to draw with, else the software one. `why` says
    // what the guess rests on, for the log.
    static Kind Pick(std::string& why);
};

}  // namespace engine
