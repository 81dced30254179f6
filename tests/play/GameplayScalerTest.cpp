/*
 * Checks how a scaler component fits an object to the screen's shape and where it puts the side
 * walls. A helper builds a short-lived world, adds the component and returns the object's scale,
 * while walls and scale rate are read from statics that outlive that world. Those statics are
 * reset around the tests so that no result carries over.
 */
#include "play/GameplayScaler.h"

#include <gtest/gtest.h>

#include "board/IGameplayController.h"
#include "board/LevelStatics.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"

using engine::Vector3;

namespace {

class GameplayScalerTest : public ::testing::Test {
protected:
    void SetUp() override { LevelStatics::Reset(); }
    void TearDown() override { LevelStatics::Reset(); }

    // An object drawn at scale (2, 3, 4), created in a scene on this screen
    // (with a camera of half-height 5 when asked); answers its scale.
    static Vector3 ScaledOnScreen(engine::Vector2 screen, GameplayScaler::ScalePolicy policy, bool withCamera = true) {
        // The world lives only for this call, so the scale is returned by value.
        engine::World world;
        world.setScreenSize(screen);
        // The camera has to exist before the scaler is added, because the scaler does its work on
        // being added and no frame is stepped here.
        if (withCamera) {
            auto& cam = world.CreateObject("Main Camera");
            cam.setTag("MainCamera");
            cam.AddComponent<engine::Camera>().orthographicSize = 5;
        }
        auto& o = world.CreateObject("backdrop");
        o.transform().setLocalScale({2, 3, 4});
        o.AddComponent<GameplayScaler>(policy);
        return o.transform().localScale();
    }
};

}  // namespace

TEST_F(GameplayScalerTest, ScalesByPolicyForTheScreen) {
    struct Case {
        engine::Vector2 screen;
        GameplayScaler::ScalePolicy policy;
        Vector3 scale;
        float scaleRate;
    };
    // The factor is the screen's aspect over the reference 480 / 800 = 0.6. For 1080x2400 it is
    // 0.45 / 0.6 = 0.75: width-only gives 2 x 0.75 = 1.5, height-only divides, 3 / 0.75 = 4, and
    // both sides multiplies x and y.
    const Case cases[] = {
        // The reference screen leaves everything as drawn.
        {{480, 800}, GameplayScaler::WIDTH_ONLY, {2, 3, 4}, 1},
        {{480, 800}, GameplayScaler::HEIGHT_ONLY, {2, 3, 4}, 1},
        {{480, 800}, GameplayScaler::BOTH_SIDE, {2, 3, 4}, 1},
        // A tall phone is 0.75 of the reference width for its height.
        {{1080, 2400}, GameplayScaler::WIDTH_ONLY, {1.5f, 3, 4}, 1},
        {{1080, 2400}, GameplayScaler::HEIGHT_ONLY, {2, 4, 4}, 1},
        {{1080, 2400}, GameplayScaler::BOTH_SIDE, {1.5f, 2.25f, 4}, 0.75f},
        // A tablet is wider than the reference.
        {{1200, 1600}, GameplayScaler::BOTH_SIDE, {2.5f, 3.75f, 4}, 1.25f},
    };
    for (const Case& c : cases) {
        // Set back for each case because the one-sided policies leave the rate alone, and a value
        // from an earlier case would show through.
        IGameplayController::scaleRate = 1;
        const Vector3 s = ScaledOnScreen(c.screen, c.policy);
        const std::string label = ::testing::PrintToString(c.screen.x) + "x" + ::testing::PrintToString(c.screen.y) +
                                  " policy " + std::to_string(c.policy);
        EXPECT_NEAR(s.x, c.scale.x, 1e-5) << label;
        EXPECT_NEAR(s.y, c.scale.y, 1e-5) << label;
        EXPECT_EQ(s.z, c.scale.z) << label;
        EXPECT_NEAR(IGameplayController::scaleRate, c.scaleRate, 1e-6) << label;
    }
}

TEST_F(GameplayScalerTest, WallsSitATenthInsideTheCameraView) {
    // Called for its effect on the walls; the returned scale is not needed.
    ScaledOnScreen({1080, 2400}, GameplayScaler::WIDTH_ONLY);
    // Half width of the view: 1080 / 2400 x 5 = 2.25.
    EXPECT_NEAR(IGameplayController::LeftWall, -2.15f, 1e-5);
    EXPECT_NEAR(IGameplayController::RightWall, 2.15f, 1e-5);

    ScaledOnScreen({480, 800}, GameplayScaler::BOTH_SIDE);
    EXPECT_NEAR(IGameplayController::LeftWall, -2.9f, 1e-5);
    EXPECT_NEAR(IGameplayController::RightWall, 2.9f, 1e-5);
}

TEST_F(GameplayScalerTest, WithoutACameraTheWallsStay) {
    // Marker values that the scaler would not produce here, so any write to the walls would show.
    // The object's scale needs just the screen size and still changes.
    IGameplayController::LeftWall = -1;
    IGameplayController::RightWall = 1;
    EXPECT_NEAR(ScaledOnScreen({1080, 2400}, GameplayScaler::WIDTH_ONLY, false).x, 1.5f, 1e-5);
    EXPECT_EQ(IGameplayController::LeftWall, -1.f);
    EXPECT_EQ(IGameplayController::RightWall, 1.f);
}
