// The shape and colour measures the level designer is judged by, on boards
// small enough to count by hand.
#include <gtest/gtest.h>

#include "BoardMeasure.h"
#include "HandLayouts.h"

namespace levelgen {
namespace {

// Rows top first; full rows 12 cells, short rows 11 (B R Y G P K, '.' empty).
Grid Board(std::vector<std::string> rows) { return HandLayouts::ToGrid(1, rows); }

TEST(BoardMeasureTest, MirrorCellsOfFullAndShortRows) {
    struct Case {
        Pos p, mirror;
    } cases[] = {{{0, 0}, {11, 0}}, {{5, 2}, {6, 2}}, {{0, 1}, {10, 1}}, {{5, 1}, {5, 1}}, {{3, 3}, {7, 3}}};
    for (const Case& c : cases) EXPECT_EQ(BoardMeasure::Mirror(c.p), c.mirror) << c.p.x << "," << c.p.y;
}

TEST(BoardMeasureTest, SymmetryIsTheShareOfBubblesWithAMirrorImage) {
    const Grid mirrored = Board({"RRBBGGGGBBRR", "..BYYRYYB..", ".....GG....."});
    const BoardMeasure m = BoardMeasure::Of(mirrored);
    EXPECT_DOUBLE_EQ(m.shapeSymmetry, 1.0);
    EXPECT_DOUBLE_EQ(m.mirroredColours, 1.0);
    EXPECT_TRUE(m.Symmetric());
    EXPECT_EQ(m.SchemeName(), "mirrored");

    // A bubble more at the left end of a short row, one off the middle of
    // the bottom row: 23 bubbles, 21 with an image.
    const BoardMeasure lopsided = BoardMeasure::Of(Board({"RRBBGGGGBBRR", ".RBYYRYYB..", "....GGG....."}));
    EXPECT_DOUBLE_EQ(lopsided.shapeSymmetry, 21.0 / 23.0);
    EXPECT_TRUE(lopsided.Symmetric());
}

TEST(BoardMeasureTest, SchemesAreFoundAndNoiseIsNot) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* scheme;  // "" for none
    } cases[] = {
        // Every row a colour of its own, on a board that is not mirrored.
        {"bands", {"RRRRRRRRRRRR", "BBBBBBBBB..", "YYYYY......."}, "bands"},
        // An outer layer of one colour round a core of another.
        {"rings", {"GGGGGGGGGGGG", "GBBBBBBBBBG", "GBBBBBBBBBBG", "GGGGGGGGGGG", "......GG...."}, "rings"},
        // Colours that change every bubble, the halves not mirrored.
        {"noise", {"RBYGRBYGRBYG", "BRGYBRGYBRY", "YGRBYGRBYGRB"}, ""},
    };
    for (const Case& c : cases) {
        const BoardMeasure m = BoardMeasure::Of(Board(c.rows));
        EXPECT_EQ(m.SchemeName(), c.scheme) << c.name << " fits " << m.SchemeFit();
        EXPECT_EQ(m.FollowsScheme(), std::string(c.scheme) != "") << c.name;
    }
}

TEST(BoardMeasureTest, LayoutsDifferByAnyBubble) {
    const Grid a = Board({"RRBBGGGGBBRR", "..BYYrYYB..", ".....GG....."});
    const Grid kidMoved = Board({"RRBBGGGGBBRR", "..BYyRYYB..", ".....GG....."});
    EXPECT_EQ(BoardMeasure::LayoutKey(a), BoardMeasure::LayoutKey(Board({"RRBBGGGGBBRR", "..BYYrYYB..", ".....GG....."})));
    EXPECT_NE(BoardMeasure::LayoutKey(a), BoardMeasure::LayoutKey(kidMoved));
}

}  // namespace
}  // namespace levelgen
