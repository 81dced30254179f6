#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <utility>
#include <string>

#if BL_HAVE_SDL
#include "engine/sdl/SdlOffscreen.h"
#endif

namespace fs = std::filesystem;

namespace {

#if BL_HAVE_SDL

// The body colours of assets/art/README.md, by colour ID.
const std::map<int, std::array<int, 3>> kPalette = {
    {0, {0x2D, 0x7F, 0xF0}},  {1, {0xE8, 0x3A, 0x3F}},  {2, {0xFF, 0xC6, 0x1A}},
    {3, {0x37, 0xB8, 0x4A}},  {69, {0x96, 0x50, 0xE0}}, {70, {0xFF, 0x6E, 0xB9}},
};
// The camera at rest shows 8.6 world units over the 800 pixels of the screen.
constexpr double kPixelsPerUnit = 800.0 / 8.6;

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("bl-screenshot-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Runs the tool; answers its exit code, with stdout in out_ and stderr in err_.
    int Run(const std::string& args) {
        const std::string cmd = Quote(BL_CLI_PATH) + " --data-dir " + Quote((dir_ / "data").string()) + " " + args + " >" +
                                Quote((dir_ / "out").string()) + " 2>" + Quote((dir_ / "err").string()) + " </dev/null";
        const int status = std::system(cmd.c_str());
        out_ = ReadText(dir_ / "out");
        err_ = ReadText(dir_ / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir_;
    std::string out_, err_;
};

std::array<int, 3> Rgb(std::uint32_t rgba) {
    return {static_cast<int>(rgba >> 24 & 0xFF), static_cast<int>(rgba >> 16 & 0xFF), static_cast<int>(rgba >> 8 & 0xFF)};
}

int Distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST_F(ScreenshotTest, DrawsEachBubbleInItsColourWhereTheBoardPutsIt) {
    const std::string level = Quote((fs::path(BL_FIXTURES_DIR) / "levels" / "screenshot_colours.json").string());
    ASSERT_EQ(Run("board " + level), 0) << err_;
    const auto board = nlohmann::json::parse(out_);
    const fs::path png = dir_ / "shot.png";
    // Past the intro: the camera rests at the origin and the banner is gone.
    ASSERT_EQ(Run("screenshot --level-file " + level + " --after 4 --out " + Quote(png.string())), 0) << err_;

    const engine::PngPicture picture = engine::ReadPng(png);
    ASSERT_EQ(picture.width, 480);
    ASSERT_EQ(picture.height, 800);
    std::set<std::uint32_t> colours(picture.pixels.begin(), picture.pixels.end());
    EXPECT_GT(colours.size(), 1000u) << "the picture is nearly blank";

    const double bx = board["boardPosition"][0], by = board["boardPosition"][1];
    int sampled = 0;
    for (const auto& b : board["bubbles"]) {
        const int id = b["ID"];
        if (b["subID"] != 0 || !kPalette.count(id)) continue;  // a kid sits over the body colour
        const double wx = bx + b["local"][0].get<double>(), wy = by + b["local"][1].get<double>();
        const int px = static_cast<int>(std::lround(240 + wx * kPixelsPerUnit));
        const int py = static_cast<int>(std::lround(400 - wy * kPixelsPerUnit));
        ASSERT_TRUE(px >= 0 && px < 480 && py >= 0 && py < 800) << "cell " << b["x"] << "," << b["y"];
        const std::array<int, 3> seen = Rgb(picture.At(px, py));
        int nearest = -1, best = 1 << 30;
        for (const auto& [other, rgb] : kPalette)
            if (Distance(seen, rgb) < best) best = Distance(seen, rgb), nearest = other;
        EXPECT_EQ(nearest, id) << "cell " << b["x"] << "," << b["y"] << " at pixel " << px << "," << py;
        EXPECT_LT(best, 60) << "cell " << b["x"] << "," << b["y"] << " is far from its body colour";
        ++sampled;
    }
    EXPECT_GE(sampled, 40);
}

// --- the HUD and the level's end, read off the picture ---

bool Gold(const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 140 && c[2] < 130; }
bool NearWhite(const std::array<int, 3>& c) { return c[0] > 230 && c[1] > 230 && c[2] > 230; }

// Picture pixel (from the top left) of a point on the HUD canvas (reference
// pixels from the screen's centre, y up).
std::pair<int, int> CanvasPixel(double x, double y) {
    return {static_cast<int>(std::lround(240 + x)), static_cast<int>(std::lround(400 - y))};
}

TEST_F(ScreenshotTest, StarBarFillsToTheScoreAndLightsTheStarsEarned) {
    const std::string level = Quote((fs::path(BL_FIXTURES_DIR) / "levels" / "sim_rescue.json").string());
    const fs::path png = dir_ / "bar.png";
    // 1,500 points against 500 / 1,000 / 2,000: two stars, the bar three
    // quarters of the way from the first flag's end to the third.
    ASSERT_EQ(Run("screenshot --level-file " + level + " --score 1500 --after 7 --out " + Quote(png.string())), 0) << err_;
    const engine::PngPicture pic = engine::ReadPng(png);
    ASSERT_EQ(pic.width, 480);

    // The bar (GameSceneLayout): flags at -50..+50 bar units, 2.1 px each,
    // centred on the screen at canvas y 330; the fill's edge reaches
    // 1500 / (2000 x 1.072) + 0.055 of its 107.2 units, from -55.896.
    constexpr double kScale = 2.1;
    const double fill = 1500.0 / (2000.0 * 1.072) + 0.055;
    const double edge = -55.896 + 107.2 * fill;  // 25.0: between the second flag (0) and the third (+50)
    const int row = CanvasPixel(0, 330).second;
    int lastFill = -1;
    for (int x = CanvasPixel(12 * kScale, 0).first; x < CanvasPixel(44 * kScale, 0).first; ++x)
        if (Gold(Rgb(pic.At(x, row)))) lastFill = x;
    EXPECT_NEAR(lastFill, CanvasPixel(edge * kScale, 0).first, 2) << "the fill's edge";
    EXPECT_FALSE(Gold(Rgb(pic.At(CanvasPixel(40 * kScale, 0).first, row)))) << "the trough past the edge is empty";

    // Flags at -25, 0 and +50: the first two stars lit, the third not.
    const double flags[] = {-25, 0, 50};
    const bool lit[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        const auto [x, y] = CanvasPixel(flags[i] * kScale, 330);
        EXPECT_EQ(Gold(Rgb(pic.At(x, y))), lit[i]) << "star " << i + 1;
    }
}

TEST_F(ScreenshotTest, ASevenDigitScoreStaysInsideItsBadge) {
    const std::string level = Quote((fs::path(BL_FIXTURES_DIR) / "levels" / "sim_rescue.json").string());
    const fs::path png = dir_ / "score.png";
    ASSERT_EQ(Run("screenshot --level-file " + level + " --score 9876543 --after 3 --out " + Quote(png.string())), 0) << err_;
    const engine::PngPicture pic = engine::ReadPng(png);
    ASSERT_EQ(pic.width, 480);
    // The badge (ui_hud_top_bar) spans x 156..324 and rows 8..60; the kids
    // and level panels begin 6 px to either side of it.
    int inside = 0, outside = 0;
    for (int y = 0; y < 72; ++y)
        for (int x = 150; x <= 330; ++x) {
            if (!NearWhite(Rgb(pic.At(x, y)))) continue;
            const bool inBadge = x > 160 && x < 320 && y > 12 && y < 56;
            (inBadge ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 200) << "the score is not drawn";
    EXPECT_EQ(outside, 0) << "the score spills out of its badge (or onto a second line)";
}

TEST_F(ScreenshotTest, TheVictoryRibbonLightsOnlyTheStarsEarned) {
    const std::string level = Quote((fs::path(BL_FIXTURES_DIR) / "levels" / "victory_one_star.json").string());
    const std::string script = Quote((fs::path(BL_FIXTURES_DIR) / "scripts" / "rescue.txt").string());
    const fs::path png = dir_ / "won.png";
    // 2,850 points against 3,000 / 6,000 / 9,000: a win, with one star.
    ASSERT_EQ(Run("screenshot --level-file " + level + " --script " + script + " --after 10.5 --out " + Quote(png.string())), 0)
        << err_;
    const engine::PngPicture pic = engine::ReadPng(png);
    ASSERT_EQ(pic.width, 480);
    // The banner sits at canvas (0, 60); its star slots at (-90, 40), (0, 62), (90, 40) from there.
    const std::pair<double, double> slots[] = {{-90, 100}, {0, 122}, {90, 100}};
    int litCount = 0;
    for (int i = 0; i < 3; ++i) {
        const auto [x, y] = CanvasPixel(slots[i].first, slots[i].second);
        const bool lit = Gold(Rgb(pic.At(x, y)));
        EXPECT_EQ(lit, i == 0) << "slot " << i + 1;
        litCount += lit ? 1 : 0;
    }
    EXPECT_EQ(litCount, 1);
}

TEST_F(ScreenshotTest, TheGameDimsAndSaysPausedWhileAway) {
    const std::string level = Quote((fs::path(BL_FIXTURES_DIR) / "levels" / "sim_rescue.json").string());
    const fs::path playing = dir_ / "playing.png", paused = dir_ / "paused.png";
    ASSERT_EQ(Run("screenshot --level-file " + level + " --after 4 --out " + Quote(playing.string())), 0) << err_;
    ASSERT_EQ(Run("screenshot --level-file " + level + " --after 4 --paused --out " + Quote(paused.string())), 0) << err_;
    const engine::PngPicture a = engine::ReadPng(playing), b = engine::ReadPng(paused);
    ASSERT_EQ(a.width, 480);
    ASSERT_EQ(b.width, 480);
    const auto brightness = [](const engine::PngPicture& p) {
        double total = 0;
        for (int y = 0; y < 800; y += 4)
            for (int x = 0; x < 480; x += 4) {
                const auto c = Rgb(p.At(x, y));
                total += (c[0] + c[1] + c[2]) / 3.0;
            }
        return total / (200.0 * 120.0);
    };
    EXPECT_LT(brightness(b), brightness(a) * 0.5);
    // "Paused — click to continue" across the middle, in white.
    int white = 0;
    const int row = CanvasPixel(0, -10).second;
    for (int y = row - 12; y <= row + 12; ++y)
        for (int x = 20; x < 460; ++x) white += NearWhite(Rgb(b.At(x, y))) ? 1 : 0;
    EXPECT_GT(white, 300);
}

// Relative luminance of an sRGB colour, as a greyscale picture keeps it.
double Luminance(const std::array<int, 3>& c) {
    double l = 0;
    const double w[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double v = c[i] / 255.0;
        l += w[i] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return l;
}

// How well the symbol in a kid's badge stands out in greyscale: the
// luminance contrast of the badge's middle (the white symbol) against a
// ring round it (the dark disc), at the best of the centres within 3 px of
// `at` (the drawing rounds to whole pixels).
double BadgeContrast(const engine::PngPicture& pic, std::pair<double, double> at) {
    double best = 0;
    for (int oy = -3; oy <= 3; ++oy)
        for (int ox = -3; ox <= 3; ++ox) {
            const int cx = static_cast<int>(std::lround(at.first)) + ox, cy = static_cast<int>(std::lround(at.second)) + oy;
            double core = 0, ring = 0;
            int nCore = 0, nRing = 0;
            for (int dy = -7; dy <= 7; ++dy)
                for (int dx = -7; dx <= 7; ++dx) {
                    const double r = std::hypot(dx, dy);
                    const double l = Luminance(Rgb(pic.At(cx + dx, cy + dy)));
                    if (r <= 1.5) core += l, ++nCore;
                    else if (r >= 5.3 && r <= 6.5) ring += l, ++nRing;
                }
            best = std::max(best, (core / nCore + 0.05) / (ring / nRing + 0.05));
        }
    return best;
}

TEST_F(ScreenshotTest, AKidBubbleShowsItsColourSymbolThatReadsInGreyscale) {
    // Kids in blue and yellow bubbles, and in pink, yellow, red and purple ones;
    // then the same with the symbols switched off in the settings.
    for (const bool symbols : {true, false}) {
        if (!symbols) {
            ASSERT_EQ(Run("settings set KidSymbols 0"), 0) << err_;
        }
        for (const char* name : {"kids.json", "render_full.json"}) {
            SCOPED_TRACE(std::string(name) + (symbols ? " with symbols" : " without"));
            const std::string level = Quote((fs::path(BL_FIXTURES_DIR) / "levels" / name).string());
            ASSERT_EQ(Run("board " + level), 0) << err_;
            const auto board = nlohmann::json::parse(out_);
            const fs::path png = dir_ / "kids.png";
            ASSERT_EQ(Run("screenshot --level-file " + level + " --after 4 --out " + Quote(png.string())), 0) << err_;
            const engine::PngPicture pic = engine::ReadPng(png);
            ASSERT_EQ(pic.width, 480);
            const double bx = board["boardPosition"][0], by = board["boardPosition"][1];
            int kids = 0;
            for (const auto& b : board["bubbles"]) {
                if (b["subID"] != 51) continue;
                // The badge (acc_kid_<colour>) sits 31 art pixels right of and
                // above the bubble's middle; an art pixel is 0.6 / 128 of a
                // bubble scale (0.43 / 0.6) in world units.
                const double art = 0.6 / 128 * (0.43 / 0.6) * kPixelsPerUnit;
                const double wx = bx + b["local"][0].get<double>(), wy = by + b["local"][1].get<double>();
                const double contrast =
                    BadgeContrast(pic, {240 + wx * kPixelsPerUnit + 31 * art, 400 - wy * kPixelsPerUnit - 31 * art});
                // 7 : 1, what small text needs at its best; a face without a badge is nowhere near.
                if (symbols) {
                    EXPECT_GE(contrast, 7.0) << "kid at " << b["x"] << "," << b["y"] << " (ID " << b["ID"] << ")";
                } else {
                    EXPECT_LT(contrast, 7.0) << "kid at " << b["x"] << "," << b["y"] << " (ID " << b["ID"] << ")";
                }
                ++kids;
            }
            EXPECT_GE(kids, 2);
        }
    }
}

TEST_F(ScreenshotTest, RefusesWhatItCannotDraw) {
    const std::string png = Quote((dir_ / "x.png").string());
    const struct {
        std::string args;
        const char* why;
    } cases[] = {
        {"screenshot --level 1", "no output file"},
        {"screenshot --out " + png, "no level"},
        {"screenshot --level 301 --out " + png, "not a level of the game"},
        {"screenshot --level 1 --after 0 --out " + png, "no time to play"},
        {"screenshot --level-file " + Quote((dir_ / "missing.json").string()) + " --out " + png, "no such level file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.why << ": " << err_;
        EXPECT_FALSE(fs::exists(dir_ / "x.png")) << c.why;
    }
}

TEST_F(ScreenshotTest, FromBootDrawsTheWholeGameAtTheMomentAskedFor) {
    const fs::path png = dir_ / "game.png";
    std::ofstream(dir_ / "script.txt") << "wait 5\npress PlayHome\nwait 8\npress PauseButton\nwait 2\n";
    const struct {
        double after;
        int x, y;  // a pixel of the picture, y down
        std::array<int, 3> colour;
        const char* what;
    } cases[] = {
        // The Play button's green face on the home screen.
        {4.6, 180, 520, {0x48, 0xC4, 0x3A}, "home: the Play button"},
        // The pause menu's green Resume button, over the level.
        {14.5, 140, 300, {0x48, 0xC4, 0x3A}, "level 1: the pause menu's Resume"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Run("screenshot --from-boot --script " + Quote((dir_ / "script.txt").string()) + " --after " +
                      std::to_string(c.after) + " --out " + Quote(png.string())),
                  0)
            << err_;
        const engine::PngPicture picture = engine::ReadPng(png);
        ASSERT_EQ(picture.width, 480);
        EXPECT_LT(Distance(Rgb(picture.At(c.x, c.y)), c.colour), 90);
        fs::remove(png);
    }
    EXPECT_EQ(Run("screenshot --from-boot --level 1 --out " + Quote(png.string())), 2) << "one start at a time";
}

#else

TEST(ScreenshotTest, NeedsTheSdlBackend) { GTEST_SKIP() << "built without SDL2: no screenshots"; }

#endif

}  // namespace
