/*
 * Tests a flock in which one lead bird, reachable through a static pointer, passes takeoff and
 * removal on to its followers. The fixture builds four animated birds, puts the BirdFly component
 * on the first and lists the others in otherBirds.
 */
#include "play/BirdFly.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

// The four copies the effect player makes; the first one leads.
class BirdFlyTest : public ::testing::Test {
protected:
    BirdFlyTest() {
        // The pointer is static and outlives a test, so it is cleared before the flock is built
        // and again at the end.
        BirdFly::instance = nullptr;
        const char* names[] = {"Bird2", "bird3", "birds0", "birds1"};
        for (int i = 0; i < 4; ++i) {
            birds[i] = &world.CreateObject(names[i]);
            birds[i]->AddComponent<engine::Animator>().AddState("idle", 1, true);
        }
        lead = &birds[0]->AddComponent<BirdFly>();
        lead->otherBirds = {birds[1], birds[2], birds[3]};
    }
    ~BirdFlyTest() override { BirdFly::instance = nullptr; }

    engine::World world;
    engine::GameObject* birds[4]{};
    BirdFly* lead = nullptr;
};

}  // namespace

TEST_F(BirdFlyTest, AllFourTakeOffTogether) {
    EXPECT_EQ(BirdFly::instance, lead);
    for (auto* b : birds) EXPECT_FALSE(b->GetComponent<engine::Animator>()->GetBool("fly")) << b->name();
    BirdFly::instance->FlyGo();
    for (auto* b : birds) EXPECT_TRUE(b->GetComponent<engine::Animator>()->GetBool("fly")) << b->name();
}

TEST_F(BirdFlyTest, AllFourGoTogetherAndANewLeadTakesOver) {
    auto& bystander = world.CreateObject("bystander");
    world.Step();
    lead->disableGo();
    // The removal shows after a step; by then the static pointer is cleared too, which lets a new
    // lead take over.
    world.Step();
    for (const char* name : {"Bird2", "bird3", "birds0", "birds1"}) EXPECT_EQ(world.Find(name), nullptr) << name;
    EXPECT_EQ(world.Find("bystander"), &bystander);
    EXPECT_EQ(BirdFly::instance, nullptr);

    // The next four-power shot makes a new flock with a new lead.
    auto& next = world.CreateObject("Bird2");
    next.AddComponent<engine::Animator>();
    auto& nextLead = next.AddComponent<BirdFly>();
    EXPECT_EQ(BirdFly::instance, &nextLead);
    // An empty follower list must be accepted: the lead then flies alone.
    nextLead.FlyGo();  // no followers this time
    EXPECT_TRUE(next.GetComponent<engine::Animator>()->GetBool("fly"));
}
