/*
 * Turns a World into a list of draw commands and plays it into the SDL renderer, whole or only
 * where it differs from the frame shown before. Build fills the list, sorted world items first and
 * the canvases over them; Draw or Update plays it and then swaps. The scene's structure is
 * gathered into flat tables, again only when the world or its sceneVersion changes, while enabled
 * flags, positions and looks are read for each frame. The tables keep raw pointers, so they rely
 * on sceneVersion moving when objects or components come or go.
 */
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/UiTree.h"
#include "engine/World.h"
#include "engine/sdl/SdlRendererImpl.h"

namespace engine {
namespace {

// An enabled camera tagged MainCamera wins; otherwise the first enabled one found is used. With
// none the answer is null, and Frame then draws only the UI.
const Camera* MainCamera(const World& world) {
    const Camera* first = nullptr;
    for (const Camera* c : world.FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

// A name that is not in the list sorts with the first layer instead of failing.
int LayerIndex(const std::vector<std::string>& layers, const std::string& name) {
    if (layers.size() < 2) return 0;  // one layer: every sprite sorts with the first
    const auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
}

}  // namespace

SdlRenderer::Impl::Impl(SDL_Renderer* r, std::filesystem::path artDir, RenderStyle s, float oversample)
    : renderer(r), style(std::move(s)), sprites(r, std::move(artDir), oversample), texts(r, style.regularFont, style.boldFont) {
    software = SoftCompositor::Serves(r);
}

// The textures are destroyed through the SDL renderer that made them, so that renderer must
// outlive this object.
SdlRenderer::Impl::~Impl() {
    for (auto& [key, copy] : scaled)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    for (auto& [key, copy] : turned)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    for (auto& [key, copy] : made)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::filesystem::path artDir, RenderStyle style, float oversample)
    : impl_(std::make_unique<Impl>(renderer, std::move(artDir), std::move(style), oversample)) {}

SdlRenderer::~SdlRenderer() = default;

const RenderStats& SdlRenderer::stats() const { return impl_->stats; }
int SdlRenderer::rasterizations() const { return impl_->sprites.rasterizations(); }
std::size_t SdlRenderer::keptTextures() const {
    return impl_->texts.size() + impl_->scaled.size() + impl_->turned.size() + impl_->made.size();
}

// Plays the complete list with no clip and without comparing it to the shown frame, then swaps as
// Update does.
void SdlRenderer::Draw(const World& world, const GameObject* pressed) {
    Build(world, pressed);
    impl_->Play(impl_->list, nullptr);
    impl_->Swap();
}

void SdlRenderer::Build(const World& world, const GameObject* pressed) {
    impl_->pressed = pressed;
    impl_->Frame(world);
}

// Plays the built list only inside the rectangles that differ from the shown frame, and answers
// those rectangles; an empty answer means the picture already matches.
std::vector<OutputRect> SdlRenderer::Update(Redraw how) {
    Impl& m = *impl_;
    // With no built frame there is nothing to compare or play, so only the ageing is done.
    if (!m.built) {
        m.Age();
        return {};
    }
    std::vector<SDL_Rect> rects;
    const SDL_Rect whole{0, 0, m.list.header().outputWidth, m.list.header().outputHeight};
    m.changeAmbient = false;
    // After Invalidate the shown list no longer describes the output, so a comparison could miss
    // areas; everything is drawn instead.
    if (!m.shownValid) rects = {whole};
    else rects = DrawList::Damage(m.shown, m.list, m.software ? DrawList::Compare::Pixels : DrawList::Compare::Exact, 16, &m.changeAmbient);
    // Whole widens a change of any size to the full output, but a frame without changes still
    // draws nothing.
    if (!rects.empty() && how == Redraw::Whole) rects = {whole};
    std::vector<OutputRect> out;
    for (const SDL_Rect& r : rects) {
        // A rectangle that covers the output is played without a clip, just as Draw does it.
        const bool all = r.x == 0 && r.y == 0 && r.w == whole.w && r.h == whole.h;
        m.Play(m.list, all ? nullptr : &r);
        out.push_back({r.x, r.y, r.w, r.h});
    }
    // Done even when no rectangle was found, so the frame just built is finished with either way.
    m.Swap();
    return out;
}

void SdlRenderer::Invalidate() { impl_->shownValid = false; }
void SdlRenderer::SetTargetSurface(SDL_Surface* surface) { impl_->target = surface; }
bool SdlRenderer::lastChangeAmbient() const { return impl_->changeAmbient; }

void SdlRenderer::Impl::Frame(const World& w) {
    // The last frame has been drawn or is given up for this one; the frame
    // shown is only compared with, never drawn again.
    sprites.ReleaseReplaced();
    world = &w;
    stats = {};
    // NodeLook compares its stamps with this number, so it must move before anything is drawn, or
    // the looks of the last frame would be used again.
    ++frame;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    screen = w.screenSize();
    box = Letterbox::Fit(static_cast<float>(outW), static_cast<float>(outH), screen);

    DrawList::Header header;
    header.outputWidth = outW;
    header.outputHeight = outH;
    // Adding 0.5 before the cut to int rounds to the nearest pixel: an x of 12.6 becomes 13.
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
        // Half the height the camera sees, in world units; zero or less is taken as 1 to keep the
        // division valid. A screen 1920 high with a size of 5 gives 192 pixels per unit.
        const float ortho = camera->orthographicSize > 0 ? camera->orthographicSize : 1;
        pixelsPerUnit = screen.y / (2 * ortho);
        DrawWorld();
    }
    DrawUi();
    stats.calls = static_cast<int>(list.commands().size());
    // Flights not seen for a while have ended.
    std::erase_if(flights, [this](const auto& kv) { return frame - kv.second.seen > 2; });
}

// The style's lookFor is asked once per object and may answer with an empty function, meaning no
// look of its own. Otherwise the shared look is bound to the object. The lambda holds references
// to both the object and style.look, so it may not outlive either.
RenderStyle::ObjectLook SdlRenderer::Impl::LookFor(const GameObject& o) const {
    if (style.lookFor) return style.lookFor(o);
    if (!style.look) return {};
    return [&o, &look = style.look](DrawLook& l) { look(o, l); };
}

// Lists the sprites, texts and particle effects that are not under a canvas, plus a node for each
// of their objects and its ancestors. Disabled components are listed too, because enabling one is
// checked per frame in DrawWorld.
void SdlRenderer::Impl::FindCandidates() {
    candidates.clear();
    nodes.clear();
    candidatesWorld = world;
    candidatesVersion = world->sceneVersion();
    // What sits under a canvas and each object's node, noted for this pass
    // in a table open to every object of the world at most half full: a
    // pass allocates nothing and never moves an entry.
    std::size_t bits = 6;
    while ((std::size_t{1} << bits) < 2 * world->objectCount() + 2) ++bits;
    // With 100 objects the table needs 202 slots, which makes bits 8 and the size 256. The power
    // of two lets mask stand in for a modulo.
    marks.assign(std::size_t{1} << bits, Mark{});
    const std::size_t mask = marks.size() - 1;
    const auto mark = [this, bits, mask](const GameObject& o) -> Mark& {
        // The top bits of the product choose the slot, and a taken slot passes the search on to
        // the next, wrapping at the end. The loop ends because free slots always remain.
        std::size_t i = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(&o) * 0x9E3779B97F4A7C15ull) >> (64 - bits));
        while (marks[i].object && marks[i].object != &o) i = (i + 1) & mask;
        marks[i].object = &o;
        return marks[i];
    };
    const auto under = [&mark](const auto& self, const GameObject& o) -> bool {
        Mark& m = mark(o);
        // A negative value means not worked out yet. Noting the answer on each ancestor lets
        // siblings stop at their parent instead of climbing to the root.
        if (m.underCanvas >= 0) return m.underCanvas != 0;
        const Transform* p = o.transform().parent();
        const bool yes = o.GetComponent<Canvas>() != nullptr || (p && self(self, p->gameObject()));
        m.underCanvas = yes ? 1 : 0;
        return yes;
    };
    const auto node = [this, &mark](const auto& self, const GameObject& o) -> std::uint32_t {
        Mark& m = mark(o);
        if (m.node != Mark::kNone) return m.node;
        const Transform* p = o.transform().parent();
        // The parent is added first, so its index is lower than the child's; the child's own index
        // is read after the recursion, which may have lengthened nodes. A root gets -1.
        const std::int32_t parent = p ? static_cast<std::int32_t>(self(self, p->gameObject())) : -1;
        m.node = static_cast<std::uint32_t>(nodes.size());
        nodes.push_back({&o, parent, LookFor(o)});
        return m.node;
    };
    // Ages rise across all three loops, counting skipped components as well, so candidates stand
    // in ascending age and no age occurs twice. DrawWorld needs both for its binary search and its
    // last tie-break.
    std::size_t age = 0;
    const auto add = [&](WorldItem::Kind kind, const Component& c) {
        candidates.push_back({static_cast<std::uint8_t>(kind), &c, age, node(node, c.gameObject()), {}, {}});
    };
    for (const SpriteRenderer* r : world->FindObjectsOfType<SpriteRenderer>()) {
        ++age;
        // A SpriteRenderer beside a ParticleEffect is not drawn by itself; DrawWorld reads the
        // layer and order of the particles from it.
        if (!r->gameObject().GetComponent<ParticleEffect>() && !under(under, r->gameObject())) add(WorldItem::Kind::Sprite, *r);
    }
    for (const Text* t : world->FindObjectsOfType<Text>()) {
        ++age;
        if (!under(under, t->gameObject())) add(WorldItem::Kind::Text, *t);
    }
    for (const ParticleEffect* p : world->FindObjectsOfType<ParticleEffect>()) {
        ++age;
        if (!under(under, p->gameObject())) add(WorldItem::Kind::Particles, *p);
    }
    nodeLooks.assign(nodes.size(), CarriedLook{});
    nodeFrames.assign(nodes.size(), 0);
}

