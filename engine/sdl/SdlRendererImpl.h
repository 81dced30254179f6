#pragma once
// Private to the SDL renderer's sources.
#include <SDL.h>

#include <string>
#include <vector>
#include <unordered_map>

#include "engine/Rect.h"
#include "engine/Vector.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SoftCompositor.h"
#include "engine/sdl/SoftPicture.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextCache.h"

namespace engine {

class Button;
class Camera;
class Canvas;
class Component;
class GameObject;
class Image;
class ParticleEffect;
class RectTransform;
class SpriteRenderer;
class Text;
class Toggle;
class Transform;

// p -> p * k + b on reference-screen points: what the looks of an object and
// its parents do to it.
struct LookAffine {
    float k = 1;
    Vector2 b;
    Vector2 operator()(Vector2 p) const { return p * k + b; }
    LookAffine Then(const LookAffine& inner) const { return {k * inner.k, inner.b * k + b}; }
};

// A look carried down the hierarchy.
struct CarriedLook {
    LookAffine affine;
    float alpha = 1;
    Color tint = Color::White();
    std::string sprite;    // the object's own, not carried
    float ownAlpha = -1;   // the object's own, not carried
    bool hidden = false;
    bool ambient = false;
};

struct SdlRenderer::Impl {
    Impl(SDL_Renderer* r, std::filesystem::path artDir, RenderStyle s, float oversample);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    SDL_Renderer* renderer;
    RenderStyle style;
    SpriteCache sprites;
    TextCache texts;
    RenderStats stats;
    // A software renderer fills whole pixels and keeps scaled copies.
    bool software = false;
    DrawList list;   // the frame being built, then drawn
    DrawList shown;  // what the output shows
    bool shownValid = false;
    bool built = false;  // list holds a frame not yet drawn
    bool changeAmbient = false;

    // Pictures scaled to the size they are drawn (software renderer).
    struct Scaled {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
        SDL_Rect solid{};
        bool solidFound = false;  // looked for on the second use: many sizes are drawn once
        std::unique_ptr<SoftPicture> soft;
        std::uint32_t frames = 0;  // frames it was drawn in
    };
    struct ScaledKey {
        std::uint64_t picture;
        int x, y, w, h, outW, outH;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledHash {
        std::size_t operator()(const ScaledKey& k) const {
            std::size_t h = std::hash<std::uint64_t>{}(k.picture);
            for (int v : {k.x, k.y, k.w, k.h, k.outW, k.outH}) h = h * 1000003u ^ static_cast<std::size_t>(v);
            return h;
        }
    };
    std::unordered_map<ScaledKey, Scaled, ScaledHash> scaled;
    // Pictures turned as they are drawn (software renderer), placed from
    // where the turned call would be by (dx, dy).
    struct Turned {
        SDL_Texture* texture = nullptr;
        int dx = 0, dy = 0, w = 0, h = 0;
        std::uint64_t lastUsed = 0;
        std::unique_ptr<SoftPicture> soft;
        std::uint32_t frames = 0;
    };
    struct TurnedKey {
        std::uint64_t picture;
        int x, y, w, h;          // source rectangle
        float outW, outH, angle;
        int flip;
        bool operator==(const TurnedKey&) const = default;
    };
    struct TurnedHash {
        std::size_t operator()(const TurnedKey& k) const {
            std::size_t h = std::hash<std::uint64_t>{}(k.picture);
            for (int v : {k.x, k.y, k.w, k.h, k.flip}) h = h * 1000003u ^ static_cast<std::size_t>(v);
            for (float v : {k.outW, k.outH, k.angle}) h = h * 1000003u ^ std::hash<float>{}(v);
            return h;
        }
    };
    std::unordered_map<TurnedKey, Turned, TurnedHash> turned;
    // SDL textures made of pictures kept only for the compositor, by
    // picture, for the calls SDL draws (a tint, a turn, a scaling, a fan).
    struct Made {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
        std::uint32_t frames = 0;
    };
    std::unordered_map<std::uint64_t, Made> made;
    std::uint64_t plays = 0;
    // Plain, faded and one-colour copies are drawn by the compositor on the
    // output's pixels: a window's surface, or `target` when set.
    SoftCompositor compositor;
    SDL_Surface* target = nullptr;
    bool sdlDrew = false;  // SDL may hold calls not yet on the pixels
    SDL_Surface* OutputSurface() const;
    // The pixels of the texture the renderer draws on now, for the compositor.
    std::unique_ptr<SoftPicture> ReadTarget(int w, int h, SoftPicture::Kind kind);

