#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/Input.h"

namespace engine {

// What stands between a window's raw input and the game's steps:
//  - nothing gets through while the window does not have the focus;
//  - once the focus has gone, the game stays paused until the player is
//    back: the first press (a click, a finger, a key) after the focus returns
//    only ends the pause and reaches the game in no form, nor does anything
//    else before it;
//  - the click that gives the window its focus back is not a tap: presses in
//    the first moments after the focus returns are dropped (keyboard play's
//    own finger excepted), and so is every release whose press the game
//    never saw, and every finger move of such a touch;
//  - a pointer changes at most once per step towards the game: a release
//    that arrives for the same step as its press waits for the next one (the
//    press would win the frame and the game would never see the release),
//    and whatever pointer events come after it wait with it, in order.
// Pointers are the mouse (-1) and finger ids.
class PointerGate {
public:
    double focusGrace = 0.25;  // seconds

    void SetFocus(bool focused, double now);
    bool focused() const { return focused_; }
    // The window has the focus and no pause waits for the player's press:
    // what the game should count as the player's attention.
    bool attentive() const { return focused_ && !awaitingResume_; }
    bool awaitingResume() const { return awaitingResume_; }
    // One raw event at real time `now`; answers whether it will reach the
    // game. `ownFinger` marks keyboard play's synthetic touches.
    bool Offer(const InputEvent& event, double now, bool ownFinger = false);
    // Appends what goes to the step that makes world frame `frame`.
    void Take(std::uint64_t frame, std::vector<InputEvent>& out);

    static int PointerOf(const InputEvent& e);

private:
    void Send(const InputEvent& e, std::uint64_t frame, std::vector<InputEvent>& out);

    bool focused_ = true;
    bool awaitingResume_ = false;
    double gainedAt_ = -1e9;
    std::set<int> down_;  // pointers whose press the game will see
    std::vector<InputEvent> offered_;
    std::vector<InputEvent> held_;  // waiting for a later step
    std::uint64_t heldFor_ = 0;
    std::map<int, std::uint64_t> pressedFor_;  // pointer -> the frame its last press went to
};

}  // namespace engine
