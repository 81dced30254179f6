#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/sdl/SoftPicture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace engine {

// Text textures for one SDL renderer, drawn white so one texture serves any
// colour. Fonts are opened per pixel size (two faces: regular and bold);
// textures are kept while they are used and dropped a few seconds after.
class TextCache {
public:
    enum class Face : std::uint8_t { Regular, Bold };
    enum class Align : std::uint8_t { Left, Center, Right };
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t id = 0;  // a new one for every texture made (DrawList::NewPictureId)
        // Its coverage for the software compositor (a software renderer only).
        std::shared_ptr<const SoftPicture> soft;
    };

    TextCache(SDL_Renderer* renderer, std::filesystem::path regular, std::filesystem::path bold);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text at a pixel size, grown by `outline` pixels on every side when
    // outline > 0 (the glyphs' rim, drawn under the text). Lines longer than
    // wrapWidth (> 0) are wrapped and aligned. Null for empty text or no font.
    const Texture* Get(const std::string& text, Face face, int pixelSize, int outline, int wrapWidth, Align align);
    // The same, for a caller that draws the same text frame after frame:
    // `ref` keeps what it found, and while the text and its settings stay
    // it is answered without building and looking up the key.
    struct Ref;
    const Texture* Get(Ref& ref, const std::string& text, Face face, int pixelSize, int outline, int wrapWidth, Align align);
    // Width and height of the text on one line, without drawing it.
    bool Measure(const std::string& text, Face face, int pixelSize, int& width, int& height);
    // Once per display frame: forgets textures that have not been used lately.
    void EndFrame();
    bool hasFonts() const { return fontsFound_; }
    std::size_t size() const { return textures_.size(); }

private:
    _TTF_Font* Font(Face face, int pixelSize, int outline);
    SDL_Renderer* renderer_;
    std::filesystem::path regular_, bold_;
    bool fontsFound_ = false;
    bool software_ = false;
    std::map<std::tuple<Face, int, int>, _TTF_Font*> fonts_;
public:
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    struct Ref {
        std::string text;
        Face face = Face::Regular;
        int pixelSize = 0, outline = 0, wrapWidth = 0;
        Align align = Align::Left;
        Entry* entry = nullptr;
        std::uint64_t forgets = 0;  // the cache's count of forgotten textures then
    };

private:
    Entry* Find(const std::string& text, Face face, int pixelSize, int outline, int wrapWidth, Align align);
    std::unordered_map<std::string, Entry> textures_;
    std::uint64_t forgets_ = 0;  // textures forgotten so far: a kept Entry* holds while it stays
    std::string keyBuffer_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
