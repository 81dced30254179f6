#if BL_HAVE_SDL
#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/RectTransform.h"
#include "engine/RuntimeSprites.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/sdl/SdlOffscreen.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Rgb = std::array<int, 3>;

const std::filesystem::path kArt = std::filesystem::path(BL_ASSETS_DIR) / "art";
// Body colours of the bubble art (assets/art/README.md).
constexpr Rgb kRed{0xE8, 0x3A, 0x3F};
constexpr Rgb kBlue{0x2D, 0x7F, 0xF0};
constexpr Rgb kBackdrop{10, 20, 30};

Rgb RgbOf(std::uint32_t p) { return {static_cast<int>(p >> 24), static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255)}; }
bool Near(const Rgb& a, const Rgb& b, int tolerance = 24) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= tolerance;
}

// A world seen by a camera of orthographic size 4 (100 screen pixels per
// world unit on the 480x800 screen) over a plain backdrop.
class SdlRendererTest : public ::testing::Test {
protected:
    SdlRendererTest() {
        GameObject& cam = world_.CreateObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        auto& c = cam.AddComponent<engine::Camera>();
        c.orthographicSize = 4;
        c.backgroundColor = {kBackdrop[0] / 255.f, kBackdrop[1] / 255.f, kBackdrop[2] / 255.f, 1};
    }
    engine::SpriteRenderer& Sprite(const std::string& name, Vector3 at, int order = 0) {
        GameObject& o = world_.CreateObject(name);
        o.transform().setPosition(at);
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = name;
        r.sortingOrder = order;
        return r;
    }
    engine::Image& UiBox(Vector2 size, Vector2 at = {}) {
        if (!canvas_) {
            canvas_ = &world_.CreateObject("Canvas");
            canvas_->AddComponent<engine::Canvas>();
        }
        GameObject& o = world_.CreateObject("Box", &canvas_->transform());
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(at);
        return o.AddComponent<engine::Image>();
    }
    // The colour at a screen point (pixels, origin bottom-left) of the last picture.
    Rgb At(Vector2 p) const { return RgbOf(picture_.Pixel(static_cast<int>(p.x), 799 - static_cast<int>(p.y))); }
    void Draw() { picture_.Draw(world_); }

    engine::World world_;
    GameObject* canvas_ = nullptr;
    engine::SdlOffscreen picture_{480, 800, kArt, engine::RenderStyle{}};
};

TEST_F(SdlRendererTest, SpritesSortByOrderThenByDepth) {
    // Two bubbles on the same spot; the second one is drawn over the first when it should be.
    const struct {
        int redOrder;
        float redZ;
        int blueOrder;
        float blueZ;
        Rgb seen;
        const char* why;
    } cases[] = {
        {0, 0, 1, 0, kBlue, "a higher order is on top"},
        {1, 0, 0, -5, kRed, "order wins over depth"},
        {0, 0, 0, -1, kBlue, "same order: the nearer one is on top"},
        {0, -1, 0, 0, kRed, "same order: the farther one is under"},
    };
    for (const auto& c : cases) {
        engine::World::Current();
        auto& red = Sprite("bubble_red", {1, 1, c.redZ}, c.redOrder);
        auto& blue = Sprite("bubble_blue", {1, 1, c.blueZ}, c.blueOrder);
        Draw();
        EXPECT_TRUE(Near(At({340, 500}), c.seen)) << c.why;
        world_.Destroy(&red.gameObject());
        world_.Destroy(&blue.gameObject());
        world_.Step();
    }
}

TEST_F(SdlRendererTest, WhatIsOffOrClearDrawsNothing) {
    auto& shown = Sprite("bubble_red", {-1, 2});
    auto& inactive = Sprite("bubble_red", {1, 2});
    auto& disabled = Sprite("bubble_red", {-1, -2});
    auto& clear = Sprite("bubble_red", {1, -2});
    inactive.gameObject().SetActive(false);
    disabled.setEnabled(false);
    clear.color = Color::Clear();
    Draw();
    EXPECT_TRUE(Near(At({140, 600}), kRed));
    EXPECT_TRUE(Near(At({340, 600}), kBackdrop)) << "inactive object";
    EXPECT_TRUE(Near(At({140, 200}), kBackdrop)) << "disabled renderer";
    EXPECT_TRUE(Near(At({340, 200}), kBackdrop)) << "alpha 0";
    (void)shown;
}

