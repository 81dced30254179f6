#pragma once

// The game-wide values a level of play changes as it goes: walls and limits,
// the scroll and drop flags, the aim's deflection and the unlock note for the
// map. Reset puts them back as a fresh start of the game has them, for a run
// of levels in one process.
class LevelStatics {
public:
    static void Reset();
};
