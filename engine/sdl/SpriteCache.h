#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/DecodedImage.h"
#include "engine/sdl/SoftPicture.h"
#include "engine/Vector.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Sprite textures by name for one SDL renderer: "bubble_red" is
// <artDir>/bubble_red.svg (or .png). An SVG is rasterised at the size it is
// first drawn at times the oversampling (2 on a GPU, so scaling tweens and
// HiDPI stay sharp), and again, larger, whenever a draw needs more pixels
// than the texture has: then at least 15% larger, so a picture that grows
// over a few frames is not rasterised in each of them. It never shrinks.
// Missing art is logged once and draws nothing. A name set in
// RuntimeSprites takes its picture from there, and a new one whenever it is
// set again.
//
// A frame is built as a list of calls before any is drawn, so a texture
// replaced by a larger one may still be drawn by the calls made before:
// it is kept until ReleaseReplaced.
class SpriteCache {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;  // none on a software renderer, which draws `soft`
        int width = 0, height = 0;  // texture pixels
        bool opaque = false;        // every pixel fully opaque: drawn without blending when it can be
        std::uint64_t id = 0;       // a new one for every texture made (DrawList::NewPictureId)
        // The largest rectangle of fully opaque pixels: blending leaves the
        // colour under it unseen, so it may be copied (empty when small).
        int solidX = 0, solidY = 0, solidW = 0, solidH = 0;
        // Its pixels for the software compositor (a software renderer only).
        std::shared_ptr<const SoftPicture> soft;
        bool made() const { return texture || soft; }
    };

    // The largest rectangle of fully opaque pixels of an ARGB8888 picture
    // (rows `pitch` bytes apart), or an empty one when it is under `least`
    // pixels.
    static void FindSolid(const void* pixels, int width, int height, int pitch, int least, int& x, int& y, int& w, int& h);
    // Solid rectangles smaller than this are not worth drawing apart.
    static constexpr int kLeastSolid = 1500;

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path artDir, float oversample);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The art's own size in pixels (an SVG's width and height); zero when
    // there is no such art.
    Vector2 ArtSize(const std::string& name);
    // A texture with at least `pixels` on its longer side where the art
    // allows, or null for missing art.
    const Sprite* Get(const std::string& name, float pixels);

    // What the cache holds of a name; only the cache reads it.
    struct Entry {
        const std::string* name = nullptr;  // its key in the cache
        bool missing = false;
        bool vector = false;
        bool runtime = false;          // from RuntimeSprites
        std::uint64_t generation = 0;  // of the runtime picture held
        std::string bytes;  // the file, kept for re-rasterising
        Vector2 art;
        Sprite sprite;
    };
    // A name looked up once, to be drawn again without looking it up: good
    // for as long as the cache lives and RuntimeSprites::changes() stays the
    // same (a name may come to be set there).
    Entry* Find(const std::string& name) { return &Load(name); }
    Vector2 ArtSize(Entry& e);
    const Sprite* Get(Entry& e, float pixels);

    int rasterizations() const { return rasterizations_; }
    // Frees the textures that larger ones replaced: call once no frame
    // built with them is still to be drawn.
    void ReleaseReplaced();

private:
    Entry& Load(const std::string& name);
    bool Rasterize(const std::string& name, Entry& e, int longSide);
    bool Upload(const std::string& name, Entry& e, const DecodedImage& picture);
    // Takes the surface, makes e's texture of it.
    bool Upload(const std::string& name, Entry& e, SDL_Surface* surface);

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    float oversample_;
    std::unordered_map<std::string, Entry> entries_;
    std::pair<const std::string, Entry>* last_ = nullptr;  // the entry looked up last
    std::uint64_t lastChanges_ = 0;                        // RuntimeSprites::changes() then
    int rasterizations_ = 0;
    std::vector<SDL_Texture*> replaced_;
    std::vector<std::shared_ptr<const SoftPicture>> replacedSoft_;
    bool software_ = false;  // keeps each picture's pixels for the software compositor
};

}  // namespace engine
