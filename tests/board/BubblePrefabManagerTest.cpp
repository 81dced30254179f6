/*
 * Checks how a bubble kind number is turned into a template and a turn, and how tutorial texts and
 * keys are looked up. GetBubbleWithID returns both parts and writes to its second argument when it
 * has to pick a substitute colour, so the tests pass in -1 and look at it afterwards. The manager
 * is reached through the static _instance, which the BoardScene fixture has filled by the time a
 * test body runs. Later tests remove or replace that instance to fix what the static calls do
 * then.
 */
#include "board/BubblePrefabManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BoardScene.h"
#include "board/SpriteManager.h"
#include "engine/Localization.h"

namespace {

class BubblePrefabManagerTest : public BoardScene {
protected:
    BubblePrefabManager& m() { return *BubblePrefabManager::_instance; }
    // Drops the turn and the reported colour, for tests that compare template names alone.
    std::string Name(int id) {
        int arg = -1;
        return m().GetBubbleWithID(id, arg).prefab.name();
    }
};

TEST_F(BubblePrefabManagerTest, KindsMapToTheirTemplatesAndTurns) {
    struct Case {
        int id;
        const char* name;
        float angle;
    };
    // Kinds that differ just in direction share a template: 16, 17 and 18 all give Bubble/Chain16,
    // at 0, -60 and 60 degrees. The two colours 69 and 70 lie apart from 0 to 4, so a kind number
    // is not in general an index into the colour list.
    const Case cases[] = {
        {0, "Bubble/Blue", 0},          {1, "Bubble/Red", 0},          {2, "Bubble/Yellow", 0},
        {3, "Bubble/Green", 0},         {4, "Bubble/Orange", 0},       {69, "Bubble/Purple", 0},
        {70, "Bubble/Pink", 0},         {5, "Bubble/Fire", 0},         {6, "Bubble/Water", 0},
        {7, "Bubble/Vine", 0},          {8, "Bubble/Sun", 0},          {9, "Bubble/Rainbow", 0},
        {10, "Bubble/Metal", 0},        {11, "Bubble/Spike", 0},       {12, "Bubble/Ice", 0},
        {13, "Bubble/Death", 0},        {15, "Bubble/DragonEgg", 0},   {16, "Bubble/Chain16", 0},
        {17, "Bubble/Chain16", -60},    {18, "Bubble/Chain16", 60},    {20, "Bubble/Lock19", -60},
        {22, "Bubble/Bumper1", 0},      {30, "Bubble/Bumper1", 60},    {33, "Bubble/Bumper2", -60},
        {42, "Bubble/Bumper3", -60},    {26, "Bubble/Question", 0},    {37, "Bubble/Chain35", 60},
        {38, "Bubble/Chain38", 0},      {45, "Bubble/Lock44", -60},    {49, "Bubble/Lock47", 60},
        {63, "Bubble/Cloud", 0},        {64, "Bubble/LanternDrain", 0}, {65, "Bubble/Gift", 0},
        {68, "Bubble/Gift", 0},         {72, "Bubble/Smoke", 0},       {77, "Bubble/Smoke", 0},
        {81, "Bubble/Cannon", 0},       {999, "Bubble/Neutral", 0},    {100, "Bubble/Kid", 0},
        {200, "Bubble/Bandit", 0},      {300, "Bubble/Plus", 0},
    };
    for (const Case& c : cases) {
        int arg = -1;
        const BubbleVisual v = m().GetBubbleWithID(c.id, arg);
        EXPECT_EQ(v.prefab.name(), c.name) << c.id;
        EXPECT_EQ(v.angle, c.angle) << c.id;
        EXPECT_TRUE(static_cast<bool>(v)) << c.id << " has no registered builder";
        // An untouched -1 tells the caller that the kind was known and no colour was substituted.
        EXPECT_EQ(arg, -1) << c.id;
    }
    EXPECT_TRUE(engine::Log::Lines().empty());
}

// Kind 14 has no template, so the manager logs a warning, draws one of the first four colours and
// reports it through arg. A caller needs that number to keep its own kind in step with the visual.
TEST_F(BubblePrefabManagerTest, UnknownKindLogsAndReportsTheColour) {
    std::set<int> colours;
    for (int seed = 1; seed <= 30; ++seed) {
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        // Each pass expects exactly one line, so the warning of the previous seed has to go first.
        engine::Log::Clear();
        int arg = -1;
        const BubbleVisual v = m().GetBubbleWithID(14, arg);
        ASSERT_EQ(engine::Log::Lines().size(), 1u);
        EXPECT_EQ(engine::Log::Lines()[0], "WARNING !!!!!!!!!!!!!!!!!!! ID NOT EXIST  -> 14");
        // Both bounds are asserted before arg is used as an index into NormalBubblePrefabs.
        ASSERT_GE(arg, 0);
        ASSERT_LT(arg, 4);
        EXPECT_EQ(v.prefab, m().NormalBubblePrefabs[static_cast<std::size_t>(arg)]);
        colours.insert(arg);
    }
    EXPECT_EQ(colours, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(BubblePrefabManagerTest, EmptyColourSlotFallsBackToTheFirst) {
    m().NormalBubblePrefabs[2] = engine::Template();
    // Slots 0 to 4 remain, so kind 70 now points past the end of the list while kind 2 points at
    // an empty template. Both cases end at slot 0, and kind 3 shows that an intact slot is
    // unaffected.
    m().NormalBubblePrefabs.resize(5);  // no purple or pink slot
    EXPECT_EQ(Name(2), "Bubble/Blue");
    EXPECT_EQ(Name(70), "Bubble/Blue");
    EXPECT_EQ(Name(3), "Bubble/Green");
}

TEST_F(BubblePrefabManagerTest, RandomNormalBubbleWidensAfterLevel210) {
    std::set<int> upTo210, from211;
    // Switching the level on each pass shows that it is read at every draw. Level 210 is the last
    // with four colours; 211 adds 4 and 5. With even draws, 300 passes make a missing colour
    // practically impossible.
    for (int i = 0; i < 300; ++i) {
        GlobalData::SetCurrentLevel(210);
        upTo210.insert(m().GetRandomNormalBubble());
        GlobalData::SetCurrentLevel(211);
        from211.insert(m().GetRandomNormalBubble());
    }
    EXPECT_EQ(upTo210, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(from211, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(BubblePrefabManagerTest, NamesTutorialTextsAndKeys) {
    int arg = -1;
    // The name lookups answer Bubble/Blue for 63 and 5, while GetBubbleWithID gives Bubble/Cloud
    // and Bubble/Fire for them, so the two are not interchangeable.
    EXPECT_EQ(m().GetBubbleNameWithID(63, arg), "Bubble/Blue");
    EXPECT_EQ(BubblePrefabManager::GetPrefabName(5, arg), "Bubble/Blue");

    EXPECT_EQ(BubblePrefabManager::GetTutorialText("tutorial_1_1_1"), "Tap where you want to throw!");
    EXPECT_EQ(m().GetTutorialDesc("tutorial_2_7_3"), "The more lanterns you combine, the bigger the blast!");
    // A key without a text gives an empty string, not nullopt; nullopt is the static form's answer
    // when there is no manager.
    EXPECT_EQ(m().GetTutorialDesc("tutorial_1_1_3"), "");
    EXPECT_EQ(m().GetTutorialDesc("no_such_field"), "");
    // An entry in tutorialTexts takes precedence over the built-in text for the same key.
    m().tutorialTexts["tutorial_1_1_1"] = "Scene text";
    EXPECT_EQ(m().GetTutorialDesc("tutorial_1_1_1"), "Scene text");
    // A translation of the stored text wins when there is one.
    engine::Localization::Set("Scene text", "Texte de la scene");
    EXPECT_EQ(m().GetTutorialDesc("tutorial_1_1_1"), "Texte de la scene");
    EXPECT_EQ(m().GetTutorialDesc("tutorial_1_3_1"), "Tap here to switch bubbles!");
    // Translations are set through a static call and not on the world, so the test removes its own
    // entry.
    engine::Localization::Clear();

    m().TutorialList = {"tutorial_1_1", "tutorial_1_2", "tutorial_2_1"};
    EXPECT_EQ(BubblePrefabManager::GetIndexOf("tutorial_1_2"), 1);
    EXPECT_EQ(m().IndexOf("tutorial_9_9"), -1);
}

TEST_F(BubblePrefabManagerTest, StaticFormsAnswerNothingWithoutAManager) {
    // Destroying the world also clears _instance. From here on m() would dereference null, so just
    // the static forms may be called.
    world_.reset();
    ASSERT_EQ(BubblePrefabManager::_instance, nullptr);
    int arg = -1;
    EXPECT_FALSE(BubblePrefabManager::GetPrefab(0, arg));
    EXPECT_EQ(BubblePrefabManager::GetPrefabName(0, arg), std::nullopt);
    EXPECT_EQ(BubblePrefabManager::GetTutorialText("tutorial_1_1_1"), std::nullopt);
    EXPECT_EQ(BubblePrefabManager::GetIndexOf("tutorial_1_1"), -1);
    EXPECT_EQ(SpriteManager::GetSprite(0), std::nullopt);
}

TEST_F(BubblePrefabManagerTest, LastManagerToWakeIsTheInstance) {
    BubblePrefabManager* first = BubblePrefabManager::_instance;
    // The first manager is not destroyed here; waking the second is enough to take over _instance.
    engine::GameObject* second = world().Instantiate(engine::Template(std::string(BubbleTemplates::kPrefabManager)));
    EXPECT_NE(BubblePrefabManager::_instance, first);
    EXPECT_EQ(BubblePrefabManager::_instance, second->GetComponent<BubblePrefabManager>());
}

TEST_F(BubblePrefabManagerTest, SpriteManagerHandsOutTheFiveColourSprites) {
    // The test makes this manager itself. Valid indexes are 0 to 4, and both neighbours of that
    // range give nullopt.
    world().Instantiate(engine::Template(std::string(BubbleTemplates::kSpriteManager)));
    ASSERT_NE(SpriteManager::_instance, nullptr);
    EXPECT_EQ(SpriteManager::GetSprite(0), "bubble_blue");
    EXPECT_EQ(SpriteManager::GetSprite(4), SpriteManager::_instance->BubbleSprites[4]);
    EXPECT_EQ(SpriteManager::GetSprite(5), std::nullopt);
    EXPECT_EQ(SpriteManager::GetSprite(-1), std::nullopt);
}

}  // namespace
