#include "engine/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/FrameGate.h"
#include "engine/Log.h"
#include "engine/PointerTargets.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/sdl/KeyboardAim.h"
#include "engine/sdl/PendingEvents.h"
#include "engine/sdl/ShmPresenter.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/PointerGate.h"
#include "engine/sdl/RendererChoice.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/UiPointer.h"

namespace engine {
namespace {

constexpr Vector2 kReference{480, 800};
// A window in the background looks at its frame a few times a second.
constexpr double kBackgroundFrame = 1.0 / 15;

// What a frame is compared by before it is worked out: the world's change
// count, and what its texts say and how they look, set directly and changing
// (a count going up) while nothing else does.
FrameGate::Changes ChangesOf(const World& world) {
    std::uint64_t texts = 0;
    const auto mix = [&texts](std::uint64_t v) { texts = (texts ^ v) * 1099511628211ull; };
    for (const Text* t : world.FindObjectsOfType<Text>()) {
        mix(std::hash<std::string_view>{}(t->text));
        std::uint32_t rgba[4];
        static_assert(sizeof(rgba) == sizeof(t->color));
        std::memcpy(rgba, &t->color, sizeof(rgba));
        for (const std::uint32_t c : rgba) mix(c);
        mix(static_cast<std::uint64_t>(t->fontSize) << 1 | (t->enabled() ? 1 : 0));
    }
    return {world.visibleChanges(), texts};
}

// An SDL renderer for the window of the given kind, or null.
SDL_Renderer* CreateRenderer(SDL_Window* window, RendererChoice::Kind kind, bool vsync) {
    const char* driver = RendererChoice::DriverName(kind);
    int index = -1;
    if (driver)
        for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
            SDL_RendererInfo info{};
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string_view(info.name) == driver) index = i;
        }
    if (driver && index < 0) return nullptr;
    if (kind == RendererChoice::Kind::Software) return SDL_CreateRenderer(window, index, SDL_RENDERER_SOFTWARE);
    return SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
}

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
        case SDLK_F2: return Key::F2;
        case SDLK_F3: return Key::F3;
        case SDLK_F4: return Key::F4;
        case SDLK_F5: return Key::F5;
        case SDLK_F6: return Key::F6;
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
    PointerGate gate;
    UiPointer ui;
    std::unique_ptr<WindowMode> mode;
    std::unique_ptr<PendingEvents> pending;  // whether events may wait: SDL pumps them only then
    // On X, the software renderer draws in an image this shows without
    // waiting for the server each frame; null where SDL's window surface is used.
    std::unique_ptr<ShmPresenter> shm;
    bool sizeChanged = false;  // the window's size changed since the surface was made
    // Keys the window took for itself (F11, Alt+Enter): their releases are its too.
    std::set<SDL_Keycode> windowKeys;
    bool software = false;     // SDL's software renderer (on the shared image or the window's surface)
    bool drawn = false;        // a step worked out a frame since the last Present
    bool invalid = true;       // the window does not show the last frame (new, resized, exposed)
    bool focusShown = true;    // the focus the last built frame was made with
    bool snapshotWanted = false;
    double lastBuild = 0;
    FrameGate frames;          // which steps work their frame out
    bool lastStepOfFrame = true;
    std::uint64_t shown = 0;
    std::map<SDL_FingerID, int> fingers;  // the platform's fingers -> our finger ids

    // A window point (SDL's screen coordinates) on the reference screen.
    Vector2 ToScreen(float x, float y) const {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(sdlRenderer, &ow, &oh);
        const float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1;
        const float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1;
        return Letterbox::Fit(static_cast<float>(ow), static_cast<float>(oh), kReference).ToScreen({x * sx, y * sy});
    }
    static InputEvent Pointer(InputEvent::Kind kind, Vector2 at, int finger = 0) {
        InputEvent e;
        e.kind = kind;
        e.position = at;
        e.finger = finger;
        return e;
    }
    int FingerId(SDL_FingerID f) {
        if (auto it = fingers.find(f); it != fingers.end()) return it->second;
        for (int id = 0;; ++id) {
            bool used = id == KeyboardAim::kFinger;
            for (const auto& [sdl, mine] : fingers) used = used || mine == id;
            if (!used) return fingers[f] = id;
        }
    }
    void Translate(const SDL_Event& ev, double now, const PointerTargets* targets, bool& quit);
    void SaveSnapshot() const;
    // The software renderer for the shared-memory image at the window's
    // size in pixels, or null (then SDL's window surface is drawn in).
    SDL_Renderer* ImageRenderer() {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window, &w, &h);
        SDL_Surface* surface = shm ? shm->Surface(w, h) : nullptr;
        SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!r) shm.reset();
        return r;
    }
    // The software renderer: on the shared-memory image where there is one,
    // else on the window's own surface, which SDL would otherwise show
    // through an OpenGL texture.
    SDL_Renderer* SoftwareRenderer() {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Renderer* r = ImageRenderer()) return r;
        return CreateRenderer(window, RendererChoice::Kind::Software, false);
    }
    // A new size for the image means a new renderer, and new pictures for it.
    void FollowWindowSize() {
        sizeChanged = false;
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window, &w, &h);
        const SDL_Surface* now = shm->surface();
        if (now && now->w == w && now->h == h) return;
        renderer.reset();
        SDL_DestroyRenderer(sdlRenderer);
        sdlRenderer = SoftwareRenderer();
        if (!sdlRenderer) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
        MakeRenderer();
        drawn = false;
        invalid = true;
    }
    void MakeRenderer() {
        // A GPU filters a larger texture down smoothly; the software renderer is
        // fastest and sharpest copying textures made at the size they are drawn.
        renderer = std::make_unique<SdlRenderer>(sdlRenderer, options.artDir, options.style, software ? 1.0f : 2.0f);
        if (shm) renderer->SetTargetSurface(shm->surface());
    }
};

