#if BL_HAVE_SDL
#include "engine/sdl/SoftCompositor.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/sdl/SoftPicture.h"

namespace engine {
namespace {

using Kind = SoftPicture::Kind;

std::uint32_t& PixelOf(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

struct Surface {
    explicit Surface(int w, int h, Uint32 format = SDL_PIXELFORMAT_ARGB8888)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
    ~Surface() { SDL_FreeSurface(s); }
    SDL_Surface* s;
};

// 12x10 art: a soft-edged disc of changing colour (every alpha from clear
// to opaque), or white glyph-like coverage.
Surface Art(bool white = false) {
    Surface art(12, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 5.5f, static_cast<float>(y) - 4.5f);
            const int a = std::clamp(static_cast<int>((5.5f - d) * 90), 0, 255);
            const std::uint32_t rgb = white ? 0xffffffu : static_cast<std::uint32_t>(40 + x * 17) << 16 | (200 - y * 15) << 8 | 90;
            PixelOf(art.s, x, y) = static_cast<std::uint32_t>(a) << 24 | rgb;
        }
    return art;
}

// A window-like XRGB surface with a pattern under the drawing.
Surface Backdrop() {
    Surface out(20, 16, SDL_PIXELFORMAT_XRGB8888);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) PixelOf(out.s, x, y) = 0xff000000u | (x * 12) << 16 | (y * 15) << 8 | ((x + y) * 6);
    return out;
}

int Channel(std::uint32_t p, int shift) { return static_cast<int>(p >> shift & 255); }
int Farthest(SDL_Surface* a, SDL_Surface* b) {
    int most = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            for (int shift : {0, 8, 16}) most = std::max(most, std::abs(Channel(PixelOf(a, x, y), shift) - Channel(PixelOf(b, x, y), shift)));
    return most;
}

// The compositor draws what SDL's own blit draws, to within rounding, for
// every kind of call it takes on.
TEST(SoftCompositorTest, DrawsWhatSdlsBlitDraws) {
    const struct {
        const char* what;
        bool white;
        Kind kind;
        SDL_Color mod;
    } cases[] = {
        {"plain", false, Kind::Colour, {255, 255, 255, 255}},
        {"faded", false, Kind::Colour, {255, 255, 255, 120}},
        {"a text in a colour", true, Kind::Coverage, {230, 60, 20, 255}},
        {"a faded text", true, Kind::Coverage, {30, 20, 60, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Surface art = Art(c.white);
        Surface bySdl = Backdrop(), byUs = Backdrop();
        SDL_SetSurfaceBlendMode(art.s, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(art.s, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetSurfaceAlphaMod(art.s, c.mod.a);
        SDL_Rect at{5, 3, 12, 10};
        ASSERT_EQ(SDL_BlitSurface(art.s, nullptr, bySdl.s, &at), 0);
        const std::unique_ptr<SoftPicture> picture = SoftPicture::FromSurface(art.s, c.kind);
        ASSERT_TRUE(picture);
        SoftCompositor compositor;
        ASSERT_TRUE(compositor.Begin(byUs.s, {0, 0, 20, 16}));
        EXPECT_TRUE(compositor.Copy(*picture, {0, 0, 12, 10}, 5, 3, c.mod, SDL_BLENDMODE_BLEND));
        compositor.End();
        EXPECT_LE(Farthest(bySdl.s, byUs.s), 3);
        EXPECT_GT(Farthest(byUs.s, Backdrop().s), 40) << "nothing was drawn";
    }
}

// Opaque art is copied as it is; what the compositor would get wrong it
// leaves to SDL, touching no pixel: a tinted coloured picture, and a copy
// without blending of one that has clear pixels (SDL copies their colour
// as it is, not times their alpha).
TEST(SoftCompositorTest, CopiesOpaqueArtAndLeavesTheRestToSdl) {
    Surface opaque(12, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) PixelOf(opaque.s, x, y) = 0xff000000u | (x * 20) << 16 | (y * 25) << 8 | 77;
    const auto copy = SoftPicture::FromSurface(opaque.s, Kind::Colour);
    ASSERT_TRUE(copy && copy->opaque());
    Surface out = Backdrop();
    SoftCompositor compositor;
    ASSERT_TRUE(compositor.Begin(out.s, {0, 0, 20, 16}));
    EXPECT_TRUE(compositor.Copy(*copy, {0, 0, 12, 10}, 2, 2, {255, 255, 255, 255}, SDL_BLENDMODE_NONE));
    EXPECT_EQ(PixelOf(out.s, 2 + 7, 2 + 3) & 0xffffffu, PixelOf(opaque.s, 7, 3) & 0xffffffu);

    Surface art = Art();
    const auto soft = SoftPicture::FromSurface(art.s, Kind::Colour);
    ASSERT_TRUE(soft && !soft->opaque());
    Surface before = Backdrop(), after = Backdrop();
    ASSERT_TRUE(compositor.Begin(after.s, {0, 0, 20, 16}));
    EXPECT_FALSE(compositor.Copy(*soft, {0, 0, 12, 10}, 2, 2, {255, 128, 128, 255}, SDL_BLENDMODE_BLEND)) << "a tint";
    EXPECT_FALSE(compositor.Copy(*soft, {0, 0, 12, 10}, 2, 2, {255, 255, 255, 255}, SDL_BLENDMODE_NONE)) << "a plain copy";
    EXPECT_FALSE(compositor.Copy(*soft, {0, 0, 12, 10}, 2, 2, {255, 255, 255, 255}, SDL_BLENDMODE_ADD)) << "adding";
    compositor.End();
    EXPECT_EQ(Farthest(before.s, after.s), 0);
    EXPECT_FALSE(compositor.Copy(*soft, {0, 0, 12, 10}, 2, 2, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND)) << "not begun";
    Surface bgr(4, 4, SDL_PIXELFORMAT_BGR565);
    EXPECT_FALSE(compositor.Begin(bgr.s, {0, 0, 4, 4})) << "a layout it does not draw on";
}

// A damaged rectangle is drawn again through a clip: the part of a picture
// inside it lands where the whole picture would put it, nothing outside.
TEST(SoftCompositorTest, APartOfAPictureInAClipLandsWhereTheWholeWould) {
    Surface art = Art();
    const auto picture = SoftPicture::FromSurface(art.s, Kind::Colour);
    ASSERT_TRUE(picture);
    Surface whole = Backdrop(), clipped = Backdrop();
    SoftCompositor compositor;
    ASSERT_TRUE(compositor.Begin(whole.s, {0, 0, 20, 16}));
    compositor.Copy(*picture, {0, 0, 12, 10}, 4, 3, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
    const SDL_Rect clip{7, 5, 6, 4};
    ASSERT_TRUE(compositor.Begin(clipped.s, clip));
    compositor.Copy(*picture, {0, 0, 12, 10}, 4, 3, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
    // A source rectangle reaching past the picture draws only what there is.
    compositor.Copy(*picture, {6, 0, 12, 10}, 10, 3, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
    compositor.End();
    Surface plain = Backdrop();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
            if (!inside) {
                EXPECT_EQ(PixelOf(clipped.s, x, y), PixelOf(plain.s, x, y)) << x << "," << y;
            } else if (x < 10) {
                EXPECT_EQ(PixelOf(clipped.s, x, y), PixelOf(whole.s, x, y)) << x << "," << y;
            }
        }
}

// SDL draws the calls the compositor does not from a texture made of the
// kept picture: its colours come back, and a clear pixel beside the art
// takes the art's colour, so a scaled or turned copy keeps a clean rim.
TEST(SoftCompositorTest, APictureGivesBackItsColoursForSdl) {
    Surface art = Art();
    const auto picture = SoftPicture::FromSurface(art.s, Kind::Colour);
    ASSERT_TRUE(picture);
    SDL_Surface* back = picture->ToSurface();
    ASSERT_TRUE(back);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const std::uint32_t was = PixelOf(art.s, x, y), is = PixelOf(back, x, y);
            const int a = Channel(was, 24);
            EXPECT_EQ(Channel(is, 24), a);
            if (a == 255) {
                EXPECT_EQ(is, was);
            } else if (a >= 64) {
                for (int shift : {0, 8, 16}) EXPECT_LE(std::abs(Channel(is, shift) - Channel(was, shift)), 2) << x << "," << y;
            }
        }
    // (0, 4) is clear, beside the rim at (1, 4).
    ASSERT_EQ(Channel(PixelOf(art.s, 0, 4), 24), 0);
    ASSERT_GT(Channel(PixelOf(art.s, 1, 4), 24), 0);
    EXPECT_NE(PixelOf(back, 0, 4) & 0xffffffu, 0u);
    EXPECT_LE(std::abs(Channel(PixelOf(back, 0, 4), 16) - Channel(PixelOf(back, 1, 4), 16)), 20);
    SDL_FreeSurface(back);
}

// A part of a picture scaled up keeps to its part: a filter reaching past
// its edge holds the edge's pixels, and takes nothing of the rest.
TEST(SoftCompositorTest, APartScaledTakesNothingFromBeyondIt) {
    Surface art(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) PixelOf(art.s, x, y) = x < 4 ? 0xffe03020u : 0x802040f0u;
    const auto picture = SoftPicture::FromSurface(art.s, Kind::Colour);
    ASSERT_TRUE(picture);
    const auto left = picture->Scaled(0, 0, 4, 4, 10, 9);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->width(), 10);
    EXPECT_EQ(left->height(), 9);
    Surface out = Backdrop();
    SoftCompositor compositor;
    ASSERT_TRUE(compositor.Begin(out.s, {0, 0, 20, 16}));
    ASSERT_TRUE(compositor.Copy(*left, {0, 0, 10, 9}, 0, 0, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND));
    compositor.End();
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(PixelOf(out.s, x, y) & 0xffffffu, 0xe03020u) << x << "," << y;
    EXPECT_FALSE(picture->Scaled(6, 0, 4, 4, 10, 9)) << "a part reaching past the picture";
}

}  // namespace
}  // namespace engine
#endif
