/*
 * Drives a list of back-key rules through a headless game loop. Each rule pairs a condition with
 * an action; a press walks the rules in list order and runs the first one that matches. The
 * conditions read state the actions change, so order matters.
 */
#include "meta/BackKeyDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/GameLoop.h"
#include "engine/World.h"

namespace {

TEST(BackKeyDispatcherTest, APressIsHandledOnceByTheFirstRuleThatMatches) {
    engine::World world;
    engine::HeadlessBackend backend;
    engine::GameLoop loop(world, backend);
    auto& back = world.CreateObject("Back").AddComponent<BackKeyDispatcher>();
    std::vector<std::string> ran;
    bool menuOpen = true;
    back.AddRule("Menu", [&] { return menuOpen; }, [&] {
        ran.push_back("Menu");
        menuOpen = false;  // what closing it does: the next rule matches now, but not for this press
    });
    back.AddRule("Pause", {}, [&] { ran.push_back("Pause"); });
    // Shop goes in ahead of Menu but refuses, so the walk passes over it. Pause has an empty
    // condition, which counts as a match.
    back.InsertRuleBefore("Menu", "Shop", [] { return false; }, [&] { ran.push_back("Shop"); });

    backend.KeyPress(2, engine::Key::Escape);
    loop.RunSteps(4);
    EXPECT_EQ(ran, (std::vector<std::string>{"Menu"}));
    backend.KeyPress(6, engine::Key::Escape);
    loop.RunSteps(4);
    EXPECT_EQ(ran, (std::vector<std::string>{"Menu", "Pause"}));
    ASSERT_EQ(back.rules().size(), 3u);
    EXPECT_EQ(back.rules()[0].name, "Shop");
    EXPECT_EQ(back.Dispatch(), "Pause");
}

}  // namespace
