#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

class Bubble;
class MapData;

// The board as the gameplay controller drives it. A board kind overrides
// what it supports; every operation has a harmless default so a controller
// can drive any board. The operations are declared in their historical slot
// order (1..20), which the board kinds keep.
class IBubbleBoard : public engine::Component {
public:
    // 1. True once every bubble of the level has been created.
    virtual bool isDoneLoading() { return false; }
    // 2. The level record the board was built from; null before InitBubbleBoard.
    virtual const MapData* GetMapData() { return nullptr; }
    // 3. Every bubble on the board, in creation order; null when the board keeps none.
    virtual std::vector<Bubble*>* GetBubbleList() { return nullptr; }
    // 4. Forgets the bubble list; the bubbles and their cells stay.
    virtual void ClearBubbleList() {}
    // 5. Builds the current level. Called once, right after the board is instantiated.
    virtual void InitBubbleBoard() {}
    // 6. True while the board scrolls.
    virtual bool IsMoving() { return false; }
    // 7. Asks for match resolution on the next frame.
    virtual void SetNeedUpdateBoard(bool /*updateBoard*/) {}
    // 8. Kept for board kinds that cycle their colours; nothing calls it.
    virtual void increaseBubbleType() {}
    // 9. Tests the level's outcome.
    virtual void UpdateWinLose() {}
    // 10. Kept for board kinds that land a shot on their own; nothing calls it.
    virtual void AddFlyingBubble(Bubble* /*b*/) {}
    // 11. Lands a shot that met metBubble in the free cell nearest to it.
    virtual void AddFlyingBubble(Bubble* /*b*/, Bubble* /*metBubble*/) {}
    // 12. Lands a shot in cell (x, y).
    virtual void AddFlyingBubble(Bubble* /*b*/, int /*x*/, int /*y*/) {}
    // 13. Colour for a new shooter bubble.
    virtual int GetRandomColor() { return 0; }
    // 14. True when (x, y) is a usable, empty cell.
    virtual bool IsValidPosition(int /*x*/, int /*y*/) { return false; }
    // 15. Puts an existing bubble into cell (x, y) at once (cannon shots).
    virtual void AddCannonBubble(Bubble* /*b*/, int /*x*/, int /*y*/) {}
    // 16. Drops every bubble (end of a level).
    virtual void DropEveryThing() {}
    // 17. The board bubble a point at pos would touch, for the shot root (or
    // the aim preview, with root null). The default answers a fresh bubble
    // that is on no board: its object is inactive, has no cell and is
    // removed at the end of the frame.
    virtual Bubble* MeetAnyBubble(engine::Vector3 pos, bool transparentCheck, Bubble* root);
    // 18. Position of cell (x, y) relative to the board.
    virtual engine::Vector3 IndexToPosition(int /*x*/, int /*y*/) { return engine::Vector3::zero(); }
    // 19. Neutralises the bad bubbles of a kind (booster).
    virtual void ResetBadBubbles(int /*typeID*/, int /*ID*/) {}
    // 20. Opens a gift bubble.
    virtual void ResetGiftBubble(Bubble* /*root*/) {}
};
