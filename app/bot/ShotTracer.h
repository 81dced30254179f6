#pragma once
#include "engine/Vector.h"

class BubbleBoard;
class GameplayController;

// Where a shot at a given heading would come to rest on the board as it is,
// found without touching anything: the flight is followed step by step with
// the controller's own launch velocity and wall test and the board's own
// hit test, and the landing cell is worked out the way the board snaps a
// shot. The bot only uses the answer to sort headings into groups that land
// alike; the move it picks is then played for real in a copy of the game.
//
// A path that meets a bumper (or whose aim line does) is not followed: the
// deflection belongs to the aim line and the board's bumper rules, and the
// copy of the game finds out where such a shot goes.
class ShotTracer {
public:
    struct Landing {
        enum class Kind { Cell, Bumper, Nowhere };
        Kind kind = Kind::Nowhere;
        int x = 0;
        int y = 0;
        int wallBounces = 0;
    };

    ShotTracer(GameplayController& controller, BubbleBoard& board) : controller_(controller), board_(board) {}

    // theta is the heading the controller will launch at, in degrees;
    // from is where the shot starts (the loaded bubble).
    Landing Trace(float theta, engine::Vector3 from) const;

private:
    bool AimLineMeetsBumper(float theta, engine::Vector3 from) const;
    Landing Snap(engine::Vector3 world, engine::Vector2 velocity) const;

    GameplayController& controller_;
    BubbleBoard& board_;
};