TEST_F(SdlRendererTest, SpritesFollowTheCameraTintAndScale) {
    auto& r = Sprite("bubble_red", {0, 0});
    r.color = {0.5f, 0.5f, 0.5f, 1};
    r.transform().setLocalScale({0.5f, 0.5f, 1});
    world_.FindObjectOfType<engine::Camera>()->transform().setPosition({-2, 0, -10});
    Draw();
    // The camera moved left by 2 units: the sprite sits 200 pixels right of the centre.
    const Rgb half{kRed[0] / 2, kRed[1] / 2, kRed[2] / 2};
    EXPECT_TRUE(Near(At({440, 400}), half));
    EXPECT_TRUE(Near(At({240, 400}), kBackdrop));
    // 128 art pixels at 0.01 units each, halved: 64 screen pixels across,
    // the bubble's disc 31 pixels round.
    EXPECT_FALSE(Near(At({440 + 27, 400}), kBackdrop));
    EXPECT_TRUE(Near(At({440 + 35, 400}), kBackdrop));
}

TEST_F(SdlRendererTest, ImagesShowThePartTheirFillKeeps) {
    const Rgb white{255, 255, 255};
    const struct {
        engine::FillMethod method;
        int origin;
        float amount;
        Vector2 filled, empty;  // offsets from the box centre
        const char* why;
    } cases[] = {
        {engine::FillMethod::Horizontal, 0, 0.5f, {-50, 0}, {50, 0}, "from the left"},
        {engine::FillMethod::Horizontal, 1, 0.25f, {90, 0}, {-50, 0}, "from the right"},
        {engine::FillMethod::Vertical, 0, 0.5f, {0, -40}, {0, 40}, "from the bottom"},
        {engine::FillMethod::Vertical, 1, 0.5f, {0, 40}, {0, -40}, "from the top"},
        {engine::FillMethod::Radial360, 2, 0.25f, {40, 30}, {-40, 30}, "a clockwise quarter from the top"},
        {engine::FillMethod::Radial360, 0, 0.75f, {40, 30}, {40, -30}, "three quarters from the bottom"},
    };
    for (const auto& c : cases) {
        engine::Image& box = UiBox({200, 100});
        box.fillMethod = c.method;
        box.fillOrigin = c.origin;
        box.setFillAmount(c.amount);
        Draw();
        const Vector2 centre{240, 400};
        EXPECT_TRUE(Near(At(centre + c.filled), white)) << c.why;
        EXPECT_TRUE(Near(At(centre + c.empty), kBackdrop)) << c.why;
        world_.Destroy(&box.gameObject());
        world_.Step();
    }
}

// A text kept for an object is dropped with the cache's unused textures and
// made again when the object shows it later.
TEST_F(SdlRendererTest, ATextShownAgainAfterALongPauseIsDrawnAgain) {
    GameObject& label = world_.CreateObject("Label");
    label.SetActive(false);
    UiBox({10, 10});  // the canvas
    label.transform().SetParent(&canvas_->transform(), false);
    label.AddComponent<engine::RectTransform>().setSizeDelta({300, 60});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Level 12";
    text.fontSize = 40;
    text.color = {1, 1, 0, 1};
    text.alignment = engine::TextAnchor::MiddleCenter;
    const auto lit = [&] {
        int n = 0;
        for (int x = 90; x < 390; ++x)
            for (int y = 370; y < 430; ++y) n += Near(At({static_cast<float>(x), static_cast<float>(y)}), {255, 255, 0}, 60);
        return n;
    };
    label.SetActive(true);
    Draw();
    const int first = lit();
    EXPECT_GT(first, 200);
    label.SetActive(false);
    for (int i = 0; i < 400; ++i) Draw();  // long enough for its textures to be let go
    EXPECT_EQ(lit(), 0);
    label.SetActive(true);
    Draw();
    EXPECT_EQ(lit(), first);
    text.text = "Level 13";
    Draw();
    EXPECT_GT(lit(), 200);
}