// Works out a node's look at most once per frame, parents first, however many candidates share the
// node. nodeLooks is not resized here, so the parent's reference stays valid through the
// recursion.
const CarriedLook& SdlRenderer::Impl::NodeLook(std::uint32_t i) {
    if (nodeFrames[i] == frame) return nodeLooks[i];
    static const CarriedLook kTop;
    const Node& n = nodes[i];
    const CarriedLook& parent = n.parent >= 0 ? NodeLook(static_cast<std::uint32_t>(n.parent)) : kTop;
    CarriedLook& look = nodeLooks[i];
    // Below a hidden parent the object's look function is not called; the parent's state is simply
    // carried on.
    if (n.look && !parent.hidden) look = LookOf(n.look, WorldToScreen(n.object->transform().position()), parent);
    else Carry(parent, look);
    nodeFrames[i] = frame;
    return look;
}

void SdlRenderer::Impl::DrawWorld() {
    if (candidatesWorld != world || candidatesVersion != world->sceneVersion()) FindCandidates();
    std::vector<WorldItem>& items = frameItems;
    items.clear();
    // What a frame reads of the scene is mostly not in the cache any more
    // after the window slept: asked for a few candidates ahead, it comes in
    // side by side instead of one miss after another.
    constexpr std::size_t kAhead = 6;
    // One request per 64 bytes. Prefetching is only a hint, so it changes the timing and not the
    // result.
    const auto fetch = [](const void* p, std::size_t bytes) {
        for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(static_cast<const char*>(p) + at);
    };
    for (std::size_t k = 0; k < std::min(kAhead, candidates.size()); ++k) fetch(candidates[k].component, 128);
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        Candidate& c = candidates[k];
        if (k + kAhead < candidates.size()) fetch(candidates[k + kAhead].component, 128);
        fetch(&c.component->gameObject(), 256);
        switch (static_cast<WorldItem::Kind>(c.kind)) {
            case WorldItem::Kind::Sprite: {
                const auto* r = static_cast<const SpriteRenderer*>(c.component);
                if (!r->enabled() || r->sprite.empty()) break;
                items.push_back({WorldItem::Kind::Sprite, &c, LayerIndex(style.sortingLayers, r->sortingLayer), r->sortingOrder,
                                 r->transform().position().z, c.age});
                break;
            }
            case WorldItem::Kind::Text: {
                const auto* t = static_cast<const Text*>(c.component);
                if (!t->enabled() || t->text.empty()) break;
                // World text has no sorting layer of its own here, so it sorts as layer 0, order
                // 0, and only z and age place it.
                items.push_back({WorldItem::Kind::Text, &c, 0, 0, t->transform().position().z, c.age});
                break;
            }
            case WorldItem::Kind::Particles: {
                const auto* p = static_cast<const ParticleEffect*>(c.component);
                if (!p->enabled() || !p->isPlaying()) break;
                const auto* r = p->GetComponent<SpriteRenderer>();
                items.push_back({WorldItem::Kind::Particles, &c, r ? LayerIndex(style.sortingLayers, r->sortingLayer) : 0,
                                 r ? r->sortingOrder : 0, p->transform().position().z, c.age});
                break;
            }
        }
    }
    // Within a layer and order the larger z is drawn first and so lies beneath: z 5 goes before z
    // 2. Since ages are unique no two items tie, which keeps the result of the unstable std::sort
    // the same from frame to frame.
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
        std::vector<WorldItem>& again = frameItemsAgain;
        again.clear();
        for (std::size_t age : lastOrder) {
            // The ages in lastOrder are distinct, so when the counts match and each age is found,
            // again holds exactly the items of this frame. A missing age ends the loop early, and
            // the size check below then leads to a full sort.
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
        Candidate& c = *item.candidate;
        const CarriedLook& look = NodeLook(c.node);
        // Hidden items are dropped only after sorting, so they keep their place in lastOrder and
        // showing one again does not by itself force a sort.
        if (look.hidden) continue;
        switch (item.kind) {
            case WorldItem::Kind::Sprite: DrawSpriteRenderer(static_cast<const SpriteRenderer&>(*c.component), c.sprite, look); break;
            case WorldItem::Kind::Text: DrawWorldText(static_cast<const Text&>(*c.component), c.text, look); break;
            case WorldItem::Kind::Particles: DrawParticles(static_cast<const ParticleEffect&>(*c.component), look); break;
        }
    }
}

