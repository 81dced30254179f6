#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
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

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SdlRenderer::Impl::Impl(SDL_Renderer* r, std::filesystem::path artDir, RenderStyle s, float oversample)
    : renderer(r), style(std::move(s)), sprites(r, std::move(artDir), oversample), texts(r, style.regularFont, style.boldFont) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::filesystem::path artDir, RenderStyle style, float oversample)
    : impl_(std::make_unique<Impl>(renderer, std::move(artDir), std::move(style), oversample)) {}

SdlRenderer::~SdlRenderer() = default;

const RenderStats& SdlRenderer::stats() const { return impl_->stats; }
int SdlRenderer::rasterizations() const { return impl_->sprites.rasterizations(); }

void SdlRenderer::Draw(const World& world, const GameObject* pressed) {
    impl_->pressed = pressed;
    impl_->Frame(world);
}

void SdlRenderer::Impl::Frame(const World& w) {
    world = &w;
    stats = {};
    worldLooks.clear();
    ++frame;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    screen = w.screenSize();
    box = Letterbox::Fit(static_cast<float>(outW), static_cast<float>(outH), screen);

    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect clip{static_cast<int>(box.x + 0.5f), static_cast<int>(box.y + 0.5f), static_cast<int>(box.width + 0.5f),
                        static_cast<int>(box.height + 0.5f)};
    SDL_RenderSetClipRect(renderer, &clip);

    const Camera* camera = MainCamera(w);
    if (camera) {
        const Color bg = camera->backgroundColor;
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(math::Clamp01(bg.r) * 255), static_cast<Uint8>(math::Clamp01(bg.g) * 255),
                               static_cast<Uint8>(math::Clamp01(bg.b) * 255), 255);
        SDL_RenderFillRect(renderer, &clip);
        cameraPosition = camera->transform().position();
        const float ortho = camera->orthographicSize > 0 ? camera->orthographicSize : 1;
        pixelsPerUnit = screen.y / (2 * ortho);
        DrawWorld();
    }
    DrawUi();
    texts.EndFrame();
    // Flights not seen for a while have ended.
    std::erase_if(flights, [this](const auto& kv) { return frame - kv.second.seen > 2; });
}

void SdlRenderer::Impl::DrawWorld() {
    std::vector<WorldItem> items;
    std::size_t age = 0;
    for (const SpriteRenderer* r : world->FindObjectsOfType<SpriteRenderer>()) {
        ++age;
        const GameObject& o = r->gameObject();
        if (!r->enabled() || r->sprite.empty() || o.GetComponent<ParticleEffect>() || UiTree::UnderCanvas(o)) continue;
        items.push_back({WorldItem::Kind::Sprite, r, LayerIndex(style.sortingLayers, r->sortingLayer), r->sortingOrder,
                         o.transform().position().z, age});
    }
    for (const Text* t : world->FindObjectsOfType<Text>()) {
        ++age;
        if (!t->enabled() || t->text.empty() || UiTree::UnderCanvas(t->gameObject())) continue;
        items.push_back({WorldItem::Kind::Text, t, 0, 0, t->transform().position().z, age});
    }
    for (const ParticleEffect* p : world->FindObjectsOfType<ParticleEffect>()) {
        ++age;
        if (!p->enabled() || !p->isPlaying() || UiTree::UnderCanvas(p->gameObject())) continue;
        const auto* r = p->GetComponent<SpriteRenderer>();
        items.push_back({WorldItem::Kind::Particles, p, r ? LayerIndex(style.sortingLayers, r->sortingLayer) : 0,
                         r ? r->sortingOrder : 0, p->transform().position().z, age});
    }
    std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.age < b.age;
    });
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
