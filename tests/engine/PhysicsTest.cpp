/*
 * Runs bodies and shape queries in a World and checks them against worked-out positions, speeds
 * and the names of the colliders hit. Tests build objects with the fixture's helpers, advance the
 * world in fixed steps and read the transforms back. The transform is the shared state: a step
 * takes body poses from it and writes the moved poses to it. Queries go through static Physics2D
 * calls that are not handed the world, and they answer from current transforms even before a step
 * has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Size of the default gravity, which pulls towards -y. The falling tests never set gravity, so a
// changed default has to be matched here.
constexpr float kG = 9.81f;
constexpr double kDt = TimeState::kFixedDelta;

class PhysicsTest : public ::testing::Test {
protected:
    // The size is the full width and height, so a 1 by 1 box reaches half a unit to each side. No
    // rigid body is added; a test that wants one adds it afterwards.
    GameObject& Box(const std::string& name, Vector3 at, Vector2 size = {1, 1}) {
        GameObject& o = world.CreateObject(name);
        o.transform().setPosition(at);
        o.AddComponent<BoxCollider2D>().size = size;
        return o;
    }
    GameObject& Ball(const std::string& name, Vector3 at, float radius = 0.5f) {
        GameObject& o = world.CreateObject(name);
        o.transform().setPosition(at);
        o.AddComponent<CircleCollider2D>().radius = radius;
        return o;
    }
    // Keeps the order of the hits, so that a test can check the sorting as well as the members.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
        std::vector<std::string> out;
        for (const Collider2D* c : hits) out.push_back(c->gameObject().name());
        return out;
    }
    // A miss gives an empty name, so tests can compare it like a hit without touching a null
    // collider.
    static std::string NameAt(Vector2 p) {
        const Collider2D* c = Physics2D::OverlapPoint(p);
        return c ? c->gameObject().name() : "";
    }
    PhysicsWorld& physics() { return world.System<PhysicsWorld>(); }

    World world;
};

// The gravity scale multiplies the acceleration, the time scale shortens each step. The two act
// differently on the distance: half gravity halves the fall, half time quarters it.
struct FallCase {
    float gravityScale;
    float timeScale;
};

class GravityTest : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(GravityTest, DynamicBodyFallsByTheIntegratedStepsAndKeepsItsZ) {
    const FallCase c = GetParam();
    GameObject& o = world.CreateObject("stone");
    o.transform().setPosition({1, 0, 3});
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.gravityScale = c.gravityScale;
    world.setTimeScale(c.timeScale);

    const int n = 60;
    world.Steps(n);
    // Box2D integrates velocity first, then position: after n steps of dt
    // the body has fallen g*dt^2*n(n+1)/2.
    const double dt = kDt * c.timeScale;
    // With both scales at 1 and dt at 1/60 this is 9.81 * 1830 / 3600, about 4.99. The continuous
    // formula g*t^2/2 gives 4.905, which is outside the tolerance, so the step-wise sum is needed.
    const double fall = kG * c.gravityScale * dt * dt * n * (n + 1) / 2;
    const Vector3 p = o.transform().position();
    EXPECT_NEAR(p.y, -fall, 1e-3);
    // The velocity is in units per second of game time: 60 full steps give 9.81, and 60 steps at
    // half time scale give 4.905.
    EXPECT_NEAR(rb.velocity.y, -kG * c.gravityScale * dt * n, 1e-3);
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.z, 3);
}

INSTANTIATE_TEST_SUITE_P(Physics, GravityTest,
                         ::testing::Values(FallCase{1, 1}, FallCase{0.5f, 1}, FallCase{1, 0.5f}, FallCase{1, 0}, FallCase{0, 1}));

// The parent's scale must not shrink the fall. Thirty steps drop the bubble 9.81 * 465 / 3600,
// about 1.27 world units; applied as a local distance under the 0.5 scale it would come to only
// 0.63.
TEST_F(PhysicsTest, DynamicBodyUnderAParentFallsInWorldSpace) {
    GameObject& board = world.CreateObject("board");
    board.transform().setPosition({4, 2, 0});
    board.transform().setLocalScale({0.5f, 0.5f, 1});
    GameObject& bubble = world.CreateObject("bubble", &board.transform());
    bubble.transform().setLocalPosition({2, 0, -1});  // world (5, 2)
    bubble.AddComponent<Rigidbody2D>();
    world.Steps(30);
    const Vector3 p = bubble.transform().position();
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 2 - kG * kDt * kDt * 30 * 31 / 2, 1e-3);
    EXPECT_FLOAT_EQ(p.z, -1);
}

// A ball rolls at a wall that was parked far away when its body was made and
// then moved into the ball's path by its transform alone.
class WallTest : public PhysicsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WallTest, BodiesTakeTheirPoseFromTheTransformBeforeEachStep) {
    physics().setGravity({0, 0});
    GameObject& wall = Box("wall", {100, 0}, {0.5f, 4});
    // The other case leaves the wall with a collider alone. Wrapping the parameter in a string
    // compares the text rather than the pointers.
    if (std::string(GetParam()) == "kinematic") wall.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    // This step must come before the wall is moved: it makes the wall's body at x = 100, so the
    // later hit proves that the body followed its transform.
    world.Step();

    GameObject& ball = Ball("ball", {0, 0}, 0.25f);
    ball.AddComponent<Rigidbody2D>().velocity = {6, 0};
    wall.transform().setPosition({2, 0});
    world.Steps(60);
    // The wall's near face is at 2 - 0.25 = 1.75, so a ball of radius 0.25 stops with its centre
    // at 1.5; 0.05 is slack. Unhindered it would reach x = 6 in these 60 steps.
    EXPECT_LT(ball.transform().position().x, 2 - 0.25f - 0.25f + 0.05f) << "the ball went through the moved wall";
    EXPECT_EQ(wall.transform().position(), (Vector3{2, 0, 0})) << "the wall itself stays put";
}

INSTANTIATE_TEST_SUITE_P(Physics, WallTest, ::testing::Values("kinematic", "collider only"));

// Default gravity stays on here, so an unchanged y shows that a kinematic body ignores it. One
// unit per second over 60 steps moves it one unit.
TEST_F(PhysicsTest, KinematicBodyMovesByItsVelocityWithoutGravity) {
    GameObject& o = Box("lift", {0, 0});
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.bodyType = RigidbodyType2D::Kinematic;
    rb.velocity = {1, 0};
    world.Steps(60);
    EXPECT_NEAR(o.transform().position().x, 1, 1e-4);
    EXPECT_FLOAT_EQ(o.transform().position().y, 0);
}

struct PushCase {
    ForceMode2D mode;
    float expectedSpeed;  // after the push, mass 0.5
};

class PushTest : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, ABodyMadeDynamicTakesOnePushWithItsOwnMass) {
    physics().setGravity({0, 0});
    GameObject& o = Ball("bubble", {0, 0});
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.bodyType = RigidbodyType2D::Kinematic;
    // The push has to be dropped, not saved up: released once the body turns dynamic, it would add
    // to the speed checked below.
    rb.AddForce({60, 0}, GetParam().mode);  // ignored: not dynamic yet
    world.Steps(10);
    EXPECT_EQ(o.transform().position(), (Vector3{0, 0, 0}));

    // No step runs between the change of type and the push, so AddForce has to go by the new type
    // and the step by the new mass. With a mass of 1 the speed would be 1 instead of 2.
    rb.bodyType = RigidbodyType2D::Dynamic;
    rb.setMass(0.5f);
    rb.AddForce(GetParam().mode == ForceMode2D::Force ? Vector2{60, 0} : Vector2{1, 0}, GetParam().mode);
    world.Step();
    EXPECT_NEAR(rb.velocity.x, GetParam().expectedSpeed, 1e-4);
    // A force that stayed on would add 2 units/s with every step and reach 22 by now.
    world.Steps(10);
    EXPECT_NEAR(rb.velocity.x, GetParam().expectedSpeed, 1e-4) << "a push acts once";
}

// Force 60 for one step of 1/60 s on 0.5: 2 units/s; impulse 1 on 0.5: 2.
INSTANTIATE_TEST_SUITE_P(Physics, PushTest, ::testing::Values(PushCase{ForceMode2D::Force, 2}, PushCase{ForceMode2D::Impulse, 2}));

// The smaller z is nearer the camera, so -1 wins over 0 whichever object was made first.
struct TopmostCase {
    float zFirst, zSecond;
    const char* expected;
};

class TopmostTest : public PhysicsTest, public ::testing::WithParamInterface<TopmostCase> {};

// The box covers x from -1 to 1 and the ball 0 to 1, so the probe at 0.2 is inside both and depth
// alone, or order on a tie, decides.
TEST_P(TopmostTest, OverlapPointPicksTheColliderNearestTheCamera) {
    Box("first", {0, 0, GetParam().zFirst}, {2, 2});
    Ball("second", {0.5f, 0, GetParam().zSecond});
    // No step has run and neither has a rigid body.
    EXPECT_EQ(NameAt({0.2f, 0}), GetParam().expected);
    EXPECT_EQ(NameAt({-0.8f, 0}), "first") << "only the box is there";
    EXPECT_EQ(NameAt({5, 5}), "");
}

INSTANTIATE_TEST_SUITE_P(Physics, TopmostTest,
                         ::testing::Values(TopmostCase{0, -1, "second"}, TopmostCase{-1, 0, "first"},
                                           TopmostCase{0, 0, "second"}));  // a tie goes to the later one

TEST_F(PhysicsTest, OverlapAllListsTopmostFirst) {
    Box("middle", {0, 0, 0}, {4, 4});
    Box("top", {0, 0, -2}, {4, 4});
    Box("bottom", {0, 0, 5}, {4, 4});
    Box("far", {10, 0, -9});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"top", "middle", "bottom"}));
    // The 4 by 4 boxes end at x = 2 and this circle reaches left to 1.9, so it overlaps all three.
    // "far" has the smallest z but starts at 9.5, out of reach.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({3, 0}, 1.1f)), (std::vector<std::string>{"top", "middle", "bottom"}));
    // Radius 2.6 reaches 9.6, just past the left edge of "far" at 9.5, and stops at 4.4 on the
    // other side, clear of the stack. Radius 0.4 touches nothing.
    EXPECT_EQ(Physics2D::OverlapCircle({7, 0}, 2.6f)->gameObject().name(), "far");
    EXPECT_EQ(Physics2D::OverlapCircle({7, 0}, 0.4f), nullptr);
}

struct ShapeCase {
    const char* what;
    bool box;
    Vector2 size;  // box size, or radius in x
    Vector3 euler, scale;
    Vector2 offset;
    Vector2 probe;
    float probeRadius;  // 0: OverlapPoint, else OverlapCircle
    bool hit;
};

class ShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// No step runs, so the query has to apply the turn, scale and offset from the transform itself.
TEST_P(ShapeTest, QueriesUseTheExactTransformedShape) {
    const ShapeCase& c = GetParam();
    GameObject& o = world.CreateObject(c.what);
    o.transform().setEulerAngles(c.euler);
    o.transform().setLocalScale(c.scale);
    if (c.box) {
        auto& b = o.AddComponent<BoxCollider2D>();
        b.size = c.size;
        b.offset = c.offset;
    } else {
        auto& b = o.AddComponent<CircleCollider2D>();
        b.radius = c.size.x;
        b.offset = c.offset;
    }
    const Collider2D* hit = c.probeRadius > 0 ? Physics2D::OverlapCircle(c.probe, c.probeRadius) : Physics2D::OverlapPoint(c.probe);
    EXPECT_EQ(hit != nullptr, c.hit) << c.what;
}

const Vector3 kNoTurn{}, kOne{1, 1, 1};
// Worked numbers: the diamond's tips are at 1.41, so x + y = 1.8 lies outside and 1.3 on the axis
// inside. The scaled circle has radius 0.5 * 2 = 1 along y too, and the scaled box reaches 1.5.
// From (1.5, 1.5) to the corner (1, 1) is 0.71, between the two probe radii. The circle pair
// overlaps below 0.5 + 0.6 = 1.1.
INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeTest,
    ::testing::Values(
        // A square turned 45 degrees is a diamond: its bounding box corner is empty.
        ShapeCase{"diamond corner", true, {2, 2}, {0, 0, 45}, kOne, {}, {0.9f, 0.9f}, 0, false},
        ShapeCase{"diamond tip", true, {2, 2}, {0, 0, 45}, kOne, {}, {1.3f, 0}, 0, true},
        ShapeCase{"box edge", true, {2, 2}, kNoTurn, kOne, {}, {1, 0.5f}, 0, true},
        // The offset turns with the object: (1, 0) turned 90 degrees is (0, 1).
        ShapeCase{"turned offset", true, {0.5f, 0.5f}, {0, 0, 90}, kOne, {1, 0}, {0, 1}, 0, true},
        ShapeCase{"turned offset old place", true, {0.5f, 0.5f}, {0, 0, 90}, kOne, {1, 0}, {1, 0}, 0, false},
        // A circle grows with the larger scale.
        ShapeCase{"scaled circle", false, {0.5f, 0}, kNoTurn, {2, 1, 1}, {}, {0, 0.9f}, 0, true},
        ShapeCase{"scaled box", true, {1, 1}, kNoTurn, {3, 1, 1}, {}, {1.4f, 0}, 0, true},
        // Near a box corner the circle test measures to the corner, not the bounding box.
        ShapeCase{"circle short of corner", true, {2, 2}, kNoTurn, kOne, {}, {1.5f, 1.5f}, 0.6f, false},
        ShapeCase{"circle reaching corner", true, {2, 2}, kNoTurn, kOne, {}, {1.5f, 1.5f}, 0.75f, true},
        ShapeCase{"circles apart", false, {0.5f, 0}, kNoTurn, kOne, {}, {1.2f, 0}, 0.6f, false},
        ShapeCase{"circles touching", false, {0.5f, 0}, kNoTurn, kOne, {}, {1.05f, 0}, 0.6f, true}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs each to
        // be unique, so two cases must not share the same text.
        std::string n = info.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(PhysicsTest, InactiveDisabledAndDestroyedCollidersAreNotHitAndLeaveTheSimulation) {
    GameObject& bubble = Ball("bubble", {0, 0});
    bubble.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    GameObject& area = Box("area", {0, 0, 1}, {3, 3});
    world.Step();
    EXPECT_EQ(physics().bodyCount(), 2) << "the bubble's body and the area's own static body";

    // Deactivating takes effect at once, without a step: the query falls through to the area
    // behind, and the body is gone from the count.
    bubble.SetActive(false);
    EXPECT_EQ(NameAt({0, 0}), "area");
    EXPECT_EQ(physics().bodyCount(), 1);
    bubble.SetActive(true);
    EXPECT_EQ(NameAt({0, 0}), "bubble");
    world.Step();
    EXPECT_EQ(physics().bodyCount(), 2);

    area.GetComponent<BoxCollider2D>()->setEnabled(false);
    // This probe is inside the area, which reaches 1.5, but outside the bubble's radius of 0.5, so
    // only the area could answer.
    EXPECT_EQ(NameAt({1.2f, 0}), "");
    EXPECT_EQ(physics().bodyCount(), 1);
    area.GetComponent<BoxCollider2D>()->setEnabled(true);

    world.Destroy(&bubble);
    EXPECT_EQ(NameAt({0, 0}), "bubble") << "still there until the frame ends";
    world.Step();
    EXPECT_EQ(NameAt({0, 0}), "area");
    EXPECT_EQ(physics().bodyCount(), 1);
    EXPECT_EQ(physics().colliderCount(), 1u);
}

TEST_F(PhysicsTest, ALandedBubbleLosesItsBodyButKeepsAStaticCollider) {
    GameObject& bubble = Ball("bubble", {0, 0});
    auto& rb = bubble.AddComponent<Rigidbody2D>();
    // The body exists only after a step has run, and that step already drops the bubble by about
    // 0.003.
    world.Step();
    ASSERT_TRUE(physics().HasBody(rb));
    EXPECT_LT(bubble.transform().position().y, 0);

    // Undoes that small fall, so that the comparison below can be exact.
    bubble.transform().setPosition({0, 0});
    // Only the component is destroyed, not the object. Its body is gone right after the call,
    // before another step.
    world.Destroy(&rb);
    EXPECT_FALSE(physics().HasBody(rb));
    world.Steps(10);
    EXPECT_EQ(bubble.transform().position(), (Vector3{0, 0, 0})) << "nothing moves it any more";
    EXPECT_EQ(physics().bodyCount(), 1) << "the collider stands on its own static body";
    EXPECT_EQ(NameAt({0.4f, 0}), "bubble");
    EXPECT_EQ(bubble.GetComponent<CircleCollider2D>()->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, ACopyIsTheLaterColliderAndAChildColliderRidesItsParentsBody) {
    GameObject& original = Ball("original", {0, 0});
    GameObject* copy = world.Instantiate(original, {0.2f, 0, 0}, {});
    // The original covers x up to 0.5 and the copy starts at -0.3, both at z = 0, so the tie goes
    // to the copy as the later collider.
    EXPECT_EQ(NameAt({0.1f, 0}), "original(Clone)");

    GameObject& parent = world.CreateObject("parent");
    parent.transform().setPosition({10, 0});
    parent.AddComponent<Rigidbody2D>();
    GameObject& child = Ball("child", {11, 0});
    // Parenting keeps the ball at its world position (11, 0), one unit to the side of the parent,
    // and the body carries it at that distance.
    child.transform().SetParent(&parent.transform());
    world.Step();
    EXPECT_EQ(physics().bodyCount(), 3) << "two lone colliders and the parent's body";
    EXPECT_EQ(child.GetComponent<CircleCollider2D>()->attachedRigidbody(), parent.GetComponent<Rigidbody2D>());
    world.Steps(20);
    EXPECT_NEAR(child.transform().position().x, 11, 1e-4);
    EXPECT_NEAR(child.transform().position().y, parent.transform().position().y, 1e-5);
    // After 21 steps the fall is 9.81 * 231 / 3600, about 0.63.
    EXPECT_LT(child.transform().position().y, -0.5f);
    EXPECT_EQ(copy->transform().position(), (Vector3{0.2f, 0, 0}));
}

// A mask has one bit per layer: 1 << 5 takes only layer 5, while 1 << 0 passes over the nearer
// "ui" and finds the board, which was left on its default layer.
TEST_F(PhysicsTest, LayerMaskAndUnsimulatedBodiesFilterQueries) {
    GameObject& ui = Box("ui", {0, 0, -1}, {2, 2});
    ui.layer = 5;
    GameObject& ghost = Ball("ghost", {0, 0, -2});
    // The ghost is nearest the camera, yet an unsimulated body takes its collider out of the
    // queries.
    ghost.AddComponent<Rigidbody2D>().simulated = false;
    Box("board", {0, 0, 0}, {2, 2});
    EXPECT_EQ(NameAt({0, 0}), "ui");
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 5)->gameObject().name(), "ui");
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 0)->gameObject().name(), "board");
    ghost.layer = 40;  // out of range: only the all-layers mask takes it
    // Switching the simulation back on counts for the very next query, with no step between.
    ghost.GetComponent<Rigidbody2D>()->simulated = true;
    EXPECT_EQ(NameAt({0, 0}), "ghost");
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 0)->gameObject().name(), "board");
}

}  // namespace
