// The tutorial list's reader: values as text, one arrow or a list of them,
// and a bad entry costing only itself.
#include "board/TutorialListParser.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

namespace {

// One entry with every member; `extra` goes in before the closing brace.
std::string Entry(const std::string& world, const std::string& extra = "", const std::string& text = "tutorial_1_1_1") {
    // Order matters here: ABadEntryOrArrowIsLeftOutAndTheRestKept edits the first "1" and the
    // first "True" it finds, which must be those of @world and @showsOnce. The world is pasted in
    // unchecked, so a test can pass "1x". @fillHorz is deliberately lower case.
    return R"({"@world":")" + world + R"(","@level":"3","@tutorialAppear":"1","@dismissMethod":"12",)"
           R"("@showsOnce":"True","@disableGameInput":"False","@fillBomb":"True","@fillSnake":"False",)"
           R"("@fillHorz":"true","@fillFirework":"False","@text":")" + text +
           R"(","@useArtPrefab":"","@sui":"RainbowBubble","@xloc":"-0.5","@yloc":"1.25")" + extra + "}";
}

std::string List(const std::string& entries) { return R"({"TutorialList":{"Tutorial":[)" + entries + "]}}"; }

constexpr const char* kArrow = R"({"@direction":"1","@HUDAnchor":"LanternRed","@HUDSUIButtonOverride":"",)"
                               R"("@xloc":"-1.8","@yloc":"-2.3"})";

TEST(TutorialListParserTest, ReadsEveryMemberFromItsText) {
    const auto items = TutorialListParser::Parse(List(Entry("2")));
    ASSERT_EQ(items.size(), 1u);
    const TutorialItem& t = items[0];
    EXPECT_EQ(t.world, 2);
    EXPECT_EQ(t.level, 3);
    EXPECT_EQ(t.tutorialAppear, 1);
    EXPECT_EQ(t.dismissMethod, 12);
    EXPECT_TRUE(t.showOnce);
    EXPECT_FALSE(t.disableGameInput);
    EXPECT_TRUE(t.fillBomb);
    // Written as "true" in the entry, so lower case has to be accepted as well as "True".
    EXPECT_TRUE(t.fillHorz);
    EXPECT_FALSE(t.fillSnake);
    EXPECT_FALSE(t.fillFirework);
    EXPECT_EQ(t.text, "tutorial_1_1_1");
    EXPECT_EQ(t.sui, "RainbowBubble");
    EXPECT_FLOAT_EQ(t.xloc, -0.5f);
    EXPECT_FLOAT_EQ(t.yloc, 1.25f);
    EXPECT_TRUE(t.tutorialArrows.empty());
    // Distinguishes a full read from one that dropped something on the way.
    EXPECT_TRUE(TutorialListParser::LastProblems().empty());
}

TEST(TutorialListParserTest, OneArrowIsAnObjectAndSeveralAreAnArray) {
    // The arrow stands here as a bare object, and the reader must turn it into a list of one.
    const auto one = TutorialListParser::Parse(List(Entry("1", std::string(",\"TutorialArrow\":") + kArrow)));
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(one[0].tutorialArrows.size(), 1u);
    const TutorialArrowItem& a = one[0].tutorialArrows[0];
    EXPECT_EQ(a.direction, 1);
    EXPECT_EQ(a.hudAnchor, "LanternRed");
    EXPECT_FLOAT_EQ(a.xloc, -1.8f);
    EXPECT_FLOAT_EQ(a.yloc, -2.3f);

    const std::string two = std::string(",\"TutorialArrow\":[") + kArrow + "," + kArrow + "]";
    const auto many = TutorialListParser::Parse(List(Entry("1", two)));
    ASSERT_EQ(many.size(), 1u);
    EXPECT_EQ(many[0].tutorialArrows.size(), 2u);
}

TEST(TutorialListParserTest, ABadEntryOrArrowIsLeftOutAndTheRestKept) {
    // The log check after the loop must see only messages from the parses below.
    engine::Log::Clear();
    struct Case {
        const char* what;
        std::string entry;
    };
    // Each case breaks one thing in an otherwise readable list. The two replace calls swap text of
    // known length: 3 characters for "1" with its quotes, 6 for "True" with its quotes.
    const Case bad[] = {
        {"a member missing", R"({"@world":"1","@level":"1"})"},
        {"a number not written as text", Entry("1").replace(Entry("1").find("\"1\""), 3, "1")},
        {"a whole number with junk", Entry("1x")},
        {"a flag neither True nor False", Entry("1", "").replace(Entry("1").find("\"True\""), 6, "\"Yes\"")},
        {"not an object", "\"tutorial\""},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.what);
        // The bad entry sits between two good ones, so the test shows that reading goes on after
        // it and keeps the order: worlds 4 and 5 remain.
        const auto items = TutorialListParser::Parse(List(Entry("4") + "," + c.entry + "," + Entry("5")));
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].world, 4);
        EXPECT_EQ(items[1].world, 5);
        // One problem in every round, not a growing count: the problems belong to the latest Parse
        // alone.
        EXPECT_EQ(TutorialListParser::LastProblems().size(), 1u);
    }
    // Entries are numbered from 0, so the middle one of three is entry 1.
    EXPECT_TRUE(engine::Log::Contains("TutorialList entry 1 left out"));

    // A bad arrow costs only that arrow.
    const std::string arrows = std::string(",\"TutorialArrow\":[") + kArrow + R"(,{"@direction":"up"}])";
    // The second arrow has a direction that is no number and lacks its other members, yet it adds
    // a single problem and its entry survives with the first arrow.
    const auto items = TutorialListParser::Parse(List(Entry("1", arrows)));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].tutorialArrows.size(), 1u);
    EXPECT_EQ(TutorialListParser::LastProblems().size(), 1u);
}

TEST(TutorialListParserTest, AnyOtherShapeGivesNoTutorials) {
    // A lone object under "Tutorial" is refused, unlike one under "TutorialArrow". Each shape must
    // also leave a problem, so that a wrong file can be told from an empty list.
    for (const char* text : {"", "not json", "[]", R"({"TutorialList":[]})", R"({"TutorialList":{"Tutorial":{}}})",
                             R"({"Tutorial":[]})"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(TutorialListParser::Parse(text).empty());
        EXPECT_FALSE(TutorialListParser::LastProblems().empty());
    }
}

TEST(TutorialListParserTest, LevelsMatchTheirWorldAndPlaceInIt) {
    TutorialItem t;
    t.world = 2;
    t.level = 10;
    // (2 - 1) * 10 + 10 = 20. Level 10 is the edge case: it still belongs to world 2, although 20
    // / 10 + 1 would give 3.
    EXPECT_TRUE(t.IsFor(20));
    EXPECT_FALSE(t.IsFor(10));
    t.world = 3;
    t.level = 1;
    // (3 - 1) * 10 + 1 = 21; 31 is what comes out if the world is not counted from one.
    EXPECT_TRUE(t.IsFor(21));
    EXPECT_FALSE(t.IsFor(31));
    EXPECT_FALSE(t.IsFor(0));
}

}  // namespace
