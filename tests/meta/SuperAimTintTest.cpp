// The super-aim tint over a small board, rule by rule.
#include <gtest/gtest.h>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "meta/BoosterManager.h"
#include "tests/meta/ShopScene.h"

namespace {

// The exact tint the bar applies, alpha 150 of 255 included. The checks compare colours for
// equality, so a change of tint has to be made here too.
constexpr engine::Color kGrey{202.0f / 255.0f, 205.0f / 255.0f, 205.0f / 255.0f, 150.0f / 255.0f};

engine::Color ColourOf(const engine::GameObject* part) {
    return part->GetComponent<engine::SpriteRenderer>()->color;
}
// The last child of the showing part, which for a lock is the bubble inside it. The part must have
// at least one child, or the index becomes -1.
engine::GameObject* Inner(const Bubble* b) {
    const engine::Transform& t = b->ShowingPart->transform();
    return &t.GetChild(t.childCount() - 1)->gameObject();
}

}  // namespace

TEST(SuperAimTintTest, GreysWhatTheLoadedColourCannotUse) {
    // Row 1: red red | blue | lock around red beside a red | metal; row 2 a lone red and a fire bubble.
    ShopScene s(TestScene::Level({{0, 1, 1, 0, -1},
                                  {1, 1, 1, 0, -1},
                                  {3, 1, 0, 0, -1},
                                  {5, 1, 19, 0, 1},
                                  {6, 1, 1, 0, -1},
                                  {8, 1, 10, 0, -1},
                                  {10, 2, 1, 0, -1},
                                  {11, 1, 5, 0, -1},
                                  {0, 4, 2, 51, -1}},
                                 10, {1000, 2000, 4000}, 1, 1, 1));
    // The bubbles are looked up by the first two numbers of their entries, column and row, so
    // moving an entry above means changing its BubbleAt call as well.
    ASSERT_TRUE(s.Play());
    BubbleBoard& board = *s.scene->board();
    const Bubble* pairRed = board.BubbleAt(0, 1);
    const Bubble* blue = board.BubbleAt(3, 1);
    const Bubble* lock = board.BubbleAt(5, 1);
    const Bubble* metal = board.BubbleAt(8, 1);
    const Bubble* loneRed = board.BubbleAt(10, 2);
    const Bubble* fire = board.BubbleAt(11, 1);
    ASSERT_TRUE(pairRed && blue && lock && metal && loneRed && fire);
    // The loaded colour is given to the bar as the name of a showing part, so it is read from a
    // real red bubble instead of being spelled out.
    const std::string redPart = pairRed->ShowingPart->name();

    // The last argument is the power of the loaded shot, here none, so the colour rules apply in
    // full.
    s.bar->UpdateColor(1, redPart, 0);
    EXPECT_EQ(ColourOf(pairRed->ShowingPart), engine::Color::White()) << "a red beside a red";
    EXPECT_FALSE(pairRed->IsBlured());
    // Matching the colour is not enough: this red has no red neighbour, so it is greyed like the
    // blue.
    EXPECT_EQ(ColourOf(loneRed->ShowingPart), kGrey) << "a red alone";
    EXPECT_TRUE(loneRed->IsBlured());
    EXPECT_EQ(ColourOf(blue->ShowingPart), kGrey);
    EXPECT_EQ(ColourOf(metal->ShowingPart), kGrey);
    EXPECT_EQ(ColourOf(fire->ShowingPart), engine::Color::White()) << "a powered bubble is left as it is";
    EXPECT_FALSE(fire->IsBlured());
    EXPECT_EQ(ColourOf(Inner(lock)), engine::Color::White()) << "a lock round a red beside a red is only marked";
    // Marked and greyed are separate states. The lock reports itself blurred although the bubble
    // inside keeps its full colour, and it must still be locked afterwards.
    EXPECT_TRUE(lock->IsBlured());
    EXPECT_EQ(lock->Lock, 1);

    // A powered shot takes anything: the greys go, metal's stays.
    s.bar->UpdateColor(1, redPart, 2);
    EXPECT_EQ(ColourOf(blue->ShowingPart), engine::Color::White());
    EXPECT_EQ(ColourOf(loneRed->ShowingPart), engine::Color::White());
    EXPECT_EQ(ColourOf(metal->ShowingPart), kGrey);
}
