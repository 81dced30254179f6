/*
 * Takes a fresh snapshot on each call, so no state is kept between calls.
 */
#include "app/bot/BoardAssessment.h"

#include "app/bot/BoardSnapshot.h"

BoardAssessment BoardAssessment::Of(BubbleBoard& board, int loadedColour, int waitingColour) {
    return BoardSnapshot(board).Assess(loadedColour, waitingColour);
}
