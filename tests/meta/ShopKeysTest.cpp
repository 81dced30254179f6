// The shop and the bar from the keyboard.
#include <gtest/gtest.h>

#include "board/LevelProgress.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "meta/BoosterManager.h"
#include "meta/CartController.h"
#include "meta/ShopKeys.h"
#include "play/GameplayController.h"
#include "tests/meta/ShopScene.h"

namespace {

MapData Board() {
    return TestScene::Level({{4, 1, 1, 0, -1}, {5, 1, 1, 0, -1}, {0, 4, 2, 51, -1}}, 10, {1000, 2000, 4000}, 1, 1, 1);
}

void Press(ShopScene& s, engine::Key key) {
    using K = engine::InputEvent::Kind;
    s.scene->world().input().Queue(engine::InputEvent::OfKey(K::KeyDown, key));
    s.Step();
    s.scene->world().input().Queue(engine::InputEvent::OfKey(K::KeyUp, key));
    s.Step();
}

}  // namespace

TEST(ShopKeysTest, FunctionKeysUseTheBarAndTheArrowsAndReturnWorkThePopup) {
    ShopScene s(Board());
    ASSERT_TRUE(s.Play());
    ShopScene::SetCount("superaim", 1);
    ShopScene::SetCoins(50);
    Press(s, engine::Key::F3);
    EXPECT_TRUE(s.c->IsSuperAim());
    EXPECT_EQ(ShopScene::Count("superaim"), 0);

    Press(s, engine::Key::F6);
    CartController& cart = *s.shop;
    ASSERT_TRUE(cart.IsOpen(cart.StorePopup));
    auto* keys = cart.GetComponent<ShopKeys>();
    ASSERT_NE(keys, nullptr);
    // The ring starts on the first purchase; the first key only shows it.
    Press(s, engine::Key::Down);
    ASSERT_NE(keys->Focused(), nullptr);
    EXPECT_EQ(keys->Focused()->gameObject().name(), "BuyRainbow");
    EXPECT_TRUE(keys->focus->activeSelf());
    Press(s, engine::Key::Right);
    EXPECT_EQ(keys->Focused()->gameObject().name(), "BuySuperAim");
    Press(s, engine::Key::Return);
    EXPECT_EQ(LevelProgress::GetCoins(), 25);
    EXPECT_EQ(ShopScene::Count("superaim"), 1);

    Press(s, engine::Key::Escape);
    s.Seconds(0.6f);
    EXPECT_FALSE(cart.isActiveShop());
    EXPECT_FALSE(keys->focus->activeSelf());
}
