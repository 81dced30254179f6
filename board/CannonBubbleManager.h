#pragma once
#include <vector>

#include "engine/Component.h"

// Sits on the visual of a cannon bubble (kinds 78..83). The board copies the
// level's settings row for the cannon's kind onto it when the level is
// built; the gameplay controller then gives it a firing chance after every
// launch.
class CannonBubbleManager : public engine::Component {
public:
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
};
