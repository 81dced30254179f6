#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class CartController;

// The shop and the booster bar from the keyboard:
//   F2, F3, F4, F5  the bar's four slots (rainbow, super aim, super swap,
//                   and the dragon egg or the protector the level shows);
//   F6              the store;
// and while a shop popup shows: the arrow keys move a ring between its
// buttons, Return or Space presses the ringed one, Escape closes the popup
// (the back key, innermost popup first). The ring shows from the first key
// that moves or presses it, so a mouse player never sees it.
class ShopKeys : public engine::Component {
public:
    CartController* cart = nullptr;
    engine::GameObject* focus = nullptr;  // the ring, drawn over the focused button

    void Update() override;

    // The buttons a key can reach in the popup on top, in reading order
    // (top row first, left to right).
    std::vector<engine::Button*> FocusableButtons() const;
    engine::Button* Focused() const;

private:
    void BarKeys();
    void PopupKeys();
    void PlaceRing();

    const engine::GameObject* popup_ = nullptr;
    int index_ = 0;
    bool keyboardInUse_ = false;
};
