#include <set>

#include "tests/board/BoardScene.h"

namespace {

using GetRandomColorTest = BoardScene;

TEST_F(GetRandomColorTest, ABoardWithoutPlainColoursGivesBlue) {
    BubbleBoard& b = Build(Level({{0, 0, 10, 0, -1}, {1, 0, 11, 0, -1}}));  // metal and spike only
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.GetRandomColor(), 0);
}

TEST_F(GetRandomColorTest, TheLastPlainBubbleIsDrawnOnlyWhenItIsAlone) {
    // One plain bubble: always its colour.
    BubbleBoard& one = Build(Level({{0, 0, 10, 0, -1}, {1, 0, 3, 0, -1}}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(one.GetRandomColor(), 3);

    // Two: always the earlier one in the bubble list, never the later.
    BubbleBoard& two = Build(Level({{0, 0, 70, 0, -1}, {1, 0, 2, 0, -1}}));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(two.GetRandomColor(), 70);
}

TEST_F(GetRandomColorTest, AfterThreeInARowLaterDrawsTryForAnotherColour) {
    // Red dominates the list; blue is one of many. Without the guard a long
    // run of reds is common; with it, a fourth red in a row needs ten red
    // draws in a row.
    std::vector<std::array<int, 5>> entries;
    for (int x = 0; x < 10; ++x) entries.push_back({x, 0, 1, 0, -1});
    entries.push_back({10, 0, 0, 0, -1});
    entries.push_back({11, 0, 1, 0, -1});  // last in the list: never drawn
    BubbleBoard& b = Build(Level(entries));

    int run = 0, longest = 0, blues = 0;
    for (int i = 0; i < 400; ++i) {
        const int c = b.GetRandomColor();
        ASSERT_TRUE(c == 0 || c == 1);
        if (c == 1) longest = std::max(longest, ++run);
        else run = 0, ++blues;
    }
    // With 10 reds against 1 blue and no guard, blue would come about 1 in 11.
    EXPECT_GT(blues, 400 / 11 * 2);
    EXPECT_LT(longest, 8);
}

}  // namespace
