#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/DecodedImage.h"
#include "engine/Vector.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Sprite textures by name for one SDL renderer: "bubble_red" is
// <artDir>/bubble_red.svg (or .png). An SVG is rasterised at the size it is
// drawn at times the oversampling (2 in a window, so scaling tweens and
// HiDPI stay sharp), and again, larger, whenever a draw needs more pixels
// than the texture has; it never shrinks. Missing art is logged once and
// draws nothing. A name set in RuntimeSprites takes its picture from there,
// and a new one whenever it is set again.
class SpriteCache {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // texture pixels
        bool opaque = false;        // every pixel fully opaque: drawn without blending when it can be
    };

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

    int rasterizations() const { return rasterizations_; }

private:
    struct Entry {
        bool missing = false;
        bool vector = false;
        bool runtime = false;          // from RuntimeSprites
        std::uint64_t generation = 0;  // of the runtime picture held
        std::string bytes;  // the file, kept for re-rasterising
        Vector2 art;
        Sprite sprite;
    };
    Entry& Load(const std::string& name);
    bool Rasterize(const std::string& name, Entry& e, int longSide);
    bool Upload(const std::string& name, Entry& e, const DecodedImage& picture);
    // Takes the surface, makes e's texture of it.
    bool Upload(const std::string& name, Entry& e, SDL_Surface* surface);

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    float oversample_;
    std::unordered_map<std::string, Entry> entries_;
    int rasterizations_ = 0;
};

}  // namespace engine