// A quiet window goes on presenting without working a frame out: those
// frames age what is kept as drawn frames do, or a window that rests would
// hold every text and copy it ever made for much longer.
TEST_F(SdlRendererTest, FramesNotWorkedOutStillLetUnusedTexturesGo) {
    UiBox({10, 10});
    GameObject& label = world_.CreateObject("Label", &canvas_->transform());
    label.AddComponent<engine::RectTransform>().setSizeDelta({300, 60});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Level 12";
    text.fontSize = 40;
    engine::SdlRenderer& renderer = picture_.renderer();
    renderer.Build(world_);
    renderer.Update(engine::SdlRenderer::Redraw::Damage);
    const std::size_t kept = renderer.keptTextures();
    ASSERT_GT(kept, 0u);
    label.SetActive(false);
    renderer.Build(world_);
    renderer.Update(engine::SdlRenderer::Redraw::Damage);
    for (int i = 0; i < 400; ++i) EXPECT_TRUE(renderer.Update(engine::SdlRenderer::Redraw::Damage).empty());
    EXPECT_LT(renderer.keptTextures(), kept);
}

// A picture that grows over a few frames (a pop, a panel springing in) is
// copied at every size it passes; a size drawn in one frame only is let go
// soon after, while the size it settles at stays (and the few pictures the
// copies were made from, for a while).
TEST_F(SdlRendererTest, ThePicturesAGrowingSpritePassedAreLetGoSoon) {
    auto& r = Sprite("bubble_red", {0, 0});
    engine::SdlRenderer& renderer = picture_.renderer();
    for (int i = 0; i < 40; ++i) {
        r.transform().setLocalScale({0.5f + 0.02f * static_cast<float>(i), 0.5f + 0.02f * static_cast<float>(i), 1});
        Draw();
    }
    EXPECT_GE(renderer.keptTextures(), 5u) << "the sizes just passed are still kept";
    for (int i = 0; i < 30; ++i) Draw();
    // Forty sizes passed, each drawn once.
    EXPECT_LE(renderer.keptTextures(), 10u);
    EXPECT_TRUE(Near(At({240, 400}), kRed));
}

// A picture made while the game runs follows every setting of its name,
// also for a name that was art from the folder before.
TEST_F(SdlRendererTest, APictureMadeWhileTheGameRunsShowsItsLatestSetting) {
    const auto plain = [](Rgb c) {
        engine::DecodedImage p{8, 8, {}};
        for (int i = 0; i < 64; ++i) p.rgba.insert(p.rgba.end(), {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                                                                  static_cast<std::uint8_t>(c[2]), 255});
        return p;
    };
    engine::Image& box = UiBox({100, 100});
    box.sprite = "bubble_blue";
    Draw();
    EXPECT_TRUE(Near(At({240, 400}), kBlue)) << "the art folder's";
    engine::RuntimeSprites::Set("bubble_blue", plain(kRed));
    Draw();
    EXPECT_TRUE(Near(At({240, 400}), kRed)) << "set while the game runs";
    engine::RuntimeSprites::Set("bubble_blue", plain({0, 200, 0}));
    Draw();
    EXPECT_TRUE(Near(At({240, 400}), {0, 200, 0})) << "set again";
    engine::RuntimeSprites::Remove("bubble_blue");
    Draw();
    EXPECT_TRUE(Near(At({240, 400}), kBackdrop)) << "removed: nothing to draw";
    engine::RuntimeSprites::Clear();
}

TEST_F(SdlRendererTest, UiDrawsOverTheWorldAndTextsShow) {
    Sprite("bubble_red", {0, 0});
    engine::Image& panel = UiBox({100, 100});
    panel.color = {0, 0, 1, 1};
    GameObject& label = world_.CreateObject("Label", &canvas_->transform());
    label.AddComponent<engine::RectTransform>().setSizeDelta({300, 60});
    label.GetComponent<engine::RectTransform>()->setAnchoredPosition({0, 200});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Level 12";
    text.fontSize = 40;
    text.color = {1, 1, 0, 1};
    text.alignment = engine::TextAnchor::MiddleCenter;
    Draw();
    EXPECT_TRUE(Near(At({240, 400}), {0, 0, 255})) << "the canvas is drawn after the world";
    int lit = 0;
    for (int x = 90; x < 390; ++x)
        for (int y = 570; y < 630; ++y) lit += Near(At({static_cast<float>(x), static_cast<float>(y)}), {255, 255, 0}, 60);
    EXPECT_GT(lit, 200) << "the text's glyphs are drawn in its colour";
}

