// Drawing only what changed, on the real game scene: a picture kept up to
// date rectangle by rectangle must be, pixel for pixel, the picture drawn
// whole, through the intro, shots, bursts, falls and the HUD's counters.
#if BL_HAVE_SDL
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes/GameSceneBuilder.h"
#include "app/view/GameArt.h"
#include "board/Bubble.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/sdl/SdlOffscreen.h"
#include "play/GameplayController.h"
#include "tests/board/TempDataFolder.h"

namespace {

const std::filesystem::path kFixtures(BL_FIXTURES_DIR);
const std::filesystem::path kArt = std::filesystem::path(BL_ASSETS_DIR) / "art";

// `name` becomes the suffix of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct Size {
    const char* name;
    int width, height;
};

// Two pictures follow one world: kept_ is patched with what changed, whole_ is redrawn in full.
// Both have the same size, art and style, so a differing pixel can only come from the patching.
class DrawChangesTest : public ::testing::TestWithParam<Size> {
protected:
    // The level data and event handlers are global and outlive a test, so they are cleared first.
    // The level, its number and the mode must be set before the scene loads, because it loads
    // immediately. onShot is set after Clear, which would drop it.
    void SetUp() override {
        GlobalData::PreloadedMapData.clear();
        GameEvents::Current().Clear();
        GlobalData::LoadSingleLevel(kFixtures / "levels" / "render_full.json", 1);
        GlobalData::SetCurrentLevel(1);
        GlobalData::gameMode = GlobalData::PUZZLE_MODE;
        GameSceneBuilder::Register();
        GameEvents::Current().onShot = [this](float, int, int, int) { ++shots_; };
        world_.scenes().LoadSceneImmediately(std::string(GameSceneBuilder::kSceneName));
        GameArt::Watch(world_);
    }
    // The onShot handler holds `this`, so it must be gone before the fixture is destroyed.
    void TearDown() override {
        GameEvents::Current().Clear();
        GlobalData::PreloadedMapData.clear();
    }
    // False while no controller exists. The order of the conditions matters: _loadedBubble is
    // tested before isMoving is read through it.
    bool ShooterReady() const {
        const GameplayController* c = GameplayController::Instance;
        return c && c->gameStarted && !c->isShooting && !c->isThrowing && c->_loadedBubble && !c->_loadedBubble->isMoving &&
               c->shootDelay <= 0;
    }
    // A tap at `degrees` from the launcher, as the player's finger makes it.
    void Shoot(float degrees) {
        const GameplayController* c = GameplayController::Instance;
        const engine::Vector3 from = c->LoadedPosition->position();
        const float rad = degrees * 3.14159265f / 180;
        // A point 3 world units from the launcher: 90 degrees is straight up, and 62 degrees gives
        // about 1.41 to the right and 2.65 up.
        const engine::Vector3 aim{from.x + 3 * std::cos(rad), from.y + 3 * std::sin(rad), from.z};
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(aim);
        // Press and release are queued one step apart at the same point, so a shot takes two
        // frames, both drawn like any other.
        for (auto kind : {engine::InputEvent::Kind::TouchBegan, engine::InputEvent::Kind::TouchEnded}) {
            engine::InputEvent e;
            e.kind = kind;
            e.position = {s.x, s.y};
            world_.input().Queue(e);
            Step();
        }
    }
    // Both pictures are drawn after the same world step, and kept_ is updated in each frame so
    // that it misses no change. Overlapping rectangles count twice in area_. The comparison reads
    // 384,000 pixels at 480 by 800, so it runs on one frame in four.
    void Step() {
        world_.Step();
        const std::vector<engine::OutputRect> drawn = kept_.Update(world_);
        whole_.Draw(world_);
        ++frames_;
        if (drawn.empty()) ++unchanged_;
        for (const engine::OutputRect& r : drawn) area_ += static_cast<long long>(r.w) * r.h;
        if (frames_ % 4 == 0) ExpectSamePictures();
    }
    void ExpectSamePictures() {
        int differ = 0;
        for (int y = 0; y < whole_.height(); ++y)
            for (int x = 0; x < whole_.width(); ++x)
                if (kept_.Pixel(x, y) != whole_.Pixel(x, y)) {
                    if (differ++ == 0)
                        ADD_FAILURE() << "frame " << frames_ << ": first difference at (" << x << ", " << y << ")";
                }
        // Reports the first differing pixel by position and the rest as a total. A fatal assertion
        // here leaves only this function; the test itself goes on.
        ASSERT_EQ(differ, 0) << "pixels that differ in frame " << frames_;
    }

    // Members are built from the top down and destroyed in reverse, so the data folder exists
    // before the world and outlives it.
    TempDataFolder data_;
    engine::World world_;
    engine::SdlOffscreen kept_{GetParam().width, GetParam().height, kArt, GameArt::Style()};
    engine::SdlOffscreen whole_{GetParam().width, GetParam().height, kArt, GameArt::Style()};
    int frames_ = 0, unchanged_ = 0, shots_ = 0;
    long long area_ = 0;
};

TEST_P(DrawChangesTest, PictureKeptUpToDateIsThePictureDrawnWhole) {
    for (int i = 0; i < 900 && !ShooterReady(); ++i) Step();
    ASSERT_TRUE(ShooterReady()) << "the level never got ready";
    for (float degrees : {100.f, 62.f, 125.f, 88.f}) {
        Shoot(degrees);
        for (int i = 0; i < 400 && !ShooterReady(); ++i) Step();
        ASSERT_TRUE(ShooterReady()) << "the shot at " << degrees << " never settled";
    }
    // A tap that fired nothing would leave the shooter ready and pass the loop above; this count
    // catches it.
    EXPECT_EQ(shots_, 4);
    // The last step need not have been a fourth frame, so the settled picture is compared once
    // more.
    ExpectSamePictures();

    // Waiting for the next shot, almost nothing is drawn again: only the
    // ambient looks (the lamplighter's breath, 15 times a second), in small
    // rectangles, and many frames draw nothing at all.
    frames_ = unchanged_ = 0;
    area_ = 0;
    for (int i = 0; i < 120; ++i) Step();
    const long long screen = static_cast<long long>(GetParam().width) * GetParam().height;
    // Fifteen redraws a second make about 30 in these 120 frames and leave some 90 untouched, so
    // 40 allows slack.
    EXPECT_GE(unchanged_, 40) << "of 120 frames";
    // The sum over all 120 frames must stay below one full screen, which at 480 by 800 means under
    // 3,200 pixels a frame on average.
    EXPECT_LT(area_, screen) << "pixels drawn again in two seconds of waiting";
}

INSTANTIATE_TEST_SUITE_P(Outputs, DrawChangesTest,
                         ::testing::Values(Size{"Reference", 480, 800}, Size{"WideWithBars", 620, 800}),
                         [](const ::testing::TestParamInfo<Size>& i) { return std::string(i.param.name); });

}  // namespace
#endif
