#pragma once

// The game-wide values a level of play changes as it goes: walls and limits,
// the bubble size, the scroll and drop flags, and what the layers above the
// board keep (the aim's deflection, the unlock note for the map). Reset puts
// every one back as a fresh start of the game has them. The game scene's
// load calls it, and so does every test fixture, so no level inherits what
// the one before it left.
class LevelStatics {
public:
    static void Reset();
    // A layer above the board adds the reset of the statics it owns. Answers
    // true, so a source file can register with a constant initialiser.
    static bool AddReset(void (*reset)());
};