TEST_F(SdlRendererTest, OnACanvasASpritesArtPixelIsACanvasUnit) {
    // A canvas hung from the camera and scaled down to world size, as a HUD is.
    GameObject& camera = world_.FindObjectOfType<engine::Camera>()->gameObject();
    GameObject& hud = world_.CreateObject("Hud", &camera.transform());
    hud.transform().setLocalPosition({0, 0, 10});
    hud.transform().setLocalScale({0.01f, 0.01f, 1});
    hud.AddComponent<engine::Canvas>();
    GameObject& icon = world_.CreateObject("Icon", &hud.transform());
    icon.AddComponent<engine::RectTransform>().setAnchoredPosition({-100, 0});
    icon.AddComponent<engine::SpriteRenderer>().sprite = "bubble_red";
    Draw();
    // 128 art pixels across, so a disc 62 canvas units round, whatever the canvas's world scale.
    EXPECT_TRUE(Near(At({140, 400}), kRed));
    EXPECT_FALSE(Near(At({140 + 55, 400}), kBackdrop));
    EXPECT_TRUE(Near(At({140 + 68, 400}), kBackdrop));
}

TEST_F(SdlRendererTest, APictureWiderThanTheScreenGetsBars) {
    engine::SdlOffscreen wide(960, 800, kArt, engine::RenderStyle{});
    Sprite("bubble_red", {0, 0});
    wide.Draw(world_);
    EXPECT_TRUE(Near(RgbOf(wide.Pixel(480, 400)), kRed)) << "the screen sits in the middle";
    EXPECT_TRUE(Near(RgbOf(wide.Pixel(100, 400)), {0, 0, 0})) << "bar";
    EXPECT_TRUE(Near(RgbOf(wide.Pixel(300, 100)), kBackdrop)) << "inside the screen";
}

TEST_F(SdlRendererTest, AParticleEffectDrawsOnlyWhilePlaying) {
    auto& r = Sprite("bubble_red", {0, 0});
    auto& burst = r.gameObject().AddComponent<engine::ParticleEffect>();
    burst.Stop();  // it started when it woke
    burst.emissionCount = 12;
    Draw();
    EXPECT_EQ(picture_.renderer().stats().particles, 0);
    EXPECT_EQ(picture_.renderer().stats().sprites, 0) << "the effect's sprite is its particles' art";
    burst.Play();
    world_.Steps(10);
    Draw();
    EXPECT_EQ(picture_.renderer().stats().particles, 12);
}

// A style's look of an object is found once while the scene keeps its
// shape, and only objects given one are asked about in every frame.
TEST_F(SdlRendererTest, AnObjectsLookIsFoundAgainOnlyWhenTheSceneChangesShape) {
    int found = 0, asked = 0;
    engine::RenderStyle style;
    style.lookFor = [&](const GameObject& o) -> engine::RenderStyle::ObjectLook {
        ++found;
        if (o.name() != "hidden") return {};
        return [&asked](engine::DrawLook& look) {
            ++asked;
            look.hidden = true;
        };
    };
    engine::SdlOffscreen picture{480, 800, kArt, style};
    GameObject& holder = world_.CreateObject("holder");
    engine::SpriteRenderer& red = Sprite("bubble_red", {0, 0});
    red.transform().SetParent(&holder.transform());
    const auto centre = [&] { return RgbOf(picture.Pixel(240, 399)); };
    picture.Draw(world_);
    EXPECT_TRUE(Near(centre(), kRed));
    EXPECT_EQ(found, 2) << "the sprite's object and its parent";
    picture.Draw(world_);
    red.color = {1, 1, 1, 0.99f};  // not the scene's shape
    picture.Draw(world_);
    EXPECT_EQ(found, 2);
    EXPECT_EQ(asked, 0);
    holder.setName("hidden");  // a name is part of it, and a hidden parent hides its children
    picture.Draw(world_);
    EXPECT_EQ(found, 4);
    EXPECT_TRUE(Near(centre(), kBackdrop));
    picture.Draw(world_);
    EXPECT_EQ(asked, 2) << "asked in every frame";
}

}  // namespace
#endif
