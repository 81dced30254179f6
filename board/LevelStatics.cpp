/*
 * Puts the static walls, bubble sizes and flags back to fixed start values, then runs the resets
 * other layers registered through AddReset.
 */
#include "board/LevelStatics.h"

#include <vector>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/IGameplayController.h"

namespace {
std::vector<void (*)()>& Resets() {
    // Built on first use, so AddReset works during another source file's static initialisation,
    // whatever the order.
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

void LevelStatics::Reset() {
    IGameplayController::scaleRate = 1.0f;
    IGameplayController::LeftWall = -2.15f;
    IGameplayController::RightWall = 2.2f;
    IGameplayController::TopWall = 3.0f;
    IGameplayController::BotWall = 0.0f;
    IGameplayController::BotLimit = 0.0f;
    IGameplayController::TopLimit = 3.0f;
    IGameplayController::DROP_DELAY_TIME = 0.0f;
    IGameplayController::WAIT_TO_KILL = false;
    Bubble::BUBBLE_RADIUS = 0.43f;
    Bubble::BUBBLE_COLLIDE_RADIUS = 0.32f;
    Bubble::BUBBLE_SCALE = 1.0f;
    BubbleBoard::needUpdateMoving = false;
    // Runs in registration order; a function added twice runs twice.
    for (void (*reset)() : Resets()) reset();
}

bool LevelStatics::AddReset(void (*reset)()) {
    Resets().push_back(reset);
    return true;
}
