/*
 * Exercises how the controller turns touches into an aimed line, a delayed throw and a launched
 * bubble. The fixture puts a loaded and a waiting bubble into the controller; the tests then call
 * its touch and launch methods directly and read the outcome from its public fields, the line and
 * the board. World steps are taken where time has to pass: the delay before a launch, a running
 * routine, or queued input that must become readable. The first two tests check plain angle
 * arithmetic without a scene, and the later ones cover refused launches, triple shots, power-ups
 * and the dimming of board bubbles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "AimScene.h"
#include "FakeBoosterBar.h"
#include "engine/CircleCollider2D.h"
#include "engine/Collider2D.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"

using engine::Vector3;

namespace {

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-5f) {
    // The tolerance is absolute, per axis and inclusive. A NaN coordinate fails, because every
    // comparison with NaN is false.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

// A scene with a loaded and a waiting bubble, ready to aim.
class AimingTest : public AimScene {
protected:
    void SetUp() override {
        // The base setup has to run first, because the controller it provides is dereferenced a
        // few lines below.
        AimScene::SetUp();
        // The ID 1 given here comes back later: the shot event must report it, and the copies of a
        // triple shot must carry it.
        loaded = ShotBubble(1);
        waiting = ShotBubble(3, {1, -3.4f, 0});
        controller->_loadedBubble = loaded;
        controller->_waitingBubble = waiting;
    }

    // Reads the collider's flag instead of a controller field, so it shows whether the area itself
    // has been switched off. The collider is dereferenced without a check, so the touchable area
    // must have one.
    bool PlayAreaEnabled() const { return controller->touchableArea->GetComponent<engine::Collider2D>()->enabled(); }

    // Steps until the throw has launched, at most `limit` frames; the frames taken.
    int StepsUntilLaunched(int limit) {
        // Counting from 1 makes the result the number of steps taken, and the list is looked at
        // after each step, so the call returns in the very frame of the launch. When the limit
        // runs out the result is -1, which fails the lower bound the caller checks.
        for (int i = 1; i <= limit; ++i) {
            world().Step();
            if (!controller->_flyingBubbles.empty()) return i;
        }
        return -1;
    }

    // Raw pointers that SetUp fills again for each test, as the test framework builds a new
    // fixture object every time.
    Bubble* loaded = nullptr;
    Bubble* waiting = nullptr;
};

}  // namespace

// A bare controller is enough here: the velocity follows from the angle alone.
TEST(AimingMath, VelocityIsAQuarterUnitAlongTheAngle) {
    AimController c;
    EXPECT_EQ(c.GetVelocity(90), Vector3(0, 0.25f, 0));
    EXPECT_TRUE(Near(c.GetVelocity(0), {0.25f, 0, 0}, 1e-7f));
    EXPECT_TRUE(Near(c.GetVelocity(180), {-0.25f, 0, 0}, 1e-7f));
    // 0.25 times cos 45 is 0.25 * 0.7071068 = 0.1767767, the same on both axes.
    EXPECT_TRUE(Near(c.GetVelocity(45), {0.1767767f, 0.1767767f, 0}, 1e-7f));
    // Negative angles point downwards: 0.25 * cos(-60) = 0.125 and 0.25 * sin(-60) = -0.2165064.
    EXPECT_TRUE(Near(c.GetVelocity(-60), {0.125f, -0.2165064f, 0}, 1e-7f));
}

// The branches lie 30 degrees to either side of the aim and are clamped afterwards. An aim of 150
// gives 180, cut to 160, and 120; an aim of 40 gives 70 and 10, raised to 20; an aim of 175 gives
// 205, cut to 160, and 145.
TEST(AimingMath, BranchAnglesAreClampedTo20To160) {
    struct Case {
        float aim, first, second;
    };
    for (const Case& c : {Case{150, 160, 120}, Case{40, 70, 20}, Case{90, 120, 60}, Case{175, 160, 145}}) {
        EXPECT_FLOAT_EQ(GameplayController::GetArrow1Angle(c.aim), c.first) << c.aim;
        EXPECT_FLOAT_EQ(GameplayController::GetArrow2Angle(c.aim), c.second) << c.aim;
    }
}

// The result names the side that was passed: 1 left, 2 right, 3 top, 0 none. The bottom counts
// only for a bubble that has bounced, so y = -1 without a bounce gives 0. The left wall is tested
// before the bottom: the bounced bubble at (-1.94, -1) is past both margins and still gives 1. The
// last case is bounced but at -0.2 has not yet reached the bottom margin of -0.215.
TEST_F(AimingTest, WallTestCodesInOrder) {
    struct Case {
        Vector3 at;
        bool bounced;
        int code;
    };
    // Margins: left -1.935, right 1.985, top 2.785, bottom -0.215.
    const Case cases[] = {
        {{0, 1, 0}, false, 0},      {{-1.94f, 1, 0}, false, 1}, {{1.99f, 1, 0}, false, 2},
        {{0, 2.79f, 0}, false, 3},  {{0, -1, 0}, false, 0},     {{-1.94f, -1, 0}, true, 1},
        {{0, -0.2f, 0}, true, 0},
    };
    for (const Case& c : cases) {
        // One bubble serves all cases, so its bounce flag must be set anew before each call.
        loaded->isBounced = c.bounced;
        EXPECT_EQ(controller->onBubbleMove(c.at, loaded), c.code) << c.at.x << ", " << c.at.y;
    }
    // No case reaches the bottom code, and the side and top codes must not put a bubble on the
    // killed list.
    EXPECT_TRUE(controller->killed.empty());
}

// Code 4 ends a shot without landing it. The call itself stops the bubble, takes it out of the
// flying list and kills it, so code that walks the flying list while calling onBubbleMove has to
// expect the list to shrink.
TEST_F(AimingTest, BouncedShotBelowTheLauncherBurstsInsteadOfLanding) {
    Bubble* other = ShotBubble(2);
    controller->_flyingBubbles = {loaded, other};
    controller->isShooting = true;
    loaded->isMoving = other->isMoving = true;
    loaded->isBounced = true;

    // Both conditions hold: the bubble has bounced, and -0.3 lies below the bottom margin of
    // -0.215.
    EXPECT_EQ(controller->onBubbleMove({0, -0.3f, 0}, loaded), 4);
    // Shooting ends with the first burst, even though the second bubble is still in the flying
    // list.
    EXPECT_FALSE(controller->isShooting);
    EXPECT_TRUE(controller->NeedExecutingBubbleList);
    EXPECT_FALSE(loaded->isMoving);
    EXPECT_TRUE(loaded->isForceKill);
    EXPECT_EQ(controller->_flyingBubbles, std::vector<Bubble*>{other});
    EXPECT_EQ(controller->killed, std::vector<Bubble*>{loaded});
    EXPECT_TRUE(board->needUpdateBoard);
    // Another bubble still flies: it will be the one resolved.
    EXPECT_EQ(board->_lastFlyingBubble, nullptr);

    // The second burst empties the flying list, and this is when the board is handed a last flying
    // bubble. Handing it over earlier would name a bubble while another is still on its way.
    other->isBounced = true;
    EXPECT_EQ(controller->onBubbleMove({0, -0.3f, 0}, other), 4);
    EXPECT_TRUE(controller->_flyingBubbles.empty());
    EXPECT_EQ(board->_lastFlyingBubble, other);
}

TEST_F(AimingTest, ReleaseOnThePlayAreaThrowsAfterAFifthOfASecond) {
    // An optional tells an event that did not come from one that carried zeros, as the effect ID
    // is expected to be 0.
    std::optional<std::vector<float>> shot;
    GameEvents::Current().onShot = [&](float angle, int id, int effectID, int left) {
        // The integers are cast so that all four values fit one vector; numbers this small are
        // exact as floats.
        shot = std::vector<float>{angle, float(id), float(effectID), float(left)};
    };
    const Vector3 target = Along(60, 2);
    // Beginning a touch on the play area counts the shot attempt and turns the line to the touched
    // direction, but leaves the bubble loaded.
    controller->TouchBegan(target);
    EXPECT_EQ(controller->SHOOT_COUNT, 1);
    EXPECT_TRUE(controller->_usingArrow);
    EXPECT_EQ(controller->stateIdx, 3);
    EXPECT_EQ(controller->curIdx, 3);
    EXPECT_NEAR(line->transform().eulerAngles().z, 60.0f, 1e-3f);

    // Releasing only starts the throw. The aim ends at once, while the bubble leaves some frames
    // later.
    controller->TouchEnded(target);
    EXPECT_TRUE(controller->isThrowing);
    EXPECT_FALSE(controller->_usingArrow);
    EXPECT_EQ(controller->curState, 2);

    const int frames = StepsUntilLaunched(30);
    // A fifth of a second is 12 frames at 60 frames a second. One frame more is allowed for
    // rounding when the frame times are added up.
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 13);
    ASSERT_EQ(controller->_flyingBubbles, std::vector<Bubble*>{loaded});
    // The flight direction has to come from the aimed 60 degrees, although the line itself is
    // already back at 90 when this is checked.
    EXPECT_TRUE(Near(Vector3(loaded->velocity), controller->GetVelocity(60), 1e-5f));
    EXPECT_TRUE(loaded->isMoving);
    EXPECT_TRUE(loaded->MotionDelegate());
    EXPECT_EQ(controller->_loadedBubble, nullptr);
    EXPECT_TRUE(controller->isShooting);
    EXPECT_EQ(controller->State, 102);
    // The delay still has its full value because the helper stops in the frame of the launch.
    // Stepping the world before this check could let it run down.
    EXPECT_FLOAT_EQ(controller->shootDelay, GameplayController::SHOOT_DELAY_TIME);
    EXPECT_TRUE(controller->NeedUpdateFlyingBubbles);
    EXPECT_TRUE(controller->needUpdateRemainBubble);
    // A launch switches the play area off; a refused launch leaves it on, as the test of refusals
    // checks.
    EXPECT_FALSE(PlayAreaEnabled());
    // The line is turned back up and hidden.
    EXPECT_NEAR(line->transform().eulerAngles().z, 90.0f, 1e-4f);
    EXPECT_FALSE(line->partsContainer->activeSelf());

    ASSERT_TRUE(shot.has_value());
    EXPECT_NEAR((*shot)[0], 60.0f, 1e-3f);
    EXPECT_EQ((*shot)[1], 1.0f);
    EXPECT_EQ((*shot)[2], 0.0f);
    // The event must report the same number of remaining shots that the controller gives after the
    // launch.
    EXPECT_EQ((*shot)[3], float(controller->ShotsLeft()));

    // The throw state outlasts the launch. With the 12 or 13 frames before, the 19 more make about
    // half a second, after which the throw has ended and curState is back from 2 to 0.
    EXPECT_TRUE(controller->isThrowing);
    world().Steps(19);
    EXPECT_FALSE(controller->isThrowing);
    EXPECT_EQ(controller->curState, 0);
}

// Two different reasons must lead to the same result: a release outside the play area with no
// swap, and a release inside it while a swap runs. Either way the aim ends, the line is reset and
// hidden, and the bubble stays loaded.
TEST_F(AimingTest, ReleaseOffThePlayAreaOrDuringASwapDoesNotShoot) {
    struct Case {
        Vector3 release;
        bool swapping;
    };
    for (const Case& c : {Case{kNowhere, false}, Case{Along(120, 2), true}}) {
        controller->TouchBegan(Along(120, 2));
        ASSERT_TRUE(controller->_usingArrow);
        // Makes the line visible first; otherwise the later check that it is hidden would prove
        // nothing.
        controller->UpdateArrow();
        ASSERT_TRUE(line->partsContainer->activeSelf());
        // Set after the touch began, so the aim has started normally and it is the release that
        // meets the running swap.
        controller->bubbleSwapping = c.swapping;

        controller->TouchEnded(c.release);
        EXPECT_FALSE(controller->isThrowing);
        EXPECT_FALSE(controller->_usingArrow);
        EXPECT_NEAR(line->transform().eulerAngles().z, 90.0f, 1e-4f);
        EXPECT_FALSE(line->partsContainer->activeSelf());
        // 40 frames are about three times the 12 or 13 a throw needs, so a throw that was started
        // by mistake would have launched by now.
        world().Steps(40);
        EXPECT_TRUE(controller->_flyingBubbles.empty());
        EXPECT_EQ(controller->_loadedBubble, loaded);
        controller->bubbleSwapping = false;
    }
}

// While isShooting is set, a touch neither starts an aim nor counts as a shot, and the swap area
// is blocked in the same way.
TEST_F(AimingTest, TouchWhileAShotIsResolvedIsIgnoredSwapIncluded) {
    controller->isShooting = true;
    controller->TouchBegan(Along(90, 2));
    EXPECT_FALSE(controller->_usingArrow);
    EXPECT_EQ(controller->SHOOT_COUNT, 0);
    controller->TouchBegan(kOnSwap);
    EXPECT_FALSE(controller->bubbleSwapping);
}

TEST_F(AimingTest, TouchOnTheSwapAreaSwapsOnlyWithBothBubbles) {
    // With one slot empty there is nothing to exchange, so the touch must be dropped without
    // starting a swap.
    controller->_waitingBubble = nullptr;
    controller->TouchBegan(kOnSwap);
    EXPECT_FALSE(controller->bubbleSwapping);

    controller->_waitingBubble = waiting;
    controller->TouchBegan(kOnSwap);
    // A swap is no aim: the arrow stays unused and the shot counter stays at 0.
    EXPECT_TRUE(controller->bubbleSwapping);
    EXPECT_FALSE(controller->_usingArrow);
    EXPECT_EQ(controller->SHOOT_COUNT, 0);
}

TEST_F(AimingTest, MovingOffThePlayAreaHidesTheLineUntilItComesBack) {
    controller->TouchBegan(Along(90, 2));
    controller->UpdateArrow();
    EXPECT_TRUE(line->partsContainer->activeSelf());

    // Leaving the play area hides the line but does not cancel the aim. Coming back needs no new
    // TouchBegan.
    controller->TouchMoved(kNowhere);
    controller->UpdateArrow();
    EXPECT_FALSE(line->partsContainer->activeSelf());

    controller->TouchMoved(Along(100, 2));
    // TouchMoved raises this flag and UpdateArrow lowers it after redrawing, so the line reappears
    // with the redraw and not with the move itself.
    EXPECT_TRUE(controller->needUpdateArrowPosition);
    controller->UpdateArrow();
    EXPECT_TRUE(line->partsContainer->activeSelf());
    EXPECT_FALSE(controller->needUpdateArrowPosition);
    EXPECT_NEAR(line->transform().eulerAngles().z, 100.0f, 1e-3f);
}

// Each refusal is tried alone: the delay is cleared before the board starts to move, and the board
// is stopped before the loaded slot is emptied. With two causes at once, a broken check could hide
// behind the other.
TEST_F(AimingTest, LaunchIsRefusedWhileTheDelayRunsOrTheBoardScrolls) {
    controller->shootDelay = 0.1f;
    controller->ShootBubble(Along(90, 2));
    EXPECT_TRUE(controller->_flyingBubbles.empty());
    controller->shootDelay = 0;
    board->moving = true;
    controller->ShootBubble(Along(90, 2));
    EXPECT_TRUE(controller->_flyingBubbles.empty());
    // A refused launch must leave everything as it was, so that the player can shoot the same
    // bubble later.
    EXPECT_EQ(controller->_loadedBubble, loaded);
    EXPECT_FALSE(controller->isShooting);
    EXPECT_TRUE(PlayAreaEnabled());

    board->moving = false;
    // An empty slot is a normal state after a launch, so ShootBubble has to return quietly and
    // must not enter the shooting state.
    controller->_loadedBubble = nullptr;
    controller->ShootBubble(Along(90, 2));
    EXPECT_FALSE(controller->isShooting);
}

TEST_F(AimingTest, ShotCarriesTheDeflectionColliderOnlyWhenTheLineShowsOne) {
    controller->ShootBubble(Along(90, 2));
    EXPECT_EQ(loaded->GetComponent<engine::CircleCollider2D>(), nullptr);

    Bubble* next = ShotBubble(0);
    controller->_loadedBubble = next;
    // The first launch started the delay. Unless it is cleared, the second launch would be refused
    // and the new bubble would get no collider.
    controller->shootDelay = 0;
    // Sets by hand the shared point that a deflected line leaves behind; a zero vector stands for
    // no deflection. Being static, it reaches the launch without any link between line and shot.
    ArrowController::punchPosition = {0, 1, 0};
    controller->ShootBubble(Along(90, 2));
    auto* c = next->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->radius, 0.15f);
    EXPECT_EQ(c->offset, engine::Vector2(0, -0.01f));
}

TEST_F(AimingTest, TripleShotLaunchesTwoCopiesAlongTheBranchLines) {
    loaded->effectID = 8;
    controller->CreateBranchArrow();
    ASSERT_NE(controller->_shootArrow1, nullptr);
    ASSERT_NE(controller->_shootArrow2, nullptr);
    // This is where the branch stands before any aim. The launch angles below do not come from it
    // but from the aim of 150.
    EXPECT_NEAR(controller->_shootArrow1->transform().eulerAngles().z, 30.0f, 1e-4f);

    controller->ShootBubble(Along(150, 2));
    ASSERT_EQ(controller->_flyingBubbles.size(), 3u);
    // The order in the flying list is the aimed bubble, then the first and the second branch. 150
    // + 30 = 180 is clamped to 160, and 150 - 30 = 120 stays.
    const float angles[] = {150, 160, 120};
    for (int i = 0; i < 3; ++i) {
        Bubble* b = controller->_flyingBubbles[static_cast<std::size_t>(i)];
        EXPECT_TRUE(Near(Vector3(b->velocity), controller->GetVelocity(angles[i]), 1e-5f)) << i;
        EXPECT_TRUE(b->isMoving);
        EXPECT_EQ(b->ID, 1);
        EXPECT_EQ(b->effectID, 8);
        ASSERT_TRUE(b->MotionDelegate());
        // x = -2 is past the left margin of -1.935, so code 1 shows that the delegate of each
        // bubble really leads to the wall test.
        EXPECT_EQ(b->MotionDelegate()({-2, 1, 0}, b), 1);
        // No frame has passed since the launch, so all three must still be at the launch point.
        EXPECT_TRUE(Near(b->transform().position(), kLaunch));
        // Each copy shows its own bubble, not the original's.
        ASSERT_NE(b->ShowingPart, nullptr);
        EXPECT_EQ(b->ShowingPart->transform().parent(), &b->transform());
        EXPECT_EQ(b->ShowingPart->GetComponentInChildren<engine::SpriteRenderer>()->sprite,
                  loaded->ShowingPart->GetComponentInChildren<engine::SpriteRenderer>()->sprite);
    }
    // The launch uses up the branch lines; a further triple shot needs a new CreateBranchArrow.
    EXPECT_EQ(controller->_shootArrow1, nullptr);
    EXPECT_EQ(controller->_shootArrow2, nullptr);
}

TEST_F(AimingTest, BranchLinesDrawOnTheirOwnDots) {
    controller->CreateBranchArrow();
    ArrowController* first = controller->_shootArrow1;
    // Equal length is asserted first. The parent check that follows then catches a branch whose
    // list still points at the main line's dots.
    ASSERT_EQ(first->ArrowParts.size(), line->ArrowParts.size());
    for (engine::SpriteRenderer* dot : first->ArrowParts)
        ASSERT_TRUE(dot->transform().IsChildOf(&first->transform()));

    // Aiming lines the branches up at +-30 degrees with their own dots.
    controller->TouchBegan(Along(90, 2));
    EXPECT_NEAR(first->transform().eulerAngles().z, 120.0f, 1e-3f);
    EXPECT_NEAR(controller->_shootArrow2->transform().eulerAngles().z, 60.0f, 1e-3f);
    // Dot 1 sits 0.8 along the line, so at 120 degrees its x is 0.8 * cos 120 = -0.4 from the
    // launcher. The main line's dot 1 stays at x = 0, which shows that aiming the branch did not
    // move it.
    EXPECT_NEAR(first->ArrowParts[1]->transform().position().x, Along(120, 0.8f).x, 1e-4f);
    EXPECT_NEAR(line->ArrowParts[1]->transform().position().x, 0.0f, 1e-4f);

    // A second pair replaces the first.
    controller->CreateBranchArrow();
    EXPECT_NE(controller->_shootArrow1, first);
    // The old pair is gone after a step, which leaves three lines: the main one and the new pair.
    // The old pointer is therefore compared before this step and not used after it.
    world().Step();
    EXPECT_EQ(world().FindObjectsOfType<ArrowController>().size(), 3u);
}

TEST_F(AimingTest, MouseAndTouchesAreReadThroughTheCamera) {
    // Turns a world point into the screen position that an input event carries; the depth is
    // dropped.
    auto screen = [&](Vector3 w) {
        const Vector3 s = camera->WorldToScreenPoint(w);
        return engine::Vector2{s.x, s.y};
    };
    using Kind = engine::InputEvent::Kind;
    // The order matters: the event is queued, the step makes it current, and then the controller
    // reads it.
    auto frame = [&](Kind kind, Vector3 at) {
        world().input().Queue({kind, screen(at)});
        world().Step();
        controller->UpdateTouchInput();
    };

    // A shop popup over the level takes every touch.
    engine::GameObject& barObject = world().CreateObject("booster");
    auto& bar = barObject.AddComponent<FakeBoosterBar>();
    controller->booster = &barObject;
    bar.shopShowing = true;
    frame(Kind::PointerDown, Along(45, 2));
    EXPECT_EQ(controller->SHOOT_COUNT, 0);
    // The release ends the ignored press, so the next pointer down is a new press and not part of
    // the old one.
    frame(Kind::PointerUp, Along(45, 2));

    bar.shopShowing = false;
    frame(Kind::PointerDown, Along(45, 2));
    EXPECT_EQ(controller->SHOOT_COUNT, 1);
    // The tolerance is wider than in the direct touch tests because the point goes to screen
    // coordinates and back.
    EXPECT_NEAR(line->transform().eulerAngles().z, 45.0f, 0.05f);
    frame(Kind::PointerMove, Along(135, 2));
    EXPECT_NEAR(line->transform().eulerAngles().z, 135.0f, 0.05f);
    // The stored position is in world units, not in screen pixels.
    EXPECT_NEAR(controller->MouseLastPosition.x, Along(135, 2).x, 1e-3f);
    frame(Kind::PointerUp, Along(135, 2));
    EXPECT_TRUE(controller->isThrowing);
}

TEST_F(AimingTest, PowerUpRecoloursTheShooterOrUpgradesTheAim) {
    controller->PowerUp(0);
    EXPECT_EQ(loaded->ID, 27);
    // With the loaded slot empty, the next recolouring lands on the waiting bubble.
    controller->_loadedBubble = nullptr;
    // Kind 26 is the question bubble: a colour under the question overlay.
    controller->PowerUp(1);
    EXPECT_EQ(waiting->dataValue, 26);
    EXPECT_NE(waiting->AccessoryPart, nullptr);
    // Recolouring leaves the aim alone; the upgrade comes with kind 2.
    EXPECT_FALSE(controller->_arrowUpgraded);
    controller->PowerUp(2);
    EXPECT_TRUE(controller->_arrowUpgraded);
}

// The flag and the colours are separate pieces of state, so the test dims both by hand and expects
// both to be restored.
TEST_F(AimingTest, SuperAimClearsTheDimmingOfBoardBubbles) {
    const engine::Color dim{0.4f, 0.4f, 0.4f, 0.5f};
    Bubble* plain = ShotBubble(2, {0, 1, 0});
    Bubble* locked = ShotBubble(19, {1, 1, 0});
    board->_bubbleList = {plain, locked};
    auto* plainSprite = plain->ShowingPart->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(plainSprite, nullptr);
    // This bubble has nested sprites, and the one that is dimmed sits on the last child of its
    // showing part, not on the part itself.
    const int n = locked->ShowingPart->transform().childCount();
    ASSERT_GT(n, 0);
    engine::GameObject& inner = locked->ShowingPart->transform().GetChild(n - 1)->gameObject();
    auto* innerSprite = inner.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(innerSprite, nullptr);
    for (Bubble* b : {plain, locked}) b->SetBlured(true);
    plainSprite->color = dim;
    innerSprite->color = dim;

    controller->StartRoutine(controller->ToogleBlurBubbles(true, 0.1f));
    world().Step();
    // One frame is less than the 0.1 s wait, so nothing has changed yet. Six more make seven
    // frames, just over the 0.1 s.
    EXPECT_TRUE(plain->IsBlured());
    world().Steps(6);
    EXPECT_FALSE(plain->IsBlured());
    EXPECT_FALSE(locked->IsBlured());
    EXPECT_EQ(plainSprite->color, engine::Color::White());
    EXPECT_EQ(innerSprite->color, engine::Color::White());
}

TEST_F(AimingTest, SecondFingerTouchesAreReadWhenTheMouseIsIdle) {
    auto at = [&](Vector3 w) {
        const Vector3 s = camera->WorldToScreenPoint(w);
        return engine::Vector2{s.x, s.y};
    };
    using Kind = engine::InputEvent::Kind;
    auto frame = [&](Kind kind, Vector3 w) {
        // The last value is the finger's index; 1 makes it the second finger, so the touch is not
        // the first one that the mouse might stand for.
        world().input().Queue({kind, at(w), 1});
        world().Step();
        controller->UpdateTouchInput();
    };
    frame(Kind::TouchBegan, Along(70, 2));
    EXPECT_EQ(controller->SHOOT_COUNT, 1);
    EXPECT_NEAR(line->transform().eulerAngles().z, 70.0f, 0.05f);
    // A finger held still is passed over.
    world().Step();
    controller->UpdateTouchInput();
    // A held finger must neither end the aim nor throw the bubble.
    EXPECT_TRUE(controller->_usingArrow);
    frame(Kind::TouchMoved, Along(110, 2));
    EXPECT_NEAR(line->transform().eulerAngles().z, 110.0f, 0.05f);
    frame(Kind::TouchEnded, Along(110, 2));
    EXPECT_TRUE(controller->isThrowing);
}

TEST_F(AimingTest, SuperAimShotClearsTheDimmingOnTheNextFrame) {
    Bubble* dimmed = ShotBubble(0, {0, 1, 0});
    board->_bubbleList = {dimmed};
    dimmed->SetBlured(true);
    world().Step();  // the scene's start clears the super aim
    controller->isSuperAim = true;
    controller->ShootBubble(Along(90, 2));
    EXPECT_TRUE(dimmed->IsBlured());
    world().Step();
    // Without the booster bar the filter is not touched.
    EXPECT_TRUE(dimmed->IsBlured());

    // A plain object without any component is enough: what counts here is that the booster field
    // is set.
    controller->booster = &world().CreateObject("booster");
    controller->_loadedBubble = ShotBubble(2);
    // The first shot emptied the slot and started the delay, so both have to be restored before a
    // second launch is possible. isSuperAim is not set again.
    controller->shootDelay = 0;
    controller->ShootBubble(Along(90, 2));
    world().Step();
    EXPECT_FALSE(dimmed->IsBlured());
}
