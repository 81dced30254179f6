#include "engine/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/PointerTargets.h"
#include "engine/World.h"
#include "engine/sdl/KeyboardAim.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/UiPointer.h"

namespace engine {
namespace {

constexpr Vector2 kReference{480, 800};
// Presents closer together than this are spaced out (no vsync, e.g. under
// Xvfb); a window in the background draws a few frames a second.
constexpr double kShortestFrame = 1.0 / 120;
constexpr double kBackgroundFrame = 1.0 / 15;

std::optional<Key> KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_1:
        case SDLK_KP_1: return Key::Num1;
        case SDLK_2:
        case SDLK_KP_2: return Key::Num2;
        case SDLK_3:
        case SDLK_KP_3: return Key::Num3;
        case SDLK_4:
        case SDLK_KP_4: return Key::Num4;
        case SDLK_p: return Key::P;
        case SDLK_m: return Key::M;
        case SDLK_F1: return Key::F1;
        default: return std::nullopt;
    }
}

}  // namespace

struct SdlBackend::Impl {
    Options options;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlAudio> audio;
    KeyboardAim keyboard;
    UiPointer ui;
    bool drawn = false;
    double lastPresent = 0;
    double focusGainedAt = -1e9;
    bool mousePressSeen = false;
    std::map<SDL_FingerID, int> fingers;  // fingers whose press the game saw -> finger id
    std::vector<InputEvent> out;
    // A press and its release that arrive for the same step would leave the
    // game a release it never sees (the press wins the frame): the release,
    // and what came after it, waits for the next step.
    std::map<int, std::uint64_t> pressedFor;  // pointer (-1 the mouse) -> the frame its press goes to
    std::vector<InputEvent> held;
    std::uint64_t heldFor = 0;

    // A window point (SDL's screen coordinates) on the reference screen.
    Vector2 ToScreen(float x, float y) const {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(sdlRenderer, &ow, &oh);
        const float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1;
        const float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1;
        return Letterbox::Fit(static_cast<float>(ow), static_cast<float>(oh), kReference).ToScreen({x * sx, y * sy});
    }
    void Pointer(InputEvent::Kind kind, Vector2 at, int finger = 0) {
        InputEvent e;
        e.kind = kind;
        e.position = at;
        e.finger = finger;
        out.push_back(e);
    }
    static int PointerOf(const InputEvent& e) {
        using K = InputEvent::Kind;
        return e.kind == K::PointerDown || e.kind == K::PointerUp || e.kind == K::PointerMove ? -1 : e.finger;
    }
    // Hands an event to the step that makes `frame`, or holds it for the next.
    void Send(const InputEvent& e, std::uint64_t frame, std::vector<InputEvent>& to) {
        using K = InputEvent::Kind;
        const bool pointer = e.kind != K::KeyDown && e.kind != K::KeyUp;
        const bool release = e.kind == K::PointerUp || e.kind == K::TouchEnded;
        if (pointer && (!held.empty() || (release && pressedFor[PointerOf(e)] == frame))) {
            if (held.empty()) heldFor = frame;
            held.push_back(e);
            return;
        }
        if (e.kind == K::PointerDown || e.kind == K::TouchBegan) pressedFor[PointerOf(e)] = frame;
        to.push_back(e);
    }
    int FreeFingerId() const {
        for (int id = 0;; ++id) {
            bool used = id == KeyboardAim::kFinger;
            for (const auto& [sdl, mine] : fingers) used = used || mine == id;
            if (!used) return id;
        }
    }
};

SdlBackend::SdlBackend(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touches arrive as touches; the mouse copies SDL makes of them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    TTF_Init();
    int height = impl_->options.windowHeight;
    if (height <= 0) {
        SDL_Rect usable{0, 0, 480, 800};
        height = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? std::min(800, usable.h * 92 / 100) : 800;
    }
    height = std::max(height, 200);
    const int width = height * 480 / 800;
    impl_->window = SDL_CreateWindow(impl_->options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!impl_->window) {
        const std::string why = SDL_GetError();
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + why);
    }
    SDL_SetWindowMinimumSize(impl_->window, 192, 320);
    const Uint32 vsync = impl_->options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    impl_->sdlRenderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!impl_->sdlRenderer) impl_->sdlRenderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->sdlRenderer) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(impl_->window);
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot draw in the window: " + why);
    }
    impl_->renderer = std::make_unique<SdlRenderer>(impl_->sdlRenderer, impl_->options.artDir, impl_->options.style, 2.0f);
    impl_->audio = std::make_unique<SdlAudio>(impl_->options.soundsDir);
    impl_->lastPresent = Now();
}