void SdlBackend::Impl::SaveSnapshot() const {
    if (options.snapshotDir.empty()) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    std::error_code ec;
    std::filesystem::path path;
    for (int n = 1; n < 10000; ++n) {
        path = options.snapshotDir / ("screenshot-" + std::to_string(n) + ".png");
        if (!std::filesystem::exists(path, ec)) break;
    }
    if (SDL_RenderReadPixels(sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
        IMG_SavePNG(s, path.c_str()) == 0)
        Log::Write("Saved " + path.string());
    else
        Log::Write("Cannot save a screenshot: " + std::string(SDL_GetError()));
    SDL_FreeSurface(s);
}

void SdlBackend::Impl::Translate(const SDL_Event& ev, double now, const PointerTargets* targets, bool& quit) {
    using K = InputEvent::Kind;
    if (ev.type != SDL_AUDIODEVICEADDED && ev.type != SDL_AUDIODEVICEREMOVED) frames.Busy(now);
    switch (ev.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
                invalid = true;
            } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The whole picture is drawn again, and a windowed size is kept for the next run.
                invalid = true;
                sizeChanged = true;
                mode->OnSizeChanged(ev.window.data1, ev.window.data2);
            } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                gate.SetFocus(true, now);
            } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                gate.SetFocus(false, now);
                keyboard.Reset();
                fingers.clear();
            } else if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
                quit = true;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            const Vector2 at = ToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
            if (gate.Offer(Pointer(down ? K::PointerDown : K::PointerUp, at), now) && down) keyboard.PointerPressed();
            break;
        }
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            gate.Offer(Pointer(K::PointerMove, ToScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y))), now);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            const Vector2 at = ToScreen(ev.tfinger.x * static_cast<float>(ww), ev.tfinger.y * static_cast<float>(wh));
            const int id = FingerId(ev.tfinger.fingerId);
            const K kind = ev.type == SDL_FINGERDOWN ? K::TouchBegan : ev.type == SDL_FINGERUP ? K::TouchEnded : K::TouchMoved;
            if (gate.Offer(Pointer(kind, at, id), now) && kind == K::TouchBegan) keyboard.PointerPressed();
            if (kind == K::TouchEnded) fingers.erase(ev.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (ev.key.repeat || !gate.focused()) break;
            const SDL_Keycode sym = ev.key.keysym.sym;
            if (sym == SDLK_F12) {
                snapshotWanted = snapshotWanted || ev.type == SDL_KEYDOWN;
                break;
            }
            // The desktop's fullscreen keys belong to the window, not to the game.
            const bool altEnter = (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT) != 0;
            if (ev.type == SDL_KEYDOWN && (sym == SDLK_F11 || altEnter)) {
                windowKeys.insert(sym);
                mode->ToggleFullscreen();
                break;
            }
            if (ev.type == SDL_KEYUP && windowKeys.erase(sym)) break;
            const std::optional<Key> key = KeyOf(ev.key.keysym.sym);
            if (!key) break;
            InputEvent e;
            e.kind = ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            e.key = *key;
            // A key that only ends the pause does nothing else.
            const bool passed = gate.Offer(e, now);
            if (ev.type == SDL_KEYDOWN && passed) keyboard.KeyDown(*key, now, targets);
            else if (ev.type == SDL_KEYUP) keyboard.KeyUp(*key);
            break;
        }
        default: break;
    }
}