    // --- this frame ---
    const World* world = nullptr;
    const GameObject* pressed = nullptr;
    Letterbox box;
    Vector2 screen{480, 800};
    Vector3 cameraPosition;
    float pixelsPerUnit = 100;  // reference pixels per world unit
    // A sprite's name looked up once for an object that draws it frame
    // after frame, looked up again when the name changes.
    struct SpriteMemo {
        SpriteCache::Entry* entry = nullptr;  // its name is the entry's
        float unitsPerPixel = 0;
        std::uint64_t runtimeChanges = 0;
    };
    SpriteCache::Entry& Resolve(SpriteMemo& memo, const std::string& name);
    // A text's textures (the text and its rim) looked up likewise.
    struct TextMemo {
        TextCache::Ref text, outline;
    };

    // What the world pass may draw, worked out again when the scene's
    // structure changes: sprites (not on an effect, not on a canvas), texts
    // and particle effects, each with its place in the order they were found
    // and the node of its object.
    struct Candidate {
        std::uint8_t kind;
        const Component* component;
        std::size_t age;
        std::uint32_t node;
        SpriteMemo sprite;
        TextMemo text;
    };
    std::vector<Candidate> candidates;
    // One thing the world pass draws, with what it sorts by.
    struct WorldItem {
        enum class Kind : std::uint8_t { Sprite, Text, Particles } kind;
        Candidate* candidate;
        int layer;
        int order;
        float z;
        std::size_t age;
    };
    // Kept from frame to frame, so a frame allocates nothing.
    std::vector<WorldItem> frameItems, frameItemsAgain;
    std::vector<std::size_t> lastOrder;  // the ages of the last frame's items as drawn
    const World* candidatesWorld = nullptr;
    std::uint64_t candidatesVersion = 0;
    void FindCandidates();
    // An object as FindCandidates met it: its node, and whether it sits under a canvas.
    struct Mark {
        static constexpr std::uint32_t kNone = ~std::uint32_t{0};
        const GameObject* object = nullptr;
        std::uint32_t node = kNone;
        std::int8_t underCanvas = -1;  // not known yet
    };
    std::vector<Mark> marks;
    // The candidates' objects and all above them, each after its parent,
    // with the look the style gives it: an object without one carries its
    // parent's and is not looked at at all.
    struct Node {
        const GameObject* object;
        std::int32_t parent;
        RenderStyle::ObjectLook look;
    };
    std::vector<Node> nodes;
    std::vector<CarriedLook> nodeLooks;
    std::vector<std::uint64_t> nodeFrames;  // the frame each node's look is from
    const CarriedLook& NodeLook(std::uint32_t node);
    // An object's look for this structure of the scene (empty: none).
    RenderStyle::ObjectLook LookFor(const GameObject& o) const;

    // The UI in drawing order, canvas by canvas, with what each object has
    // to draw, worked out again when the scene's structure changes.
    struct UiNode {
        const GameObject* object;
        int depth;
        RenderStyle::ObjectLook look;
        const RectTransform* rect;
        const Image* image;
        const Text* text;
        const ParticleEffect* particles;
        const SpriteRenderer* sprite;
        const Button* button;
        const Toggle* toggle;
        SpriteMemo imageSprite, rendererSprite;
        TextMemo textMemo;
    };
    struct UiCanvas {
        const Canvas* canvas;
        std::size_t first, count;  // its objects in uiNodes
    };
    std::vector<UiNode> uiNodes;
    std::vector<UiCanvas> uiCanvases;  // the root canvases, in the order they were added
    std::vector<const UiCanvas*> frameRoots;
    std::vector<CarriedLook> lookStack;
    const World* uiWorld = nullptr;
    std::uint64_t uiVersion = 0;
    void FindUi();

