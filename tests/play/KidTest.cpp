/*
 * Drives kid objects through their rescue and checks position, animation and level state at set
 * times on the scene clock. MakeKidObject builds the skeletal children that Kid works on. Move
 * then drops the kid out of its bubble, picks a spot at the nearer side and, after a wait, flies
 * it there. The arrival feeds the game manager's completion, and the last test reaches the same
 * flight through the controller's list.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/SkeletonAnimation.h"
#include "engine/World.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "play/Kid.h"
#include "tests/play/TestScene.h"

using engine::Vector3;

namespace {

MapData OneBubble() { return TestScene::Level({{0, 0, 1, 0, -1}}, 5, {1000, 2000, 4000}, 1, 1, 2); }

// A kid object as the kid art would be: two skeletal children, the one in
// the bubble and the free one.
engine::GameObject& MakeKidObject(engine::World& w, Vector3 at, bool withKid = true) {
    engine::GameObject& o = w.CreateObject("Kid");
    for (const char* part : {"InBubble", "Free"}) {
        // The order of creation matters: the tests read the bubble skeleton as Children[0] and the
        // free one as Children[1].
        auto& skel = w.CreateObject(part, &o.transform()).AddComponent<engine::SkeletonAnimation>();
        skel.animations = {{"idle", 1.0f},   {"fly_01", 1.0f}, {"fly_02", 1.0f},
                           {"fly_03", 1.0f}, {"fly_04", 1.0f}, {"fly_05", 1.0f}};
    }
    o.transform().setPosition(at);
    // The behaviour goes on after both children exist. Passing false leaves it off, so that a test
    // can see the controller add it.
    if (withKid) o.AddComponent<Kid>();
    return o;
}

// The prefix test accepts any of fly_01 to fly_05, so the check does not depend on which flight
// was picked. An empty track 0 counts as not flying.
bool Flying(const engine::SkeletonAnimation* s) {
    const auto* t = s->GetCurrent(0);
    return t && t->animation.rfind("fly_0", 0) == 0 && t->loop;
}

}  // namespace

TEST(Kid, FliesToTheNearerSideAtARandomHeight) {
    struct Case {
        float x;
        float side;
    };
    // The sign of x decides the side: 1.0 and 2.4 go to 3.0, while -0.5 goes to -3.0.
    for (const Case k : {Case{1.0f, 3.0f}, Case{-0.5f, -3.0f}, Case{2.4f, 3.0f}}) {
        SCOPED_TRACE(std::to_string(k.x));
        TestScene scene(OneBubble());
        scene.StartGame();
        engine::GameObject& o = MakeKidObject(scene.world(), {k.x, 1.0f, -0.5f});
        Kid& kid = *o.GetComponent<Kid>();
        kid.Move();
        EXPECT_FALSE(kid.Children[0]->gameObject().activeSelf());
        EXPECT_TRUE(kid.Children[1]->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(kid.destination.x, k.side);
        EXPECT_EQ(kid.destination.y, kid.finallyY);
        EXPECT_GE(kid.finallyY, -3.38f);
        EXPECT_LE(kid.finallyY, 3.24f);
        EXPECT_EQ(o.transform().localScale().x > 0, k.side > 0) << "faces where it goes";
        const Vector3 jumped = o.transform().position();
        EXPECT_FLOAT_EQ(jumped.y, 0.7f) << "it drops 0.3 out of the bubble";
        // A quarter second per unit, measured after the drop, so a flight of 2 units takes 0.5 s.
        const float duration = 0.25f * Vector3::Distance(jumped, kid.destination);

        scene.Seconds(0.85f);
        EXPECT_EQ(o.transform().position(), jumped) << "the flight waits 0.9 s";
        scene.Seconds(0.1f);
        EXPECT_TRUE(Flying(kid.Children[1]));
        // The clock now stands about 0.05 s past the nominal arrival. Only closeness is asked for
        // here; the exact spot and the idle loop are checked 2.8 s later.
        scene.Seconds(duration);
        EXPECT_LT(Vector3::Distance(o.transform().position(), kid.destination), 0.06f);
        scene.Seconds(2.8f);
        EXPECT_EQ(o.transform().position(), kid.destination);
        EXPECT_EQ(kid.Children[1]->GetCurrent(0)->animation, "idle");
    }
}

TEST(Kid, TheArrivalWithEveryKidFreedCompletesTheRescue) {
    TestScene scene(OneBubble());
    scene.StartGame();
    GameManager& gm = *scene.manager;
    engine::GameObject& first = MakeKidObject(scene.world(), {1.0f, 0.5f, -0.5f});
    engine::GameObject& second = MakeKidObject(scene.world(), {-1.5f, 2.0f, -0.5f});
    gm.result = 1;
    first.GetComponent<Kid>()->Move();
    const auto* saved = scene.world().Find("BabySaved")->GetComponent<engine::Animation>();
    ASSERT_TRUE(scene.StepUntil([&] { return saved->IsPlaying("BabysaveAppear"); }, 180)) << "played on arrival";
    EXPECT_FALSE(gm.isCompleted) << "one of two freed";

    gm.result = 2;
    second.GetComponent<Kid>()->Move();
    // The count is already complete, but 0.9 s only covers the wait before the flight. Completion
    // has to come from the arrival, not from the count alone.
    scene.Seconds(0.9f);
    EXPECT_FALSE(gm.isCompleted);
    ASSERT_TRUE(scene.StepUntil([&] { return gm.isCompleted; }, 120));
}

TEST(Kid, InItsBubbleItLooksTowardTheNearerSide) {
    TestScene scene(OneBubble());
    engine::GameObject& o = MakeKidObject(scene.world(), {-1.0f, 0.0f, 0.0f});
    Kid& kid = *o.GetComponent<Kid>();
    EXPECT_EQ(kid.kitList, scene.world().Find("KitList"));
    EXPECT_EQ(kid.babysaved, scene.world().Find("BabySaved"));
    scene.Step();
    EXPECT_GT(o.transform().localScale().x, 0.0f);
    // The kid still faces right after the first step; the turn comes within the next 0.06 s.
    scene.Seconds(0.06f);
    EXPECT_LT(o.transform().localScale().x, 0.0f) << "turned to the left";
    EXPECT_EQ(kid.Children[1]->GetCurrent(0)->animation, "idle");
    EXPECT_TRUE(kid.Children[1]->GetCurrent(0)->loop);
}

TEST(Kid, TheControllerListsAFreedKidOnceAndSendsItFlying) {
    TestScene scene(OneBubble());
    scene.StartGame();
    engine::GameObject& o = MakeKidObject(scene.world(), {1.0f, 0.0f, -0.5f}, false);
    scene.controller->AddKitToKitList(&o);
    scene.controller->AddKitToKitList(&o);
    EXPECT_EQ(scene.controller->KitList, (std::vector<engine::GameObject*>{&o}));
    Kid* kid = o.GetComponent<Kid>();
    ASSERT_NE(kid, nullptr) << "kid art without its behaviour gets it";
    // Nothing here calls Move, so the destination at the right side shows that listing the kid
    // started the flight.
    EXPECT_FLOAT_EQ(kid->destination.x, 3.0f);
    EXPECT_FALSE(kid->Children[0]->gameObject().activeSelf());
}
