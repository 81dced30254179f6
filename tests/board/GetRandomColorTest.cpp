#include <set>

#include "tests/board/BoardScene.h"

namespace {

using GetRandomColorTest = BoardScene;

TEST_F(GetRandomColorTest, ABoardWithoutPlainColoursGivesBlue) {
    BubbleBoard& b = Build(Level({{0, 0, 10, 0, -1}, {1, 0, 11, 0, -1}}));  // metal and spike only
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.GetRandomColor(), 0);
}

TEST_F(GetRandomColorTest, EveryPlainBubbleCanBeDrawnIncludingTheLastOfTheList) {
    // One plain bubble: always its colour.
    BubbleBoard& one = Build(Level({{0, 0, 10, 0, -1}, {1, 0, 3, 0, -1}}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(one.GetRandomColor(), 3);

    // Two: a colour held only by the later bubble of the list is offered too.
    BubbleBoard& two = Build(Level({{0, 0, 70, 0, -1}, {1, 0, 2, 0, -1}}));
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) seen.insert(two.GetRandomColor());
    EXPECT_EQ(seen, (std::set<int>{70, 2}));
}

TEST_F(GetRandomColorTest, AfterThreeInARowLaterDrawsTryForAnotherColour) {
    // Eleven reds and one blue. A red follows a red with odds 11/12 until
    // three reds came in a row; then up to ten draws try for blue, so red
    // comes only at (11/12)^10.
    std::vector<std::array<int, 5>> entries;
    for (int x = 0; x < 10; ++x) entries.push_back({x, 0, 1, 0, -1});
    entries.push_back({10, 0, 0, 0, -1});
    entries.push_back({11, 0, 1, 0, -1});
    BubbleBoard& b = Build(Level(entries));

    int run = 0;
    int shortRuns = 0, redAfterShort = 0, longRuns = 0, redAfterLong = 0;
    for (int i = 0; i < 4000; ++i) {
        const int c = b.GetRandomColor();
        ASSERT_TRUE(c == 0 || c == 1);
        if (run == 1 || run == 2) ++shortRuns, redAfterShort += c == 1;
        if (run >= 3) ++longRuns, redAfterLong += c == 1;
        run = c == 1 ? run + 1 : 0;
    }
    const double shortOdds = static_cast<double>(redAfterShort) / shortRuns;
    const double longOdds = static_cast<double>(redAfterLong) / longRuns;
    EXPECT_NEAR(shortOdds, 11.0 / 12, 0.05);
    EXPECT_NEAR(longOdds, 0.419, 0.08);
}

}  // namespace
