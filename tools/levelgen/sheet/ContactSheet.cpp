/*
 * Reads the finished level files of a range of worlds and paints their boards as small tiles on
 * one PNG. It makes two passes: the first parses the files and finds each world's tallest board,
 * because the picture's height must be known before its surface exists; the second draws world by
 * world from the parsed levels. Bubble IDs and subtypes are turned into art names, and a sprite
 * cache renders a drawing once for each size. An unreadable file, missing art or a failed write
 * throws, while a missing font merely leaves out its labels.
 */
#include "ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

#include "LevelReader.h"
#include "LevelWriter.h"
#include "Mechanics.h"
#include "WorldLook.h"
#include "board/BubbleCatalogue.h"

namespace levelgen {

namespace {

using C = BubbleCatalogue;

// Cell pitch in pixels; rows are 0.86 of it apart, as in the game.
constexpr int kCell = 9;
constexpr double kRowPitch = 0.86;
constexpr int kLabel = 14;
// Room for twelve cells, the half cell that odd rows shift by, and a margin: 108 + 4 + 8 = 120
// pixels, as the half of 9 is cut to 4.
constexpr int kTileW = kCell * 12 + kCell / 2 + 8;
// A world's row is as tall as its tallest board.
int TileHeight(int rows) { return static_cast<int>(rows * kCell * kRowPitch) + kCell + kLabel + 6; }
constexpr int kLeft = 150;
constexpr int kTop = 8;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The game's three backgrounds, by a world's look.
constexpr const char* kBackgrounds[3] = {"bg_game", "bg_home", "bg_map_tile"};

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Renders the SVG art and keeps the results. The cache owns the surfaces, so a pointer from Get
// holds only as long as the Art object and must not be freed by the caller.
class Art {
public:
    explicit Art(std::filesystem::path dir) : dir_(std::move(dir)) {}
    SDL_Surface* Get(const std::string& name, int w, int h) {
        // The size is part of the key, since an SVG is rasterised for one size and the same name
        // at another needs its own surface.
        const std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second.get();
        SDL_RWops* rw = SDL_RWFromFile((dir_ / (name + ".svg")).c_str(), "rb");
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        // The stream is closed whether or not loading worked, before a failure is thrown.
        if (rw) SDL_RWclose(rw);
        if (!s) throw std::runtime_error("cannot draw " + name + ".svg: " + IMG_GetError());
        return cache_.emplace(key, Surface(s)).first->second.get();
    }

private:
    std::filesystem::path dir_;
    std::map<std::string, Surface> cache_;
};

// The art of a bubble kind, and the overlay it carries.
std::pair<std::string, std::string> Looks(int id) {
    switch (id) {
        case C::BLUE: return {"bubble_blue", ""};
        case C::RED: return {"bubble_red", ""};
        case C::YELLOW: return {"bubble_yellow", ""};
        case C::GREEN: return {"bubble_green", ""};
        case C::PURPLE: return {"bubble_purple", ""};
        case C::PINK: return {"bubble_pink", ""};
        case C::ID_FIRE: return {"bubble_fire", ""};
        case C::ID_WATER: return {"bubble_water", ""};
        case C::ID_VINE: return {"bubble_vine", ""};
        case C::ID_SUN: return {"bubble_sun", ""};
        case C::ID_METAL: return {"bubble_metal", ""};
        case C::ID_SPIKE: return {"bubble_spike", ""};
        case C::ID_FROZEN: return {"bubble_ice", ""};
        case C::ID_DEATH: return {"bubble_death", ""};
        case C::ID_QUESTION: return {"bubble_neutral", "overlay_question"};
        case C::ID_CLOUD: return {"bubble_cloud", ""};
        case C::ID_LANTERN_DRAIN: return {"bubble_lantern_drain", ""};
        default: break;
    }
    if (id >= 65 && id <= 68) return {"bubble_gift", ""};
    if (C::IsCannon(id)) return {"bubble_cannon", ""};
    // Three IDs each lead to the first two bumper drawings: 22, 29 and 30 to the first, 23, 33 and
    // 34 to the second. The other bumpers get the third.
    if (C::IsABounce(id)) return {id == 22 || id == 29 || id == 30 ? "bubble_bumper_1" : id == 23 || id == 33 || id == 34 ? "bubble_bumper_2" : "bubble_bumper_3", ""};
    if (C::IsSmoke(id)) return {"bubble_neutral", "overlay_smoke"};
    if (C::IsLock(id)) return {"bubble_neutral", "overlay_lock_1"};
    if (C::IsChain(id)) return {"bubble_neutral", "overlay_chain_1"};
    if (C::isRandomID(id)) return {"bubble_rainbow", ""};
    // An ID that no rule above knows still gets a plain bubble, so the sheet is drawn to the end.
    return {"bubble_neutral", ""};
}

std::string AccessoryOf(int sub) {
    switch (sub) {
        case C::SUBTYPE_KID: return "acc_kid";
        case C::SUBTYPE_BANDIT: return "acc_bandit";
        case C::SUBTYPE_PLUS: return "acc_plus";
        case C::SUBTYPE_LANTERN_FILL: return "acc_lantern_fill";
        default: return "";
    }
}

// Reduces a picture to its mean colour by summing the channels over its pixels. The result is in
// the format of the surface it will be painted on, which may differ from the picture's own.
Uint32 Average(SDL_Surface* s, const SDL_PixelFormat* format) {
    unsigned long r = 0, g = 0, b = 0, n = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            // A pixel may be fewer than four bytes, so only its own bytes are copied and the rest
            // of px stays zero.
            Uint32 px = 0;
            std::memcpy(&px, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
            Uint8 pr, pg, pb, pa;
            SDL_GetRGBA(px, s->format, &pr, &pg, &pb, &pa);
            r += pr;
            g += pg;
            b += pb;
            ++n;
        }
    SDL_UnlockSurface(s);
    // A little darker, so the bubbles stand out.
    const auto shade = [n](unsigned long v) { return static_cast<Uint8>(n ? v * 3 / (4 * n) : 0); };
    return SDL_MapRGB(format, shade(r), shade(g), shade(b));
}

void Blit(SDL_Surface* from, SDL_Surface* to, int x, int y) {
    SDL_Rect at{x, y, from->w, from->h};
    SDL_BlitSurface(from, nullptr, to, &at);
}

void Text(TTF_Font* font, SDL_Surface* to, const std::string& text, int x, int y) {
    if (!font) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return;
    Blit(s, to, x, y);
    SDL_FreeSurface(s);
}

}  // namespace

void ContactSheet::Draw(const std::filesystem::path& levels, const std::filesystem::path& art, const std::filesystem::path& out,
                        int firstWorld, int lastWorld) {
    if (TTF_Init() != 0) throw std::runtime_error("cannot start the font renderer");
    TTF_Font* font = TTF_OpenFont(kFont, 11);
    TTF_Font* title = TTF_OpenFont(kFont, 13);
    // The boards first, to size the picture.
    std::map<int, Level> boards;
    std::map<int, int> worldRows;
    for (int level = LevelOf(firstWorld, 1); level <= LevelOf(lastWorld, 10); ++level) {
        const std::filesystem::path file = levels / LevelWriter::FileName(level);
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + file.string());
        const Level lv = LevelReader::Parse(level, std::string(std::istreambuf_iterator<char>(in), {}));
        // Rows count from 0, so a bubble at y 11 means a board of at least 12 rows.
        for (const LevelBubble& b : lv.bubbles) worldRows[WorldOf(level)] = std::max(worldRows[WorldOf(level)], b.y + 1);
        boards.emplace(level, lv);
    }
    int height = kTop + 8;
    // A world is given the height of at least nine rows. Nine rows take 69 + 9 + 14 + 6 = 98
    // pixels, twelve take 121.
    for (const auto& [w, rows] : worldRows) height += TileHeight(std::max(rows, 9));
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, kLeft + 10 * kTileW + 8, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!sheet) throw std::runtime_error("cannot make the picture");
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 24, 28, 40));
    Art sprites(art);
    int top = kTop;
    for (int w = firstWorld; w <= lastWorld; ++w) {
        const WorldLook& look = WorldLook::Of(w);
        // Has to follow the same rule as the height sum above, or the strips would not end at the
        // picture's bottom.
        const int kTileH = TileHeight(std::max(worldRows[w], 9));
        Text(title, sheet.get(), std::to_string(w) + ". " + std::string(look.name), 8, top + kTileH / 2 - 16);
        Text(font, sheet.get(), std::string(MotifName(look.motif)), 8, top + kTileH / 2 + 2);
        for (int i = 1; i <= 10; ++i) {
            const int level = LevelOf(w, i);
            const Level& lv = boards.at(level);
            const int left = kLeft + (i - 1) * kTileW;
            // The world's background, as its one average colour: the sheet
            // is about the boards, and stays small.
            SDL_Rect tile{left + 2, top + 2, kTileW - 4, kTileH - 4};
            SDL_FillRect(sheet.get(), &tile, Average(sprites.Get(kBackgrounds[look.background], 16, 16), sheet->format));
            Text(font, sheet.get(), std::to_string(level), left + 5, top + 3);
            // Rows of this board alone: a board lower than its neighbours hangs from the top of
            // its tile.
            int rows = 1;
            for (const LevelBubble& b : lv.bubbles) rows = std::max(rows, b.y + 1);
            for (const LevelBubble& b : lv.bubbles) {
                // Level rows count upwards and pixels downwards, so y is turned over. With 12
                // rows, y 11 lands at offset 0 and y 0 at 85, the whole part of 11 * 9 * 0.86.
                const int down = rows - 1 - b.y;
                const int x = left + 4 + b.x * kCell + (b.y % 2 ? kCell / 2 : 0);
                const int y = top + kLabel + 4 + static_cast<int>(down * kCell * kRowPitch);
                const auto [body, overlay] = Looks(b.typeID);
                // Later blits cover earlier ones, so this order puts a kid on top of its bubble
                // and of any smoke or chain.
                Blit(sprites.Get(body, kCell, kCell), sheet.get(), x, y);
                if (!overlay.empty()) Blit(sprites.Get(overlay, kCell, kCell), sheet.get(), x, y);
                if (const std::string acc = AccessoryOf(b.subType); !acc.empty())
                    Blit(sprites.Get(acc, kCell, kCell), sheet.get(), x, y);
            }
        }
        top += kTileH;
    }
    // Fonts have to be closed before TTF_Quit shuts the library down.
    if (font) TTF_CloseFont(font);
    if (title) TTF_CloseFont(title);
    TTF_Quit();
    // Without an alpha channel the file is a quarter smaller.
    Surface flat(SDL_ConvertSurfaceFormat(sheet.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!flat || IMG_SavePNG(flat.get(), out.c_str()) != 0) throw std::runtime_error("cannot write " + out.string());
}

}  // namespace levelgen