// Flattens the subtree of each root canvas into uiNodes and looks up the components DrawUi needs
// once, instead of on each frame. Canvases inside another canvas are passed over as roots, which
// keeps their objects from being listed twice.
void SdlRenderer::Impl::FindUi() {
    uiNodes.clear();
    uiCanvases.clear();
    uiWorld = world;
    uiVersion = world->sceneVersion();
    std::vector<UiTree::Entry> entries;
    for (const Canvas* c : world->FindObjectsOfType<Canvas>()) {
        if (!c->isRootCanvas()) continue;
        entries.clear();
        UiTree::AppendSubtree(c->gameObject(), entries);
        const std::size_t first = uiNodes.size();
        for (const UiTree::Entry& e : entries) {
            const GameObject& o = *e.object;
            uiNodes.push_back({&o, e.depth, LookFor(o), o.GetComponent<RectTransform>(), o.GetComponent<Image>(), o.GetComponent<Text>(),
                               o.GetComponent<ParticleEffect>(), o.GetComponent<SpriteRenderer>(), o.GetComponent<Button>(),
                               o.GetComponent<Toggle>(), {}, {}, {}});
        }
        // The range is kept as an index and a count, because uiNodes may move in memory while
        // later canvases are added.
        uiCanvases.push_back({c, first, uiNodes.size() - first});
    }
}

