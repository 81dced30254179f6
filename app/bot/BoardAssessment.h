#pragma once

class BubbleBoard;

// How far a board is from being won, as the bot reads it between shots.
//
// Every kid still on the board is given an estimate of the shots it takes
// to free it: the bubbles to dig through before its colour group lies open
// to a shot (a cheapest-path search from the open space below the board,
// each kind of bubble costing what it takes to get it out of the way), and
// one shot more for the group itself, or two when the kid has no partner
// of its colour yet.
struct BoardAssessment {
    int kidsLeft = 0;
    int bubbles = 0;
    int lowestRow = 0;
    // Shots all the kids left still ask for, by the estimate above.
    float kidCost = 0;
    // Kids the loaded or the waiting bubble can burst with the next shot.
    int kidsReady = 0;

    // loadedColour and waitingColour are the shooter's next two colours
    // (-1 for none).
    static BoardAssessment Of(BubbleBoard& board, int loadedColour, int waitingColour);
};
