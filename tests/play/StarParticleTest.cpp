/*
 * Checks what a falling star sets up at random by predicting its draws. Draw seeds the generator,
 * reads the three values a fall will use and seeds again with the same number, so the star's next
 * fall gets those values. The fixture builds a canvas with one star on it, and each test steps the
 * world and compares the star's rectangle and body with the prediction. Draw has to come before
 * the step in which the star starts a fall, with no other draw between.
 */
#include "play/StarParticle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"

namespace {

// What a fresh fall draws, in the order the star draws it.
struct Fall {
    float r;
    int top;
    int push;
};
Fall Draw(std::uint64_t seed) {
    engine::Random::Seed(seed);
    Fall f{};
    f.r = engine::Random::Value();
    f.top = engine::Random::Range(200, 300);
    f.push = engine::Random::Range(-80, 80);
    engine::Random::Seed(seed);
    return f;
}

class StarParticleTest : public ::testing::Test {
protected:
    StarParticleTest() {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& o = world.CreateObject("star", &canvas.transform());
        rect = &o.AddComponent<engine::RectTransform>();
        body = &o.AddComponent<engine::Rigidbody2D>();
        o.AddComponent<StarParticle>();
    }

    void ExpectFreshFall(const Fall& f) {
        EXPECT_EQ(rect->anchoredPosition().x, 0.f);
        EXPECT_EQ(rect->anchoredPosition().y, static_cast<float>(f.top));
        // The side is rounded down to a whole number: r = 0.55 gives floor(27.5) = 27, with a mass
        // of 0.45 * 0.5 = 0.225.
        const float side = std::floor(50 * f.r);
        EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{side, side}));
        EXPECT_FLOAT_EQ(body->mass(), (1 - f.r) * 0.5f);
    }

    engine::World world;
    engine::RectTransform* rect = nullptr;
    engine::Rigidbody2D* body = nullptr;
};

}  // namespace

TEST_F(StarParticleTest, StartsAtTheTopWithItsSizeWeightAndPush) {
    const Fall f = Draw(2024);
    // Mass nears 0 as r nears 1, and the velocity check below divides by it.
    ASSERT_LT(f.r, 0.9f) << "pick a seed whose star is not weightless";
    ASSERT_NE(f.push, 0);
    world.Step();
    ExpectFreshFall(f);

    // The push is sideways and acts over the next physics step.
    world.Step();
    // One step of 1/60 s turns the push into push / mass / 60: 45 on a mass of 0.225 gives about
    // 3.33. The tolerance is a thousandth of that, so a push of 0 would leave none.
    EXPECT_NEAR(body->velocity.x, f.push / body->mass() / 60, std::abs(f.push / body->mass() / 60) * 1e-3);
    EXPECT_LT(body->velocity.y, 0.f) << "falls";
}

TEST_F(StarParticleTest, ComesBackOnlyOnceWellBelowTheScreen) {
    Draw(1);
    world.Step();
    const engine::Vector2 firstSize = rect->sizeDelta();

    rect->setAnchoredPosition({37, -799});
    world.Step();
    EXPECT_EQ(rect->sizeDelta(), firstSize);
    EXPECT_LT(rect->anchoredPosition().y, -799.f);
    EXPECT_GT(rect->anchoredPosition().y, -800.f) << "still on its way down";

    const Fall again = Draw(99);
    // The x of 37 has to return to 0 as well, which shows a whole new fall.
    rect->setAnchoredPosition({37, -800.5f});
    world.Step();
    ExpectFreshFall(again);
}
