#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/sdl/SdlRendererImpl.h"
#include "engine/UiTree.h"

namespace engine {
namespace {

const Camera* MainCamera(const World& world) {
    const Camera* first = nullptr;
    for (const Camera* c : world.FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

// One thing the world pass draws, with what it sorts by.
struct WorldItem {
    enum class Kind : std::uint8_t { Sprite, Text, Particles } kind;
    const Component* component;
    int layer;
    int order;
    float z;
    std::size_t age;
};

int LayerIndex(const std::vector<std::string>& layers, const std::string& name) {
    const auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
}

}  // namespace

SdlRenderer::Impl::Impl(SDL_Renderer* r, std::filesystem::path artDir, RenderStyle s, float oversample)
    : renderer(r), style(std::move(s)), sprites(r, std::move(artDir), oversample), texts(r, style.regularFont, style.boldFont) {
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::Impl::~Impl() {
    for (auto& [key, copy] : scaled) SDL_DestroyTexture(copy.texture);
    for (auto& [key, copy] : turned)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::filesystem::path artDir, RenderStyle style, float oversample)
    : impl_(std::make_unique<Impl>(renderer, std::move(artDir), std::move(style), oversample)) {}

SdlRenderer::~SdlRenderer() = default;

const RenderStats& SdlRenderer::stats() const { return impl_->stats; }
int SdlRenderer::rasterizations() const { return impl_->sprites.rasterizations(); }

void SdlRenderer::Draw(const World& world, const GameObject* pressed) {
    Build(world, pressed);
    impl_->Play(impl_->list, nullptr);
    impl_->Swap();
}

void SdlRenderer::Build(const World& world, const GameObject* pressed) {
    impl_->pressed = pressed;
    impl_->Frame(world);
}

std::vector<OutputRect> SdlRenderer::Update(Redraw how) {
    Impl& m = *impl_;
    if (!m.built) return {};
    std::vector<SDL_Rect> rects;
    const SDL_Rect whole{0, 0, m.list.header().outputWidth, m.list.header().outputHeight};
    m.changeAmbient = false;
    if (!m.shownValid) rects = {whole};
    else rects = DrawList::Damage(m.shown, m.list, m.software ? DrawList::Compare::Pixels : DrawList::Compare::Exact, 16, &m.changeAmbient);
    if (!rects.empty() && how == Redraw::Whole) rects = {whole};
    std::vector<OutputRect> out;
    for (const SDL_Rect& r : rects) {
        const bool all = r.x == 0 && r.y == 0 && r.w == whole.w && r.h == whole.h;
        m.Play(m.list, all ? nullptr : &r);
        out.push_back({r.x, r.y, r.w, r.h});
    }
    m.Swap();
    return out;
}

void SdlRenderer::Invalidate() { impl_->shownValid = false; }
bool SdlRenderer::lastChangeAmbient() const { return impl_->changeAmbient; }

void SdlRenderer::Impl::Frame(const World& w) {
    // The last frame has been drawn or is given up for this one; the frame
    // shown is only compared with, never drawn again.
    sprites.ReleaseReplaced();
    world = &w;
    stats = {};
    worldLooks.NewFrame();
    ++frame;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    screen = w.screenSize();
    box = Letterbox::Fit(static_cast<float>(outW), static_cast<float>(outH), screen);

    DrawList::Header header;
    header.outputWidth = outW;
    header.outputHeight = outH;
    header.box = {static_cast<int>(box.x + 0.5f), static_cast<int>(box.y + 0.5f), static_cast<int>(box.width + 0.5f),
                  static_cast<int>(box.height + 0.5f)};
    const Camera* camera = MainCamera(w);
    if (camera) {
        const Color bg = camera->backgroundColor;
        header.world = true;
        header.background = {static_cast<Uint8>(math::Clamp01(bg.r) * 255), static_cast<Uint8>(math::Clamp01(bg.g) * 255),
                             static_cast<Uint8>(math::Clamp01(bg.b) * 255), 255};
    }
    list.Begin(header);
    built = true;
    if (camera) {
        cameraPosition = camera->transform().position();
        const float ortho = camera->orthographicSize > 0 ? camera->orthographicSize : 1;
        pixelsPerUnit = screen.y / (2 * ortho);
        DrawWorld();
    }
    DrawUi();
    stats.calls = static_cast<int>(list.commands().size());
    texts.EndFrame();
    // Flights not seen for a while have ended.
    std::erase_if(flights, [this](const auto& kv) { return frame - kv.second.seen > 2; });
}

void SdlRenderer::Impl::FindCandidates() {
    candidates.clear();
    candidatesWorld = world;
    candidatesVersion = world->sceneVersion();
    // A memo of what sits under a canvas, for this pass.
    std::unordered_map<const GameObject*, bool> underCanvas;
    const std::function<bool(const GameObject&)> under = [&](const GameObject& o) {
        if (auto it = underCanvas.find(&o); it != underCanvas.end()) return it->second;
        const Transform* p = o.transform().parent();
        const bool yes = o.GetComponent<Canvas>() != nullptr || (p && under(p->gameObject()));
        return underCanvas[&o] = yes;
    };
    std::size_t age = 0;
    for (const SpriteRenderer* r : world->FindObjectsOfType<SpriteRenderer>()) {
        ++age;
        if (!r->gameObject().GetComponent<ParticleEffect>() && !under(r->gameObject()))
            candidates.push_back({static_cast<std::uint8_t>(WorldItem::Kind::Sprite), r, age});
    }
    for (const Text* t : world->FindObjectsOfType<Text>()) {
        ++age;
        if (!under(t->gameObject())) candidates.push_back({static_cast<std::uint8_t>(WorldItem::Kind::Text), t, age});
    }
    for (const ParticleEffect* p : world->FindObjectsOfType<ParticleEffect>()) {
        ++age;
        if (!under(p->gameObject())) candidates.push_back({static_cast<std::uint8_t>(WorldItem::Kind::Particles), p, age});
    }
}

void SdlRenderer::Impl::DrawWorld() {
    if (candidatesWorld != world || candidatesVersion != world->sceneVersion()) FindCandidates();
    std::vector<WorldItem> items;
    items.reserve(candidates.size());
    for (const Candidate& c : candidates) {
        switch (static_cast<WorldItem::Kind>(c.kind)) {
            case WorldItem::Kind::Sprite: {
                const auto* r = static_cast<const SpriteRenderer*>(c.component);
                if (!r->enabled() || r->sprite.empty()) break;
                items.push_back({WorldItem::Kind::Sprite, r, LayerIndex(style.sortingLayers, r->sortingLayer), r->sortingOrder,
                                 r->transform().position().z, c.age});
                break;
            }
            case WorldItem::Kind::Text: {
                const auto* t = static_cast<const Text*>(c.component);
                if (!t->enabled() || t->text.empty()) break;
                items.push_back({WorldItem::Kind::Text, t, 0, 0, t->transform().position().z, c.age});
                break;
            }
            case WorldItem::Kind::Particles: {
                const auto* p = static_cast<const ParticleEffect*>(c.component);
                if (!p->enabled() || !p->isPlaying()) break;
                const auto* r = p->GetComponent<SpriteRenderer>();
                items.push_back({WorldItem::Kind::Particles, p, r ? LayerIndex(style.sortingLayers, r->sortingLayer) : 0,
                                 r ? r->sortingOrder : 0, p->transform().position().z, c.age});
                break;
            }
        }
    }
    const auto before = [](const WorldItem& a, const WorldItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.age < b.age;
    };
    // Most frames draw in the order of the last: tried first (items come
    // in the order of their ages), sorted only when it no longer holds.
    bool sorted = false;
    if (lastOrder.size() == items.size()) {
        std::vector<WorldItem> again;
        again.reserve(items.size());
        for (std::size_t age : lastOrder) {
            const auto it = std::lower_bound(items.begin(), items.end(), age, [](const WorldItem& i, std::size_t a) { return i.age < a; });
            if (it == items.end() || it->age != age) break;
            again.push_back(*it);
        }
        if (again.size() == items.size() && std::is_sorted(again.begin(), again.end(), before)) {
            items.swap(again);
            sorted = true;
        }
    }
    if (!sorted) std::sort(items.begin(), items.end(), before);
    lastOrder.clear();
    for (const WorldItem& item : items) lastOrder.push_back(item.age);
    for (const WorldItem& item : items) {
        const GameObject& o = item.component->gameObject();
        const CarriedLook& look = WorldLook(o);
        if (look.hidden) continue;
        switch (item.kind) {
            case WorldItem::Kind::Sprite: DrawSpriteRenderer(o, look); break;
            case WorldItem::Kind::Text: DrawWorldText(static_cast<const Text&>(*item.component), look); break;
            case WorldItem::Kind::Particles: DrawParticles(static_cast<const ParticleEffect&>(*item.component), look); break;
        }
    }
}

void SdlRenderer::Impl::DrawUi() {
    std::vector<CarriedLook> stack;
    int hiddenBelow = -1;  // depth of a hidden object whose subtree is skipped
    const GameObject* canvasObject = nullptr;
    float canvasPixels = 1;  // screen pixels per canvas unit
    for (const UiTree::Entry& e : UiTree::InDrawingOrder(*world)) {
        if (hiddenBelow >= 0 && e.depth > hiddenBelow) continue;
        hiddenBelow = -1;
        const GameObject& o = *e.object;
        if (e.depth == 0) {
            canvasObject = &o;
            const auto* c = o.GetComponent<Canvas>();
            canvasPixels = c ? c->scaleFactor() : 1;
        }
        const auto* rect = o.GetComponent<RectTransform>();
        const Rect screenRect = rect ? rect->ScreenRect() : Rect{0, 0, screen.x, screen.y};
        const Vector2 pivot = rect ? Vector2{screenRect.x + screenRect.width * rect->pivot().x,
                                             screenRect.y + screenRect.height * rect->pivot().y}
                                   : WorldToScreen(o.transform().position());
        stack.resize(static_cast<std::size_t>(e.depth) + 1);
        const CarriedLook parent = e.depth > 0 ? stack[static_cast<std::size_t>(e.depth) - 1] : CarriedLook{};
        CarriedLook& look = stack[static_cast<std::size_t>(e.depth)];
        look = LookOf(o, pivot, parent);
        if (look.hidden) {
            hiddenBelow = e.depth;
            continue;
        }
        // The object's turn on the canvas (cameras do not turn here).
        const float degrees = o.transform().eulerAngles().z;
        if (const auto* image = o.GetComponent<Image>(); image && image->enabled()) {
            DrawImage(*image, o, screenRect, degrees, look);
        } else if (!look.sprite.empty() && rect) {
            // Art the look puts where the scene has only a rectangle.
            static const Image kPlain;
            DrawImage(kPlain, o, screenRect, degrees, look);
        }
        if (const auto* text = o.GetComponent<Text>(); text && text->enabled() && !text->text.empty()) {
            const float local = rect ? rect->rect().height : 0;
            const float perUnit = local > 0 ? screenRect.height / local : 1;
            DrawText(*text, screenRect, perUnit, look);
        }
        const auto* particles = o.GetComponent<ParticleEffect>();
        const auto* sprite = o.GetComponent<SpriteRenderer>();
        if ((particles && particles->enabled() && particles->isPlaying()) || (!particles && sprite && sprite->enabled())) {
            const float canvasScale = std::fabs(canvasObject->transform().lossyScale().x);
            const float onCanvas = canvasScale > 0 ? std::fabs(o.transform().lossyScale().x) / canvasScale : 1;
            const OnCanvas place{pivot, onCanvas * canvasPixels};
            if (particles) DrawParticles(*particles, look, &place);
            else if (!sprite->sprite.empty()) DrawSpriteRenderer(o, look, &place);
        }
    }
}

}  // namespace engine
