#pragma once
#include "engine/Component.h"

class CartController;

// The shop and the booster bar from the keyboard:
//   F2, F3, F4, F5  the bar's four slots (rainbow, super aim, super swap,
//                   and the dragon egg or the protector the level shows);
//   F6              the store (in every scene that has a shop).
// They work on the screen itself, not while a menu or a popup is open over
// it. Inside the popups the keys are the scene's: each popup is a focus
// scope of the scene's FocusNavigator (arrows, Tab, Return or Space), and
// Escape goes to the scene's back-key dispatcher, which closes the
// innermost popup first.
class ShopKeys : public engine::Component {
public:
    CartController* cart = nullptr;

    void Update() override;

    // No menu or popup (a focus scope above the screen's own) is open.
    bool ScreenInFront() const;
};
