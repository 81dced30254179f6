#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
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

// The pictures in tests/fixtures/screenshots were made by the build before
// the renderer learnt to draw only what changes (and to copy opaque art,
// turn and scale pictures once, keep world positions); what the player sees
// must not have moved with that. A deliberate change of the art or the
// layout makes new ones with the same commands.
TEST_F(ScreenshotTest, ScenesLookAsTheyDidBeforeTheRendererWasMadeLighter) {
    const fs::path fixtures(BL_FIXTURES_DIR);
    const std::string script = Quote((fixtures / "scripts" / "two_shots.txt").string());
    const struct {
        const char* args;
        const char* picture;
    } cases[] = {
        {"--level 1 --after 4", "level-1-at-4s.png"},
        {"--level 215 --after 6", "level-215-at-6s.png"},
        {"--level 286 --after 2", "level-286-two-shots-at-2s.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const fs::path png = dir_ / c.picture;
        ASSERT_EQ(Run(std::string("screenshot ") + c.args + " --script " + script + " --out " + Quote(png.string())), 0) << err_;
        const engine::PngPicture now = engine::ReadPng(png);
        const engine::PngPicture before = engine::ReadPng(fixtures / "screenshots" / c.picture);
        ASSERT_EQ(now.width, before.width);
        ASSERT_EQ(now.height, before.height);
        ASSERT_GT(now.width, 0);
        // A small tolerance: a filter rounding differently is not a new picture.
        int differ = 0;
        for (std::size_t i = 0; i < now.pixels.size(); ++i)
            if (Distance(Rgb(now.pixels[i]), Rgb(before.pixels[i])) > 12) ++differ;
        EXPECT_LE(differ, static_cast<int>(now.pixels.size() / 500)) << "pixels that differ";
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

#else

TEST(ScreenshotTest, NeedsTheSdlBackend) { GTEST_SKIP() << "built without SDL2: no screenshots"; }

#endif

}  // namespace
