/*
 * Tests the checker that returns a list of fault texts for a board, where an empty list means a
 * sound one. Sound boards, fresh or just resolved, must give no faults; then boards are damaged by
 * hand, one break at a time, and the matching text is looked for. The last test goes through the
 * hook that runs after a resolution and passes faults to a handler.
 */
#include "board/BoardInvariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RulesScene.h"

namespace {

class BoardInvariantsTest : public RulesScene {
protected:
    // Looks for a part of a text, so one break may cause further faults without failing the test.
    static bool Says(const std::vector<std::string>& faults, const std::string& part) {
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& f) { return f.find(part) != std::string::npos; });
    }
};

TEST_F(BoardInvariantsTest, ABoardAfterBurstsAndDropsKeepsThem) {
    BubbleBoard& b = BuildFile("rules_cluster.json");
    EXPECT_TRUE(BoardInvariants::Check(b).empty());
    LandAt(1, 6, 3);
    b.UpdateProcessList();
    EXPECT_TRUE(BoardInvariants::Check(b).empty()) << ::testing::PrintToString(BoardInvariants::Check(b));
}

TEST_F(BoardInvariantsTest, EachKindOfBreakIsNamed) {
    // A column hanging from the top row: (0,3) holds (0,2) holds (0,1).
    const auto build = [this] { return &Build(Level({{0, 3, 1, 0, -1}, {0, 2, 2, 0, -1}, {0, 1, 3, 0, -1}})); };

    ASSERT_TRUE(BoardInvariants::Check(*build()).empty());

    // Each break starts from a newly built board, so that damage done earlier can't produce the
    // expected text.
    BubbleBoard* b = build();
    Bubble* low = b->BubbleAt(0, 1);
    // Taken from the list only: the cell (0, 1) still points to the bubble, and that disagreement
    // is the fault.
    b->_bubbleList.erase(std::find(b->_bubbleList.begin(), b->_bubbleList.end(), low));
    EXPECT_TRUE(Says(BoardInvariants::Check(*b), "not in the list"));

    b = build();
    b->_bubblesArray[0][5] = b->BubbleAt(0, 3);  // a second cell
    EXPECT_TRUE(Says(BoardInvariants::Check(*b), "is in 2 cells"));

    b = build();
    b->BubbleAt(0, 3)->_positionX = 4;  // its cell names another
    EXPECT_TRUE(Says(BoardInvariants::Check(*b), "holds the bubble of (4, 3)"));

    b = build();
    Bubble* mid = b->BubbleAt(0, 2);
    auto& back = b->BubbleAt(0, 1)->linkedBubbles;
    // Removes one direction of the link. The middle bubble still names the lower one, which no
    // longer names it.
    back.erase(std::find(back.begin(), back.end(), mid));
    EXPECT_TRUE(Says(BoardInvariants::Check(*b), "has no way back"));

    // Cut the middle bubble loose from the top: both it and the one below float.
    b = build();
    Bubble* top = b->BubbleAt(0, 3);
    mid = b->BubbleAt(0, 2);
    // Both directions go, so the links stay mutual and only the hold on the top row is lost. (0,
    // 1) is still linked to (0, 2), but neither has a path upwards.
    std::erase(top->linkedBubbles, mid);
    std::erase(mid->linkedBubbles, top);
    const auto faults = BoardInvariants::Check(*b);
    EXPECT_TRUE(Says(faults, "(0, 2) floats unattached"));
    EXPECT_TRUE(Says(faults, "(0, 1) floats unattached"));
    EXPECT_FALSE(Says(faults, "(0, 3) floats"));
}

TEST_F(BoardInvariantsTest, ABrokenBoardGoesToTheHandlerAfterAResolution) {
    std::vector<std::string> seen;
    // The switch and the handler are global, so the old switch value is kept for the end of the
    // test.
    const bool was = BoardInvariants::Enabled();
    BoardInvariants::SetEnabled(true);
    BoardInvariants::SetViolationHandler([&seen](const std::vector<std::string>& f) { seen = f; });
    BubbleBoard& b = Build(Level({{0, 3, 1, 0, -1}, {0, 2, 2, 0, -1}}));
    BoardInvariants::AfterResolution(b);
    EXPECT_TRUE(seen.empty());
    // The bubble in cell (0, 3) now claims row 9, the same kind of mismatch as in the test above.
    b.BubbleAt(0, 3)->_positionY = 9;
    BoardInvariants::AfterResolution(b);
    EXPECT_FALSE(seen.empty());
    // The handler holds a reference to the local `seen`, so it must be removed before this
    // function returns.
    BoardInvariants::SetViolationHandler(nullptr);
    BoardInvariants::SetEnabled(was);
}

}  // namespace