    // --- particles: where a flight began, found from its progress ---
    struct Flight {
        Vector3 start;
        std::uint64_t seen = 0;
    };
    std::unordered_map<const ParticleEffect*, Flight> flights;
    std::uint64_t frame = 0;

    void Frame(const World& w);
    void DrawWorld();
    void DrawUi();

    // Playing a built frame (SdlRendererPlay.cpp): all of it, or what
    // falls in one output rectangle.
    void Play(const DrawList& frame, const SDL_Rect* region);
    void Execute(const DrawList& frame, const DrawCommand& c);
    const Scaled* ScaledCopy(const DrawCommand& c, const SDL_Rect& src);
    // Copies src of a texture to dst, the opaque part `solid` without blending.
    void CopyParts(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& solid, const DrawCommand& c);
    // Has the compositor draw src of a picture at (x, y); false when SDL must.
    bool Composite(const SoftPicture* picture, const SDL_Rect& src, int x, int y, const DrawCommand& c);
    const Turned* TurnedCopy(const DrawCommand& c);
    // The call's SDL texture, made of its picture if it has none.
    SDL_Texture* TextureOf(const DrawCommand& c);
    // The call's whole picture.
    static SDL_Rect WholeOf(const DrawCommand& c);
    SDL_Texture* ScaledTexture(const DrawCommand& c, const SDL_Rect& src);
    SDL_Texture* TurnedTexture(const DrawCommand& c, const Turned& t);
    void Used(std::uint64_t& lastUsed, std::uint32_t& frames) const;
    bool Unused(std::uint64_t lastUsed, std::uint32_t frames) const;
    void ForgetUnusedCopies();
    void Swap();
    // The clock kept copies and texts are forgotten by: once a display frame.
    void Age();

    // Helpers (SdlRendererDraw.cpp).
    Vector2 WorldToScreen(Vector3 p) const;
    SDL_FRect ToOutput(const Rect& screenRect) const;
    float UnitsPerPixel(const std::string& sprite) const;
    CarriedLook LookOf(const RenderStyle::ObjectLook& look, Vector2 pivot, const CarriedLook& parent) const;
    // The parent's look carried to an object that has none of its own.
    static void Carry(const CarriedLook& parent, CarriedLook& out);
    // How a sprite is painted: its colour and alpha mod, and whether it
    // blends or is copied over.
    static SDL_BlendMode Blending(const SpriteCache::Sprite& s, Color c, bool upright);
    // A sprite centred on a screen point, sized in reference pixels, turned
    // counter-clockwise by `degrees`.
    void DrawSprite(SpriteCache::Entry& art, Vector2 center, Vector2 size, float degrees, bool flipX, bool flipY, Color c);
    // Where a sprite under a canvas goes: there an art pixel is a canvas
    // unit (times the object's scale on the canvas), not a world size.
    struct OnCanvas {
        Vector2 pivot;           // reference-screen point
        float pixelsPerArtPixel;  // reference-screen pixels
    };
    // Sizes in the world by the style's units per pixel, or on a canvas.
    void DrawSpriteRenderer(const SpriteRenderer& r, SpriteMemo& memo, const CarriedLook& look, const OnCanvas* canvas = nullptr);
    void DrawWorldText(const Text& t, TextMemo& memo, const CarriedLook& look);
    void DrawParticles(const ParticleEffect& p, const CarriedLook& look, const OnCanvas* canvas = nullptr);

    // UI (SdlRendererUi.cpp).
    // `interactable`: a switched-off control is drawn faded.
    void DrawImage(const Image& image, SpriteMemo& memo, const GameObject& owner, bool interactable, const Rect& rect, float degrees,
                   const CarriedLook& look);
    void DrawText(const Text& text, TextMemo& memo, const Rect& rect, float pixelsPerUnit, const CarriedLook& look);
    void DrawTextAt(const std::string& s, TextMemo& memo, TextCache::Face face, int px, Color color, const Rect& rect, int anchor);
};

// Inline: every drawn object tints with it, some twice.
inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
