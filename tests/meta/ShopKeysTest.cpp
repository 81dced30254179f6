// The shop and the bar from the keyboard: the function keys of the bar and
// the store, and the popups as focus scopes of the scene's navigator.
#include <gtest/gtest.h>

#include "board/LevelProgress.h"
#include "engine/FocusNavigator.h"
#include "engine/FocusScope.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "meta/BoosterManager.h"
#include "meta/CartController.h"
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

std::string FocusedName(const engine::FocusNavigator& keys) {
    return keys.focused() ? keys.focused()->name() : "";
}

}  // namespace

TEST(ShopKeysTest, FunctionKeysWorkTheBarAndTheStoreButNotWhileAPopupShows) {
    ShopScene s(Board());
    ASSERT_TRUE(s.Play());
    ShopScene::SetCount("superaim", 1);
    ShopScene::SetCount("rainbow", 1);
    Press(s, engine::Key::F3);
    EXPECT_TRUE(s.c->IsSuperAim());
    EXPECT_EQ(ShopScene::Count("superaim"), 0);

    Press(s, engine::Key::F6);
    CartController& cart = *s.shop;
    ASSERT_TRUE(cart.IsOpen(cart.StorePopup));
    // The bar's keys stand down while the store is over the level.
    Press(s, engine::Key::F2);
    EXPECT_EQ(ShopScene::Count("rainbow"), 1);
    EXPECT_TRUE(s.boosters == std::vector<std::string>{"SuperAim"});
}

TEST(ShopKeysTest, ThePopupsAreFocusScopesThatTheArrowsAndReturnWorkOnce) {
    ShopScene s(Board());
    ASSERT_TRUE(s.Play());
    engine::World& w = s.scene->world();
    auto& keys = w.CreateObject("Keys").AddComponent<engine::FocusNavigator>();
    ShopScene::SetCoins(50);
    Press(s, engine::Key::F6);
    CartController& cart = *s.shop;
    ASSERT_TRUE(cart.IsOpen(cart.StorePopup));
    s.Seconds(0.6f);

    ASSERT_NE(keys.scope(), nullptr);
    EXPECT_EQ(&keys.scope()->gameObject(), cart.StorePopup);
    // The focus starts on the store's first purchase; the first key only shows it.
    Press(s, engine::Key::Down);
    EXPECT_EQ(FocusedName(keys), "BuyRainbow");
    EXPECT_TRUE(keys.ringShown());
    Press(s, engine::Key::Right);
    EXPECT_EQ(FocusedName(keys), "BuySuperAim");
    Press(s, engine::Key::Return);
    EXPECT_EQ(LevelProgress::GetCoins(), 25);
    EXPECT_EQ(ShopScene::Count("superaim"), 1);
    EXPECT_EQ(s.buys, std::vector<std::string>{"SUPERAIM 25"}) << "one Return, one purchase";

    // Escape belongs to the scene's back-key dispatcher, not to the shop.
    Press(s, engine::Key::Escape);
    s.Seconds(0.6f);
    EXPECT_TRUE(cart.IsOpen(cart.StorePopup));
}
