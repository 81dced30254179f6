#pragma once
#include "engine/Vector.h"

class BubbleBoard;
class GameplayController;

// Where a shot at a given heading would come to rest on the board as it is,
// found without touching anything, with the game's own pieces: the
// controller's launch velocity and wall test, the bubble's flight step and
// wall bounce, the board's hit test and the board's landing cell.
//
// A path that meets a bumper (or whose aim line does) is not followed: the
// deflection belongs to the aim line and the board's bumper rules.
class ShotTracer {
public:
    struct Landing {
        enum class Kind { Cell, Bumper, Nowhere };
        Kind kind = Kind::Nowhere;
        int x = 0;
        int y = 0;
        int wallBounces = 0;
    };

    // What the aim line shows for a heading, as the game draws it: it runs
    // up to a bubble, to a side wall (where its reflected segment starts),
    // to a bumper, or off the top.
    struct Guide {
        enum class End { Bubble, Wall, Bumper, Top };
        End end = End::Top;
        engine::Vector3 at{};  // the last dot slot the line reached
    };

    ShotTracer(GameplayController& controller, BubbleBoard& board) : controller_(controller), board_(board) {}

    // theta is the heading the controller will launch at, in degrees;
    // from is where the shot starts (the loaded bubble).
    Landing Trace(float theta, engine::Vector3 from) const;
    Guide AimLine(float theta, engine::Vector3 from) const;

private:
    Landing Snap(engine::Vector3 world, engine::Vector2 velocity) const;

    GameplayController& controller_;
    BubbleBoard& board_;
};
