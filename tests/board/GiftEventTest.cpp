// The gift event: observers hear what a gift opened into, whether it came
// from its table or, without a table, as a plain colour.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "board/GameEvents.h"
#include "tests/board/BoardScene.h"

namespace {

class GiftEventTest : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        GameEvents::Current().onGift = [this](int x, int y, int id, int subID) { opened.push_back({x, y, id, subID}); };
    }
    void TearDown() override {
        GameEvents::Current().Clear();
        BoardScene::TearDown();
    }
    std::vector<std::array<int, 4>> opened;
};

TEST_F(GiftEventTest, OpeningAGiftReportsItsCellAndWhatItBecame) {
    // Gift 65's table holds one entry: a yellow bubble with a kid. Gift 66 has no table.
    MapData md = Level({{0, 1, 0, 0, -1}, {1, 1, 65, 0, -1}, {2, 1, 66, 0, -1}});
    md.gift = "51|2|1";
    BubbleBoard& b = Build(std::move(md));
    Bubble* fromTable = b.BubbleAt(1, 1);
    Bubble* plain = b.BubbleAt(2, 1);

    b.ResetGiftBubble(fromTable);
    b.ResetGiftBubble(plain);
    b.ResetGiftBubble(fromTable);  // already open: nothing to report

    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], (std::array<int, 4>{1, 1, 2, 51}));
    EXPECT_EQ(opened[1], (std::array<int, 4>{2, 1, plain->ID, plain->subID}));
    EXPECT_TRUE(plain->IsNormalID());
}

}  // namespace