SdlBackend::~SdlBackend() {
    impl_->audio.reset();
    impl_->renderer.reset();
    SDL_DestroyRenderer(impl_->sdlRenderer);
    SDL_DestroyWindow(impl_->window);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double SdlBackend::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

KeyboardAim& SdlBackend::keyboard() { return impl_->keyboard; }
SdlRenderer& SdlBackend::renderer() { return *impl_->renderer; }
bool SdlBackend::hasAudioDevice() const { return impl_->audio->hasDevice(); }

void SdlBackend::Attach(World& world) {
    world.onRender = [this](World& w) { Render(w); };
}

void SdlBackend::Render(World& world) {
    impl_->renderer->Draw(world, impl_->ui.pressed());
    impl_->drawn = true;
}

void SdlBackend::PollEvents(World& world) {
    Impl& m = *impl_;
    m.out.clear();
    const double now = Now();
    const PointerTargets* targets = PointerTargets::Of(world);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    if (!hasFocus()) m.focusGainedAt = now;
                    setFocus(true);
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    setFocus(false);
                    // The game drops what is held; so does the window.
                    m.keyboard.Reset();
                    m.mousePressSeen = false;
                    m.fingers.clear();
                    m.held.clear();
                } else if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
                    quit_ = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID) break;
                if (!hasFocus() || now - m.focusGainedAt < m.options.focusGrace) break;
                m.mousePressSeen = true;
                m.keyboard.PointerPressed();
                m.Pointer(InputEvent::Kind::PointerDown, m.ToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID || !m.mousePressSeen) break;
                m.mousePressSeen = false;
                m.Pointer(InputEvent::Kind::PointerUp, m.ToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID || !hasFocus()) break;
                m.Pointer(InputEvent::Kind::PointerMove, m.ToScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(m.window, &ww, &wh);
                const Vector2 at = m.ToScreen(ev.tfinger.x * static_cast<float>(ww), ev.tfinger.y * static_cast<float>(wh));
                auto seen = m.fingers.find(ev.tfinger.fingerId);
                if (ev.type == SDL_FINGERDOWN) {
                    if (!hasFocus() || now - m.focusGainedAt < m.options.focusGrace || seen != m.fingers.end()) break;
                    const int id = m.FreeFingerId();
                    m.fingers[ev.tfinger.fingerId] = id;
                    m.keyboard.PointerPressed();
                    m.Pointer(InputEvent::Kind::TouchBegan, at, id);
                } else if (seen != m.fingers.end()) {
                    const int id = seen->second;
                    if (ev.type == SDL_FINGERUP) m.fingers.erase(seen);
                    m.Pointer(ev.type == SDL_FINGERUP ? InputEvent::Kind::TouchEnded : InputEvent::Kind::TouchMoved, at, id);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (!hasFocus() || ev.key.repeat) break;
                const std::optional<Key> key = KeyOf(ev.key.keysym.sym);
                if (!key) break;
                InputEvent e;
                e.kind = ev.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
                e.key = *key;
                m.out.push_back(e);
                if (ev.type == SDL_KEYDOWN) m.keyboard.KeyDown(*key, now, targets);
                else m.keyboard.KeyUp(*key);
                break;
            }
            default: break;
        }
    }
    if (hasFocus()) m.keyboard.Poll(now, world.frameCount() + 1, targets, m.out);
    const std::uint64_t frame = world.frameCount() + 1;
    std::vector<InputEvent> ready;
    if (!m.held.empty() && frame > m.heldFor) {
        // What waited goes first, by the same rule.
        std::vector<InputEvent> waited;
        waited.swap(m.held);
        for (const InputEvent& e : waited) m.Send(e, frame, ready);
    }
    for (const InputEvent& e : m.out) m.Send(e, frame, ready);
    for (const InputEvent& e : ready) {
        m.ui.Feed(world, e);
        world.input().Queue(e);
    }
}

void SdlBackend::Present(World& world) {
    Impl& m = *impl_;
    if (!m.drawn) Render(world);
    SDL_RenderPresent(m.sdlRenderer);
    m.drawn = false;
    m.audio->SetPaused(!hasFocus());
    m.audio->Update();
    const double shortest = hasFocus() ? kShortestFrame : kBackgroundFrame;
    const double wait = m.lastPresent + shortest - Now();
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    m.lastPresent = Now();
}

}  // namespace engine
