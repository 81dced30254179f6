#pragma once
#include "engine/Routine.h"

class Bubble;

// Draws what a powered bubble's burst looks like: fire balls, water sweeps,
// vines, sun rays, the bird of the full combination. Which bubbles a power
// destroys is already decided by the board; this is only the show.
//
// The level's effect component registers itself as `current` and clears it
// when it goes. Without one, a powered bubble bursts like a plain one.
class IEffectPlayer {
public:
    static inline IEffectPlayer* current = nullptr;

    virtual ~IEffectPlayer() = default;

    // The visuals, sounds and waits of b's powers (b.effectID 1..15) as it
    // bursts. The bubble's burst routine runs it nested and deactivates the
    // bubble 1.1 s after it ends, so it stops if the bubble goes.
    virtual engine::Routine PlayBurst(Bubble& b) = 0;
};
