/*
 * Turns strings into white glyph pictures and keeps them for reuse. A request is clamped to a
 * valid size and rim, then answered from the caller's Ref or from a string key; on a miss SDL_ttf
 * renders a surface, which becomes either a software coverage picture or an SDL texture. Lookups
 * stamp the entry with the current frame, and EndFrame advances that frame and drops entries whose
 * stamp has grown old. The running count of drops tells a Ref when its kept pointer can no longer
 * be used.
 */
#include "engine/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>

#include "engine/Log.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SoftCompositor.h"

namespace engine {
namespace {
// Counted in EndFrame calls. The sweep runs on every 60th frame, so an unused entry goes between
// 181 and 240 frames after its last use.
constexpr std::uint64_t kKeepFrames = 180;
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 256;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path regular, std::filesystem::path bold)
    : renderer_(renderer), regular_(std::move(regular)), bold_(std::move(bold)) {
    // One installed face is enough, since Font falls back to the other. This is checked only here:
    // fonts installed later are not noticed by this cache.
    fontsFound_ = std::filesystem::exists(regular_) || std::filesystem::exists(bold_);
    software_ = SoftCompositor::Serves(renderer);
    if (!fontsFound_) Log::Write("No font at " + regular_.string() + " or " + bold_.string() + ": texts are not drawn");
}

// Must run before the renderer is destroyed, which would free its textures itself, and before
// TTF_Quit, since the open fonts are closed here.
TextCache::~TextCache() {
    for (auto& [key, e] : textures_)
        if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

// The outline is a setting of the TTF_Font itself, so it is part of the key: plain and rimmed text
// of one size use separate fonts and never change each other's rim.
TTF_Font* TextCache::Font(Face face, int pixelSize, int outline) {
    const auto key = std::make_tuple(face, pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // Either face stands in for the other when only one is installed.
    std::filesystem::path path = face == Face::Bold ? bold_ : regular_;
    if (!std::filesystem::exists(path)) path = face == Face::Bold ? regular_ : bold_;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) Log::Write("Cannot open font " + path.string() + ": " + TTF_GetError());
    else if (outline > 0) TTF_SetFontOutline(font, outline);
    // A failed open is stored as null too, so it is logged once and not tried again for each text.
    fonts_[key] = font;
    return font;
}

// Measures with the font without a rim, so a caller drawing an outline has to add it. With no font
// at all it answers false and leaves width and height untouched.
bool TextCache::Measure(const std::string& text, Face face, int pixelSize, int& width, int& height) {
    if (!fontsFound_) return false;
    TTF_Font* font = Font(face, std::clamp(pixelSize, kMinPixels, kMaxPixels), 0);
    return font && TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0;
}

const TextCache::Texture* TextCache::Get(Ref& ref, const std::string& text, Face face, int pixelSize, int outline, int wrapWidth,
                                         Align align) {
    if (text.empty() || !fontsFound_) return nullptr;
    // Clamped before the comparison because the Ref stores clamped values: a request for 300 is
    // compared as 256 and still matches. The rim is at most a third of the size, so 20 pixels
    // allow 6.
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    outline = std::clamp(outline, 0, pixelSize / 3);
    // Inserting into an unordered_map leaves pointers to its elements valid and only erasing ends
    // them, so an unchanged forgets_ proves the entry is still there. One drop makes all Refs look
    // up again.
    if (ref.entry && ref.forgets == forgets_ && ref.face == face && ref.pixelSize == pixelSize && ref.outline == outline &&
        ref.wrapWidth == wrapWidth && ref.align == align && ref.text == text) {
        ref.entry->lastUsed = frame_;
        return &ref.entry->texture;
    }
    Entry* e = Find(text, face, pixelSize, outline, wrapWidth, align);
    ref = {text, face, pixelSize, outline, wrapWidth, align, e, forgets_};
    return e ? &e->texture : nullptr;
}

const TextCache::Texture* TextCache::Get(const std::string& text, Face face, int pixelSize, int outline, int wrapWidth,
                                         Align align) {
    Entry* e = Find(text, face, pixelSize, outline, wrapWidth, align);
    return e ? &e->texture : nullptr;
}

TextCache::Entry* TextCache::Find(const std::string& text, Face face, int pixelSize, int outline, int wrapWidth, Align align) {
    if (text.empty() || !fontsFound_) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    outline = std::clamp(outline, 0, pixelSize / 3);
    // Every text drawn asks each frame: the key is built in a kept buffer,
    // so a text already made costs no allocation.
    std::string& key = keyBuffer_;
    key.assign(text);
    // The separator keeps the text apart from the numbers after it: "Play" in bold at 24, rim 2,
    // no wrapping, centred, gives "Play", the separator, then "1,24,2,0,1".
    key += '\x1f';
    for (const int v : {static_cast<int>(face), pixelSize, outline, wrapWidth, static_cast<int>(align)}) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        key.append(digits, end);
        key += ',';
    }
    key.pop_back();
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(face, pixelSize, outline);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    // Whether it wraps is decided on the glyphs without their rim.
    int w = 0, h = 0;
    if (TTF_Font* plain = outline > 0 ? Font(face, pixelSize, 0) : font) TTF_SizeUTF8(plain, text.c_str(), &w, &h);
    // A newline takes the wrapped call even without a wrap width, as the plain call draws a single
    // line.
    const bool wrap = text.find('\n') != std::string::npos || (wrapWidth > 0 && w > wrapWidth);
    SDL_Surface* surface = nullptr;
    if (wrap) {
        // Alignment stays set on the font, which texts of different alignment share, so it is set
        // before each wrapped rendering.
        TTF_SetFontWrappedAlign(font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
        // A width of 0 makes SDL_ttf break at newlines only; a negative wrapWidth is treated the
        // same way.
        surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, std::max(0, wrapWidth));
    } else {
        surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    if (!surface) return nullptr;
    // The glyphs are white: on a software renderer their alpha is all its
    // compositor needs, and an SDL texture is made only when SDL draws one.
    std::shared_ptr<const SoftPicture> soft;
    if (software_) soft = SoftPicture::FromSurface(surface, SoftPicture::Kind::Coverage);
    SDL_Texture* texture = soft ? nullptr : SDL_CreateTextureFromSurface(renderer_, surface);
    Entry e{{texture, surface->w, surface->h, DrawList::NewPictureId(), std::move(soft)}, frame_};
    SDL_FreeSurface(surface);
    // Nothing is stored on failure, so the next request for this text tries again.
    if (!texture && !e.texture.soft) return nullptr;
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return &textures_.emplace(key, e).first->second;
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // An entry used in the frame just ended has an age of 1 here, so texts drawn steadily are
        // not dropped.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = textures_.erase(it);
            ++forgets_;
        } else {
            ++it;
        }
    }
}

}  // namespace engine
