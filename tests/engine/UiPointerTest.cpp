/*
 * Feeds presses and releases straight into a UiPointer and checks which object, if any, takes the
 * tap. The fixture puts one button on a canvas and counts its clicks; the tests tap at screen
 * points and read the count, with no world step needed in between. A click needs both ends on the
 * same button, little travel between them, and nothing drawn in front that catches the tap.
 */
#include "engine/UiPointer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/World.h"

namespace {

using engine::GameObject;
using engine::InputEvent;
using engine::Vector2;

// A canvas with a button in the middle of the screen (200x100 at 240, 400).
class UiPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas_ = &world_.CreateObject("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        button_ = &Box("Button", &canvas_->transform(), {200, 100});
        button_->AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks_; });
    }
    // With no position set the box sits centred on its parent. Its Image is what catches taps, so
    // a box without a button still blocks what lies under it.
    GameObject& Box(const std::string& name, engine::Transform* parent, Vector2 size) {
        GameObject& o = world_.CreateObject(name, parent);
        o.AddComponent<engine::RectTransform>().setSizeDelta(size);
        o.AddComponent<engine::Image>();
        return o;
    }
    void Tap(Vector2 down, Vector2 up, InputEvent::Kind press = InputEvent::Kind::PointerDown,
             InputEvent::Kind release = InputEvent::Kind::PointerUp) {
        InputEvent e;
        e.kind = press;
        e.position = down;
        pointer_.Feed(world_, e);
        // Read between the two events because the release clears it.
        pressedWhileDown_ = pointer_.pressed();
        e.kind = release;
        e.position = up;
        pointer_.Feed(world_, e);
    }
    engine::World world_;
    // Declared after world_, so it is destroyed first and does not outlive the objects it may
    // point to.
    engine::UiPointer pointer_;
    GameObject* canvas_ = nullptr;
    GameObject* button_ = nullptr;
    const GameObject* pressedWhileDown_ = nullptr;
    int clicks_ = 0;
};

TEST_F(UiPointerTest, APressAndReleaseOnAButtonClicksItOnce) {
    Tap({240, 400}, {250, 410});
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(pressedWhileDown_, button_) << "held down while the press lasts";
    EXPECT_EQ(pointer_.pressed(), nullptr);
    Tap({240, 400}, {240, 400}, InputEvent::Kind::TouchBegan, InputEvent::Kind::TouchEnded);
    EXPECT_EQ(clicks_, 2) << "a finger taps like the mouse";
}

// The button covers x 140 to 340 and y 350 to 450, so y 600 is off it. Sliding off and sliding on
// are both tried, since each has only one end on the button.
TEST_F(UiPointerTest, ASlideOffTheButtonIsNoClick) {
    Tap({240, 400}, {240, 600});
    Tap({240, 600}, {240, 400});
    EXPECT_EQ(clicks_, 0);
}

TEST_F(UiPointerTest, WhatIsDrawnOnTopTakesTheTap) {
    // A label on the button passes the tap to it...
    GameObject& label = world_.CreateObject("Label", &button_->transform());
    label.AddComponent<engine::RectTransform>().setSizeDelta({200, 100});
    label.AddComponent<engine::Text>().text = "Play";
    Tap({240, 400}, {240, 400});
    EXPECT_EQ(clicks_, 1);
    // ...a dimmer drawn over it swallows the tap...
    GameObject& dim = Box("Dim", &canvas_->transform(), {480, 800});
    // Dim is a later child of the same canvas, so it is drawn over the button.
    Tap({240, 400}, {240, 400});
    EXPECT_EQ(clicks_, 1);
    // ...unless it lets taps through or is gone.
    dim.GetComponent<engine::Image>()->raycastTarget = false;
    Tap({240, 400}, {240, 400});
    EXPECT_EQ(clicks_, 2);
    dim.GetComponent<engine::Image>()->raycastTarget = true;
    dim.SetActive(false);
    Tap({240, 400}, {240, 400});
    EXPECT_EQ(clicks_, 3);
    // A canvas sorted in front covers the whole first canvas.
    GameObject& front = world_.CreateObject("Front");
    front.AddComponent<engine::Canvas>().sortingOrder = 5;
    Box("Panel", &front.transform(), {480, 800});
    // Dim is inactive by now, so only the panel on the front canvas can keep the count at 3.
    Tap({240, 400}, {240, 400});
    EXPECT_EQ(clicks_, 3);
}

TEST_F(UiPointerTest, AButtonThatIsOffTakesNoClick) {
    button_->GetComponent<engine::Button>()->interactable = false;
    Tap({240, 400}, {240, 400});
    EXPECT_EQ(clicks_, 0);
}

TEST_F(UiPointerTest, ATapFlipsAToggle) {
    GameObject& sw = Box("Switch", &canvas_->transform(), {60, 60});
    // Puts the switch's centre at screen y 600, clear of the button, whose top edge is at 450.
    sw.transform().setLocalPosition({0, 200, 0});
    auto& toggle = sw.AddComponent<engine::Toggle>();
    Tap({240, 600}, {240, 600});
    // A new toggle starts on, so one flip leaves it off.
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(clicks_, 0);
}

TEST_F(UiPointerTest, APressThatTravelsIsADragNotATap) {
    // Both ends on the (wide) button, but 40 px apart.
    button_->GetComponent<engine::RectTransform>()->setSizeDelta({400, 100});
    Tap({200, 400}, {240, 400});
    EXPECT_EQ(clicks_, 0);
    // A slip of 12 px still clicks while 40 px does not, so the drag limit lies between the two.
    Tap({200, 400}, {212, 400});
    EXPECT_EQ(clicks_, 1) << "a little slip is still a tap";
}

TEST_F(UiPointerTest, AButtonOnAWorldCanvasIsWhereTheCameraSeesIt) {
    // A map: one canvas unit is 0.01 world units; the camera sees 8 units
    // of height, so a canvas unit is a screen pixel.
    GameObject& cam = world_.CreateObject("Camera");
    cam.transform().setPosition({0, 0, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.orthographicSize = 4;
    GameObject& map = world_.CreateObject("Map");
    map.transform().setLocalScale({0.01f, 0.01f, 1});
    map.AddComponent<engine::Canvas>().worldCamera = &camera;
    GameObject& level = Box("Level", &map.transform(), {80, 80});
    // 600 canvas units at 0.01 are 6 world units. The camera shows 8 units over 800 px, 100 px
    // each, so the centre lands at 400 + 600 = 1000.
    level.GetComponent<engine::RectTransform>()->setAnchoredPosition({0, 600});
    int taps = 0;
    level.AddComponent<engine::Button>().onClick.AddListener([&taps] { ++taps; });
    // The fixture's own button sits at the tapped point and would compete for the tap.
    canvas_->SetActive(false);

    EXPECT_NEAR(level.GetComponent<engine::RectTransform>()->ScreenRect().center().y, 1000, 0.01) << "above the screen";
    Tap({240, 400}, {240, 400});
    EXPECT_EQ(taps, 0);
    cam.transform().setPosition({0, 6, -10});  // the camera scrolls up to it
    // Only the camera has moved, and no step has run: the screen rectangle is worked out from
    // where the camera is when asked.
    EXPECT_NEAR(level.GetComponent<engine::RectTransform>()->ScreenRect().center().y, 400, 0.01);
    Tap({240, 400}, {240, 400});
    EXPECT_EQ(taps, 1);
}

}  // namespace