SdlBackend::SdlBackend(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->gate.focusGrace = impl_->options.focusGrace;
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
    height = std::max(height, WindowMode::kMinHeight);
    const int width = std::max(height * 480 / 800, WindowMode::kMinWidth);
    impl_->window = SDL_CreateWindow(impl_->options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!impl_->window) {
        const std::string why = SDL_GetError();
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + why);
    }
    impl_->mode = std::make_unique<WindowMode>(impl_->window);
    impl_->mode->Apply(impl_->options.window);
    impl_->pending = std::make_unique<PendingEvents>(impl_->window);
    if (!impl_->options.iconSprite.empty()) {
        const std::filesystem::path icon = impl_->options.artDir / (impl_->options.iconSprite + ".svg");
        if (SDL_RWops* rw = SDL_RWFromFile(icon.c_str(), "rb")) {
            if (SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 64, 64)) {
                SDL_SetWindowIcon(impl_->window, s);
                SDL_FreeSurface(s);
            }
            SDL_RWclose(rw);
        }
    }
    // What to draw with: as asked, else the cheapest the display offers.
    std::string why = "asked for";
    const std::optional<RendererChoice::Kind> asked = RendererChoice::Parse(impl_->options.renderer);
    const RendererChoice::Kind kind = asked ? *asked : RendererChoice::Pick(why);
    if (kind == RendererChoice::Kind::Software) {
        impl_->shm = ShmPresenter::Open(impl_->window);
        impl_->sdlRenderer = impl_->SoftwareRenderer();
    } else {
        impl_->sdlRenderer = CreateRenderer(impl_->window, kind, impl_->options.vsync);
    }
    if (!impl_->sdlRenderer && kind != RendererChoice::Kind::Software) {
        Log::Write(std::string("Cannot draw with SDL's ") + (RendererChoice::DriverName(kind) ? RendererChoice::DriverName(kind) : "GPU") +
                   " renderer (" + SDL_GetError() + "); drawing in software");
        impl_->shm = ShmPresenter::Open(impl_->window);
        impl_->sdlRenderer = impl_->SoftwareRenderer();
    }
    if (!impl_->sdlRenderer) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(impl_->window);
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot draw in the window: " + reason);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl_->sdlRenderer, &info);
    impl_->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    Log::Write(std::string("Drawing with SDL's ") + (info.name ? info.name : "unknown") + " renderer (" + why + ")");
    impl_->MakeRenderer();
    impl_->audio = std::make_unique<SdlAudio>(impl_->options.soundsDir);
}

SdlBackend::~SdlBackend() {
    impl_->audio.reset();
    impl_->renderer.reset();
    SDL_DestroyRenderer(impl_->sdlRenderer);
    impl_->shm.reset();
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
WindowState SdlBackend::windowState() const { return impl_->mode->state(); }
void SdlBackend::ToggleFullscreen() { impl_->mode->ToggleFullscreen(); }

std::uint64_t SdlBackend::framesShown() const { return impl_->shown; }

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl_->sdlRenderer, &info);
    return info.name ? info.name : "";
}

void SdlBackend::Attach(World& world) {
    world.onRender = [this](World& w) { Render(w); };
}

void SdlBackend::WillStep(bool lastOfFrame) { impl_->lastStepOfFrame = lastOfFrame; }

void SdlBackend::Render(World& world) {
    Impl& m = *impl_;
    m.frames.Stepped();
    // Only the last step of a display frame is seen.
    if (!m.lastStepOfFrame) return;
    const FrameGate::Changes changes = ChangesOf(world);
    if (!m.frames.WantFrame(Now(), hasFocus(), changes)) return;
    Build(world, changes);
}

