// Menus by keyboard: the focus moves between the controls that can be
// reached in the topmost open scope, Enter presses, and the ring shows only
// for the keyboard.
#include "engine/FocusNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/FocusScope.h"
#include "engine/GameLoop.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace {

using engine::GameObject;
using engine::Key;
using engine::Vector2;

// A screen with a row of three buttons (A, B, C) over one (D), and a
// hidden menu with two (Yes, No).
class FocusTest : public ::testing::Test {
protected:
    FocusTest() {
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        screen = &Node("Screen", canvas, {0, 0}, {480, 800});
        screen->AddComponent<engine::FocusScope>();
        for (const auto& [name, x, y] : {std::tuple{"A", -150.f, 100.f}, {"B", 0.f, 100.f}, {"C", 150.f, 100.f}, {"D", 20.f, -100.f}})
            Control(name, screen, {x, y});
        menu = &Node("Menu", canvas, {0, 0}, {300, 200});
        menu->AddComponent<engine::Image>();
        menu->AddComponent<engine::FocusScope>().layer = 10;
        Control("Yes", menu, {-60, 0});
        menu->GetComponent<engine::FocusScope>()->firstSelected = &Control("No", menu, {60, 0});
        menu->SetActive(false);
        nav = &world.CreateObject("Focus").AddComponent<engine::FocusNavigator>();
        loop.RunSteps(1);
    }
    GameObject& Node(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
        GameObject& o = world.CreateObject(name, &parent->transform());
        auto& r = o.AddComponent<engine::RectTransform>();
        r.setSizeDelta(size);
        r.setAnchoredPosition(at);
        return o;
    }
    GameObject& Control(const std::string& name, GameObject* parent, Vector2 at) {
        GameObject& o = Node(name, parent, at, {80, 60});
        o.AddComponent<engine::Image>();
        o.AddComponent<engine::Button>().onClick.AddListener([this, name] { pressed.push_back(name); });
        return o;
    }
    void Key(engine::Key k) {
        backend.KeyPress(world.frameCount() + 1, k);
        loop.RunSteps(2);
    }
    std::string Focused() const { return nav->focused() ? nav->focused()->name() : ""; }

    engine::World world;
    engine::HeadlessBackend backend;
    engine::GameLoop loop{world, backend};
    GameObject* canvas = nullptr;
    GameObject* screen = nullptr;
    GameObject* menu = nullptr;
    engine::FocusNavigator* nav = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(FocusTest, ArrowsGoToTheNearestControlThatWayAndTabGoesInReadingOrder) {
    Key(Key::Down);  // the first key only shows where the focus is
    EXPECT_TRUE(nav->ringShown());
    EXPECT_EQ(Focused(), "A");
    const struct {
        engine::Key key;
        const char* then;
    } steps[] = {{Key::Right, "B"}, {Key::Right, "C"}, {Key::Right, "C"}, {Key::Down, "D"}, {Key::Up, "B"},
                 {Key::Left, "A"},  {Key::Tab, "B"},   {Key::Tab, "C"},   {Key::Tab, "D"},  {Key::Tab, "A"}};
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.then);
    }
    Key(Key::Return);
    EXPECT_EQ(pressed, (std::vector<std::string>{"A"}));
}

TEST_F(FocusTest, TheTopmostOpenScopeHasTheKeysAndControlsThatCannotBeReachedAreSkipped) {
    menu->SetActive(true);
    Key(Key::Return);
    EXPECT_EQ(pressed, (std::vector<std::string>{"No"})) << "the menu's first control";
    Key(Key::Left);
    EXPECT_EQ(Focused(), "Yes");
    menu->SetActive(false);
    world.Find("B")->GetComponent<engine::Button>()->interactable = false;
    // Covered by a picture in front: no tap reaches it, no key either.
    GameObject& cover = Node("Cover", canvas, {150, 100}, {100, 100});
    cover.AddComponent<engine::Image>();
    // Back on the screen the focus starts on A; B and C are left out.
    Key(Key::Tab);
    EXPECT_EQ(Focused(), "D");
    Key(Key::Tab);
    EXPECT_EQ(Focused(), "A");
    Key(Key::Tab);
    EXPECT_EQ(Focused(), "D");
}

TEST_F(FocusTest, TheRingIsForTheKeyboardAndGoesWhenThePointerPresses) {
    EXPECT_FALSE(nav->ringShown());
    Key(Key::Tab);
    ASSERT_TRUE(nav->ringShown());
    const GameObject* ring = world.Find("Ring");
    ASSERT_NE(ring, nullptr);
    // The ring's bars stand round the control, padding included.
    const engine::Rect a = world.Find("A")->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect r = ring->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.center().x, a.center().x, 0.01);
    EXPECT_NEAR(r.center().y, a.center().y, 0.01);
    backend.Tap(world.frameCount() + 1, {20, 20});
    loop.RunSteps(2);
    EXPECT_FALSE(nav->ringShown());
    EXPECT_EQ(world.Find("Ring"), nullptr) << "hidden";
}

TEST_F(FocusTest, WithNoScopeOpenTheKeysAreLeftAlone) {
    screen->SetActive(false);
    Key(Key::Return);
    Key(Key::Tab);
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(engine::FocusNavigator::OpenScope(world), nullptr);
    EXPECT_FALSE(nav->ringShown());
}

}  // namespace