void SdlRenderer::Impl::DrawUi() {
    if (uiWorld != world || uiVersion != world->sceneVersion()) FindUi();
    // Canvases come and go with their enabled flag and sort by their order
    // (UiTree::RootCanvases' rule), neither of which changes the scene's
    // structure: looked at every frame.
    std::vector<const UiCanvas*>& roots = frameRoots;
    roots.clear();
    for (const UiCanvas& c : uiCanvases)
        if (c.canvas->enabled()) roots.push_back(&c);
    // Stable, so canvases with equal sortingOrder keep the order in which they were found.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const UiCanvas* a, const UiCanvas* b) { return a->canvas->sortingOrder < b->canvas->sortingOrder; });
    std::vector<CarriedLook>& stack = lookStack;
    for (const UiCanvas* root : roots) {
        const float canvasPixels = root->canvas->scaleFactor();  // screen pixels per canvas unit
        const GameObject& canvasObject = root->canvas->gameObject();
        int hiddenBelow = -1;  // depth of a hidden object whose subtree is skipped
        for (std::size_t k = root->first; k < root->first + root->count; ++k) {
            UiNode& e = uiNodes[k];
            // This relies on a subtree following its root directly. If depth 2 is hidden, the
            // nodes at depths 3 and 4 after it are skipped, and the next one at depth 2 or less
            // ends the skipping.
            if (hiddenBelow >= 0 && e.depth > hiddenBelow) continue;
            hiddenBelow = -1;
            const GameObject& o = *e.object;
            const RectTransform* rect = e.rect;
            // An object without a RectTransform is given the full screen as its rectangle, and its
            // pivot comes from its world position.
            const Rect screenRect = rect ? rect->ScreenRect() : Rect{0, 0, screen.x, screen.y};
            const Vector2 pivot = rect ? Vector2{screenRect.x + screenRect.width * rect->pivot().x,
                                                 screenRect.y + screenRect.height * rect->pivot().y}
                                       : WorldToScreen(o.transform().position());
            // The stack holds one look per depth, so the entry just below this one is the
            // parent's. It is resized before the references are taken, since growing could move
            // the entries.
            stack.resize(static_cast<std::size_t>(e.depth) + 1);
            static const CarriedLook kTop;
            const CarriedLook& parent = e.depth > 0 ? stack[static_cast<std::size_t>(e.depth) - 1] : kTop;
            CarriedLook& look = stack[static_cast<std::size_t>(e.depth)];
            if (e.look) look = LookOf(e.look, pivot, parent);
            else Carry(parent, look);
            if (look.hidden) {
                hiddenBelow = e.depth;
                continue;
            }
            // The object's turn on the canvas (cameras do not turn here).
            const float degrees = o.transform().eulerAngles().z;
            // A button decides before a toggle, and an object with neither counts as interactable.
            const bool interactable = e.button ? e.button->interactable : e.toggle ? e.toggle->interactable : true;
            if (e.image && e.image->enabled()) {
                DrawImage(*e.image, e.imageSprite, o, interactable, screenRect, degrees, look);
            } else if (!look.sprite.empty() && rect) {
                // Art the look puts where the scene has only a rectangle.
                static const Image kPlain;
                DrawImage(kPlain, e.imageSprite, o, interactable, screenRect, degrees, look);
            }
            if (e.text && e.text->enabled() && !e.text->text.empty()) {
                const float local = rect ? rect->rect().height : 0;
                // Screen pixels per local unit: a rectangle 40 units high that covers 80 pixels
                // gives 2. Without a usable height the scale is 1.
                const float perUnit = local > 0 ? screenRect.height / local : 1;
                DrawText(*e.text, e.textMemo, screenRect, perUnit, look);
            }
            const ParticleEffect* particles = e.particles;
            const SpriteRenderer* sprite = e.sprite;
            // A ParticleEffect takes the sprite's place even while it is disabled or not playing,
            // so nothing is drawn for the pair then.
            if ((particles && particles->enabled() && particles->isPlaying()) || (!particles && sprite && sprite->enabled())) {
                // The canvas's own scale is divided out before scaleFactor is applied, so it is
                // not counted twice. A canvas at 0.5, an object at 1.5 and a scaleFactor of 2 give
                // 3 * 2 = 6. A canvas scale of 0 would divide by zero, so the ratio is then taken
                // as 1.
                const float canvasScale = std::fabs(canvasObject.transform().lossyScale().x);
                const float onCanvas = canvasScale > 0 ? std::fabs(o.transform().lossyScale().x) / canvasScale : 1;
                const OnCanvas place{pivot, onCanvas * canvasPixels};
                if (particles) DrawParticles(*particles, look, &place);
                else if (!sprite->sprite.empty()) DrawSpriteRenderer(*sprite, e.rendererSprite, look, &place);
            }
        }
    }
}

}  // namespace engine