void SdlBackend::Build(World& world) { Build(world, ChangesOf(world)); }

void SdlBackend::Build(World& world, const FrameGate::Changes& changes) {
    impl_->frames.Built(changes);
    impl_->renderer->Build(world, impl_->ui.pressed());
    impl_->drawn = true;
    impl_->focusShown = hasFocus();
    impl_->lastBuild = Now();
}

void SdlBackend::PollEvents(World& world) {
    Impl& m = *impl_;
    const double now = Now();
    const PointerTargets* targets = PointerTargets::Of(world);
    // Keys make touches only while the scene plays by keyboard; a finger
    // the keyboard has down lifts when a menu takes the keys.
    const PointerTargets* play = targets && targets->KeyboardPlayActive() ? targets : nullptr;
    if (!play && m.keyboard.fingerDown()) m.keyboard.PointerPressed();
    SDL_Event ev;
    // What the server said of the frames shown is read first: the events
    // read with it wait in Xlib's queue, where the next ask finds them.
    if (m.shm) m.shm->Collect();
    if (!m.pending || m.pending->Maybe()) SDL_PumpEvents();
    while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) m.Translate(ev, now, play, quit_);
    if (m.shm && m.sizeChanged) m.FollowWindowSize();
    setFocus(m.gate.attentive());
    const std::uint64_t frame = world.frameCount() + 1;
    std::vector<InputEvent> events;
    if (m.gate.attentive()) {
        m.keyboard.Poll(now, frame, targets, events);
        for (const InputEvent& e : events) m.gate.Offer(e, now, true);
        events.clear();
    }
    m.gate.Take(frame, events);
    for (const InputEvent& e : events) {
        m.ui.Feed(world, e);
        world.input().Queue(e);
    }
}

void SdlBackend::Present(World& world) {
    Impl& m = *impl_;
    // No step worked out a frame: one is only needed when the window lost
    // what it showed, the focus changed, or now and then in the background.
    if (!m.drawn && (m.invalid || m.snapshotWanted || m.focusShown != hasFocus() || (!hasFocus() && Now() - m.lastBuild >= kBackgroundFrame)))
        Build(world);
    if (m.invalid || m.snapshotWanted) m.renderer->Invalidate();
    m.invalid = false;
    // The image is drawn in only once the server has taken the last frame.
    if (m.shm) m.shm->WaitTaken();
    const std::vector<OutputRect> rects = m.renderer->Update(m.software ? SdlRenderer::Redraw::Damage : SdlRenderer::Redraw::Whole);
    if (!rects.empty()) {
        if (m.snapshotWanted) m.SaveSnapshot();
        if (m.software) {
            SDL_RenderFlush(m.sdlRenderer);
            std::vector<SDL_Rect> sdlRects;
            for (const OutputRect& r : rects) sdlRects.push_back({r.x, r.y, r.w, r.h});
            if (m.shm) m.shm->Show(sdlRects);
            else SDL_UpdateWindowSurfaceRects(m.window, sdlRects.data(), static_cast<int>(sdlRects.size()));
        } else {
            SDL_RenderPresent(m.sdlRenderer);
        }
        ++m.shown;
    }
    if (m.drawn) m.frames.Shown(Now(), !rects.empty(), m.renderer->lastChangeAmbient());
    m.snapshotWanted = false;
    m.drawn = false;
    m.audio->SetPaused(!hasFocus());
    m.audio->Update();
}

void SdlBackend::Idle(double seconds) {
    // At rest or in the background the wait is long and an event wakes it.
    // Otherwise the next step is due within one step, and an event waits for
    // it anyway: a plain sleep spares SDL's event pumping around the wait
    // (a dozen reads of the X connection a frame) and wakes once.
    const bool resting = impl_->frames.Resting(Now(), hasFocus());
    if (resting) seconds += (FrameGate::kStepsAtRest - 1) / TimeState::kStepsPerSecond;
    const int ms = static_cast<int>(std::ceil(seconds * 1000));
    if (ms <= 0) return;
    if (resting || !hasFocus()) SDL_WaitEventTimeout(nullptr, ms);
    else SDL_Delay(static_cast<Uint32>(ms));
}

}  // namespace engine
