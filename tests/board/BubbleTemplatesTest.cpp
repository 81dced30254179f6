/*
 * Builds objects from the named bubble and board templates and checks what they are made of: art
 * files, drawing order, child objects and components. Each test instantiates through Make, which
 * leaves the object in the fixture's world, so nothing is deleted by hand.
 */
#include "board/BubbleTemplates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BoardScene.h"
#include "board/CannonBubbleManager.h"
#include "engine/SpriteRenderer.h"

namespace {

class BubbleTemplatesTest : public BoardScene {
protected:
    engine::GameObject& Make(std::string_view name) {
        engine::GameObject* o = world().Instantiate(engine::Template(std::string(name)));
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

TEST_F(BubbleTemplatesTest, EveryVisualDrawsAnExistingArtFile) {
    const auto names = BubbleTemplates::VisualNames();
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(names.empty());
    for (std::string_view name : names) {
        engine::GameObject& o = Make(name);
        // The argument true takes in inactive children too, such as the one Bubble/Cloud starts
        // with.
        std::vector<engine::SpriteRenderer*> sprites = o.GetComponentsInChildren<engine::SpriteRenderer>(true);
        ASSERT_FALSE(sprites.empty()) << name;
        for (const engine::SpriteRenderer* s : sprites) {
            // A sprite name is a file name without its extension: bubble_blue stands for
            // art/bubble_blue.svg.
            const auto file = std::filesystem::path(BL_ASSETS_DIR) / "art" / (s->sprite + ".svg");
            EXPECT_TRUE(std::filesystem::exists(file)) << name << ": " << file;
        }
    }
}

TEST_F(BubbleTemplatesTest, OverlaysSortOverTheBubbleTheySitOn) {
    // Each call builds a fresh object and reads the renderer on its root, not on a child.
    const auto order = [&](std::string_view name) { return Make(name).GetComponent<engine::SpriteRenderer>()->sortingOrder; };
    for (std::string_view over : {"Bubble/Lock19", "Bubble/Chain38", "Bubble/Question", "Bubble/Kid", "Bubble/Bandit"})
        EXPECT_GT(order(over), order("Bubble/Red")) << over;
}

TEST_F(BubbleTemplatesTest, SmokeCloudAndCannonCarryTheirParts) {
    engine::GameObject& smoke = Make("Bubble/Smoke");
    ASSERT_EQ(smoke.transform().childCount(), 1);
    EXPECT_TRUE(smoke.transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(smoke.transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()->sprite, "overlay_smoke");

    engine::GameObject& cloud = Make("Bubble/Cloud");
    ASSERT_EQ(cloud.transform().childCount(), 1);
    // Unlike the smoke's child, this one starts switched off.
    EXPECT_FALSE(cloud.transform().GetChild(0)->gameObject().activeSelf());

    EXPECT_NE(Make("Bubble/Cannon").GetComponent<CannonBubbleManager>(), nullptr);
    EXPECT_EQ(Make("Bubble/Blue").GetComponent<CannonBubbleManager>(), nullptr);
}

TEST_F(BubbleTemplatesTest, BoardTemplateBuildsFromTheBubbleTemplate) {
    engine::GameObject& o = Make(BubbleTemplates::kBoard);
    auto* b = o.GetComponent<BubbleBoard>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->BubblePrefab.name(), BubbleTemplates::kBubble);
    // The board found the controller of the scene when it woke.
    EXPECT_EQ(b->_gameplayController, controller);
    EXPECT_EQ(b->tmpTransform, &o.transform());
    // Vectors compare element by element, so the order counts as well as the values; 51 is absent
    // from the run.
    EXPECT_EQ(b->RandomRange, (std::vector<int>{27, 28, 50, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61}));
}

}  // namespace
