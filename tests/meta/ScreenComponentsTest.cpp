// The small screen components: the game scene's random backdrop, the
// drifting layer, the stretch across a wider screen.
#include <gtest/gtest.h>

#include <set>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "meta/GameSceneRandomizeControl.h"
#include "meta/MultiResolution.h"
#include "meta/ParallaxScrolling.h"

namespace {

TEST(ScreenComponentsTest, TheBackdropIsOneOfThreeAndLeavesTheLevelsDealAlone) {
    std::set<std::string> seen;
    // Each run uses the same seed, so backdrops that differ between runs cannot come from the
    // game's random source.
    for (int run = 0; run < 30; ++run) {
        engine::Random::Seed(7);
        // Records the number that seed 7 gives first. After seeding again and waking the backdrop,
        // the next draw must be this same number. A single draw by the backdrop would shift the
        // sequence, and with it the deal of a level.
        const std::uint64_t next = [] {
            engine::Random::Seed(7);
            return engine::Random::Next();
        }();
        engine::Random::Seed(7);
        engine::World world;
        engine::GameObject& bg = world.CreateObject("Background");
        bg.SetActive(false);  // woken once its pictures are set, as a scene's objects are
        bg.AddComponent<engine::SpriteRenderer>();
        bg.AddComponent<GameSceneRandomizeControl>().sprites = {"a", "b", "c"};
        bg.SetActive(true);
        seen.insert(bg.GetComponent<engine::SpriteRenderer>()->sprite);
        EXPECT_EQ(engine::Random::Next(), next) << "no draw from the game's random source";
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"})) << "every backdrop comes up over a run of levels";
    // Each third of the picks, near enough.
    int counts[3] = {};
    // Pick gets all it needs from its two arguments and returns an index from 0 to 2. With 3000
    // picks each backdrop should get about 1000, and 100 either way is allowed.
    for (std::uint64_t n = 0; n < 3000; ++n) ++counts[GameSceneRandomizeControl::Pick(42, n)];
    for (int c : counts) EXPECT_NEAR(c, 1000, 100);
}

TEST(ScreenComponentsTest, AParallaxLayerDriftsAndWrapsBetweenItsLimits) {
    engine::World world;
    engine::GameObject& o = world.CreateObject("Layer");
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.setAnchoredPosition({90, 0});
    auto& drift = o.AddComponent<ParallaxScrolling>();
    drift.Velocity = {600, 0};  // 10 units a frame
    drift.HorizontalLimit = {-100, 100};
    // 90 + 10 = 100 lies exactly on the limit and stays. The next step would give 110, which is
    // past it, so the layer starts again at -100.
    world.Step();
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 100);
    world.Step();
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -100) << "past the high limit it starts again at the low one";
    drift.VerticalParallax = true;
    drift.Velocity = {0, -600};
    drift.VerticalLimit = {-20, 50};
    // Down from 0 by 10 a frame: -10, then -20, which is on the low limit and still allowed. The
    // third step would give -30 and wraps to the high limit, 50.
    world.Steps(2);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -20);
    world.Step();
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 50);
}

TEST(ScreenComponentsTest, MultiResolutionStretchesAcrossAWiderScreen) {
    const struct {
        engine::Vector2 screen;
        float x;
    } cases[] = {{{480, 800}, 1.0f}, {{600, 800}, 1.25f}, {{960, 1600}, 1.0f}, {{360, 800}, 0.75f}};
    for (const auto& c : cases) {
        engine::World world;
        world.setScreenSize(c.screen);
        engine::GameObject& o = world.CreateObject("Back");
        o.AddComponent<MultiResolution>();
        world.Step();
        EXPECT_FLOAT_EQ(o.transform().localScale().x, c.x) << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(o.transform().localScale().y, 1.0f);
    }
}

}  // namespace
