/*
 * Checks which parts of an SDL output must be drawn again between two frames. Each test records a
 * frame before and a frame after as draw lists, passes both to DrawList::Damage, and probes the
 * returned rectangles with single points through Covers. The demands pull against each other:
 * damage must cover what changed and leave the rest alone, keep distant changes apart, avoid
 * overlaps, and stay within a limit on the number of rectangles. Nothing is rendered here.
 */
#if BL_HAVE_SDL
#include "engine/sdl/DrawList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// A 200x100 output whose picture box leaves 20-pixel bars at the sides.
DrawList::Header Output() {
    DrawList::Header h;
    h.outputWidth = 200;
    h.outputHeight = 100;
    h.box = {20, 0, 160, 100};
    h.world = true;
    return h;
}

// Pictures 1, 2 and 3 at the given places (20x20, white unless given).
struct Placed {
    std::uint64_t picture;
    SDL_FRect at;
    SDL_Color color{255, 255, 255, 255};
};
DrawList Pictures(const std::vector<Placed>& pictures) {
    // Both pointers given to Copy are null, so only number, place, colour and list order tell the
    // pictures apart.
    DrawList l;
    l.Begin(Output());
    for (const Placed& p : pictures) l.Copy(nullptr, p.picture, nullptr, p.at, p.color, SDL_BLENDMODE_BLEND);
    return l;
}

// Three pictures in a row; `change` may alter the frame.
DrawList Frame(const std::function<void(DrawList&)>& change = {}) {
    DrawList l = Pictures({{1, {30, 10, 20, 20}}, {2, {80, 10, 20, 20}}, {3, {130, 10, 20, 20}}});
    // Runs after the pictures are in, so it can add on top of them or, by calling Begin again,
    // start over from an empty list.
    if (change) change(l);
    return l;
}

// Edges are half open, as in SDL: the box {20, 0, 160, 100} covers x from 20 to 179.
bool Covers(const std::vector<SDL_Rect>& rects, int x, int y) {
    for (const SDL_Rect& r : rects)
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    return false;
}

struct Case {
    std::string name;
    std::function<DrawList()> after;
    std::vector<SDL_Point> drawn, kept;  // output points drawn again, and left alone
    DrawList::Compare how = DrawList::Compare::Pixels;
};

TEST(DrawList, DamageCoversWhatChangedAndNothingElse) {
    const SDL_Color white{255, 255, 255, 255};
    const DrawList before = Frame();
    // Probes sit ten pixels inside a 20-pixel picture, so (40, 20) stands for the first one. A
    // move damages both places: y going from 10 to 60 must redraw (90, 20) and (90, 70). When a
    // picture comes or goes, the later ones must stay untouched, so comparing the two lists index
    // by index would fail.
    const std::vector<Case> cases = {
        {"nothing changed", [] { return Frame(); }, {}, {{40, 20}, {90, 20}, {140, 20}}},
        {"moved by less than a pixel on a software output",
         [] { return Pictures({{1, {30.4f, 10.2f, 20, 20}}, {2, {80, 10, 20, 20}}, {3, {130, 10, 20, 20}}}); }, {}, {{40, 20}}},
        {"the middle one moved down",
         [] { return Pictures({{1, {30, 10, 20, 20}}, {2, {80, 60, 20, 20}}, {3, {130, 10, 20, 20}}}); },
         {{90, 20}, {90, 70}}, {{40, 20}, {140, 20}}},
        {"one came, after the first", [&] {
             DrawList l = Pictures({{1, {30, 10, 20, 20}}});
             l.Fill({60, 70, 10, 10}, white, SDL_BLENDMODE_BLEND);
             l.Copy(nullptr, 2, nullptr, {80, 10, 20, 20}, white, SDL_BLENDMODE_BLEND);
             l.Copy(nullptr, 3, nullptr, {130, 10, 20, 20}, white, SDL_BLENDMODE_BLEND);
             return l;
         }, {{65, 75}}, {{40, 20}, {90, 20}, {140, 20}}},
        {"the first went", [] { return Pictures({{2, {80, 10, 20, 20}}, {3, {130, 10, 20, 20}}}); }, {{40, 20}},
         {{90, 20}, {140, 20}}},
        {"everything went", [] { return Frame([](DrawList& l) { l.Begin(Output()); }); },
         {{40, 20}, {90, 20}, {140, 20}}, {{5, 50}, {195, 50}}},
        {"the last one fades",
         [] { return Pictures({{1, {30, 10, 20, 20}}, {2, {80, 10, 20, 20}}, {3, {130, 10, 20, 20}, {255, 255, 255, 128}}}); },
         {{140, 20}}, {{40, 20}, {90, 20}}},
        {"a GPU sees a move of less than a pixel",
         [] { return Pictures({{1, {30.4f, 10, 20, 20}}, {2, {80, 10, 20, 20}}, {3, {130, 10, 20, 20}}}); }, {{40, 20}},
         {{90, 20}}, DrawList::Compare::Exact},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SDL_Rect> rects = DrawList::Damage(before, c.after(), c.how);
        for (const SDL_Point& p : c.drawn) EXPECT_TRUE(Covers(rects, p.x, p.y)) << p.x << "," << p.y;
        for (const SDL_Point& p : c.kept) EXPECT_FALSE(Covers(rects, p.x, p.y)) << p.x << "," << p.y;
        // Nothing outside the picture box changes but with the box itself.
        EXPECT_FALSE(Covers(rects, 5, 50));
    }
}

