#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class Animator;
}  // namespace engine

class Bubble;
class BubbleBoard;
class IGameplayController;

// Sits on the visual of a cannon bubble (kinds 78..83). The board copies the
// level's settings row for the cannon's kind onto it when the level is
// built; the gameplay controller then gives it a firing chance after every
// launch. Every freq-th chance it fires a new bubble of one of its colours
// into the nearest free cell of the board.
//
// The cannon reaches the board through the level's controller, or else the
// board it hangs on; the bubble it fires is made from that board's bubble
// template, which is the shot bubble of the level.
class CannonBubbleManager : public engine::Component {
public:
    // Plays "CannonShot" when the cannon fires; found on the visual, may be absent.
    engine::Animator* anim = nullptr;
    // The cannon's own cell.
    int _OrgPositionX = 0;
    int _OrgPositionY = 0;
    // From the level file; kept with the settings although firing never reads it.
    int range = 0;
    // Fires on every freq-th chance.
    int freq = 0;
    // Colours it may fire, in level-file order (blue, red, yellow, green, purple, pink).
    std::vector<int> randomrange;
    // Chances since the last shot.
    int count = 0;

    void Awake() override;

    // One firing chance: every freq-th call fires (0 and 1 fire every time).
    void Randomchance();
    // Finds the first free cell breadth-first from the cannon's cell
    // (left, upper-left, upper-right, right, lower-right, lower-left, level
    // by level, through taken cells and cells off the grid alike) and fires
    // into it. The walk ends once every cell of the grid has been looked at,
    // so a full board gets no shot.
    void SetBubbleLinks();
    // A new bubble of kind id, put into cell (x, y) at once and sliding there
    // from the cannon in 0.2 s. The new bubble is a plain board bubble; no
    // match is resolved for it. Null when there is no board or template, or
    // the board would not take the cell.
    Bubble* CreateBubbleCannonShot(int id, int x, int y);

private:
    IGameplayController* Controller() const;
    BubbleBoard* Board() const;
};
