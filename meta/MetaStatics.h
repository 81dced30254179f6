#pragma once

// The run-wide state of the scenes around the levels (where the map's icon
// stands, a queued play dialog, the visit count, the home screen's first
// visit, the transition's next scene, the sound switches) back to what a
// fresh launch of the game has. For a whole-game run in one process.
class MetaStatics {
public:
    static void Reset();
};