TEST(DrawList, ChangesFarApartStayApart) {
    const DrawList before = Frame();
    // A diagonal of small changes: the box around them all would be most of the output.
    DrawList after = Frame([](DrawList& l) {
        for (int i = 0; i < 4; ++i)
            l.Fill({static_cast<float>(22 + i * 40), static_cast<float>(2 + i * 26), 6, 6}, {255, 0, 0, 255}, SDL_BLENDMODE_BLEND);
    });
    const std::vector<SDL_Rect> rects = DrawList::Damage(before, after, DrawList::Compare::Pixels);
    // The 6x6 squares touch neither each other nor a picture, so a sum of exactly 144 pixels rules
    // out both merging and padding. One box around all four would be 126 by 84, or 10584.
    long long area = 0;
    for (const SDL_Rect& r : rects) area += static_cast<long long>(r.w) * r.h;
    EXPECT_EQ(area, 4 * 6 * 6) << rects.size() << " rectangles";
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Covers(rects, 25 + i * 40, 5 + i * 26)) << i;
}

// A board's rows sliding up a few pixels: each row's band overlaps the next,
// and drawing them apart would draw (and send) every overlap twice.
TEST(DrawList, OverlappingChangesAreNotDrawnTwice) {
    const auto rows = [](float shift) {
        DrawList l;
        l.Begin(Output());
        for (int row = 0; row < 2; ++row) {
            const float inset = row % 2 ? 40.f : 0.f;  // odd rows sit half a bubble in
            l.Copy(nullptr, 10 + static_cast<std::uint64_t>(row), nullptr,
                   {20 + inset, 4 + 20.f * static_cast<float>(row) + shift, 160 - 2 * inset, 24}, {255, 255, 255, 255},
                   SDL_BLENDMODE_BLEND);
        }
        return l;
    };
    // From shift 3 to shift 0 the first row sweeps y 4 to 31 and the second 24 to 51, so their
    // bands share y 24 to 31. The column x = 100 lies in both rows, and the probes down it check
    // that removing the overlap opened no gap.
    const std::vector<SDL_Rect> rects = DrawList::Damage(rows(3), rows(0), DrawList::Compare::Pixels, 16);
    ASSERT_FALSE(rects.empty());
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            SDL_Rect overlap{};
            EXPECT_FALSE(SDL_IntersectRect(&rects[i], &rects[j], &overlap)) << i << " and " << j;
        }
    for (int y = 4; y < 51; y += 5) EXPECT_TRUE(Covers(rects, 100, y)) << y;
}

TEST(DrawList, ANewOutputOrBackgroundIsDrawnWhole) {
    const DrawList before = Frame();
    DrawList wider;
    DrawList::Header h = Output();
    h.outputWidth = 240;
    wider.Begin(h);
    std::vector<SDL_Rect> rects = DrawList::Damage(before, wider, DrawList::Compare::Pixels);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].w, 240);
    EXPECT_EQ(rects[0].h, 100);

    DrawList darker = Frame();
    // Starting again from Output() puts the width back to 200, so the background is the only
    // header field that differs from `before`.
    h = Output();
    h.background = {0, 0, 40, 255};
    darker.Begin(h);
    rects = DrawList::Damage(before, darker, DrawList::Compare::Pixels);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].w, 200);
}

TEST(DrawList, ManyChangesBecomeAFewRectanglesThatCoverThem) {
    const DrawList before = Frame();
    DrawList after;
    after.Begin(Output());
    const SDL_Color white{255, 255, 255, 255};
    for (int i = 0; i < 40; ++i)
        after.Fill({static_cast<float>(22 + (i % 10) * 15), static_cast<float>(2 + (i / 10) * 24), 4, 4}, white, SDL_BLENDMODE_BLEND);
    // With 40 squares and a limit of 6, changes have to share rectangles, which may then take in
    // unchanged pixels. Each probe is two pixels inside its square: i = 37 is column 7, row 3,
    // filled at (127, 74) and probed at (129, 76).
    const std::vector<SDL_Rect> rects = DrawList::Damage(before, after, DrawList::Compare::Pixels, 6);
    ASSERT_FALSE(rects.empty());
    EXPECT_LE(rects.size(), 6u);
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(Covers(rects, 24 + (i % 10) * 15, 4 + (i / 10) * 24)) << i;
}

}  // namespace
}  // namespace engine
#endif
