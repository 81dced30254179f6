/*
 * Writes starting values into static fields of the gameplay controllers, the board and the arrow,
 * so that what one level left in them does not carry into the next.
 */
#include "play/LevelStatics.h"

#include "board/BubbleBoard.h"
#include "board/IGameplayController.h"
#include "play/ArrowController.h"
#include "play/GameplayController.h"

void LevelStatics::Reset() {
    IGameplayController::scaleRate = 1.0f;
    IGameplayController::LeftWall = -2.15f;
    IGameplayController::RightWall = 2.2f;
    IGameplayController::TopWall = 3.0f;
    IGameplayController::BotWall = 0.0f;
    // The limits start level with the walls, 0 below and 3 above.
    IGameplayController::BotLimit = 0.0f;
    IGameplayController::TopLimit = 3.0f;
    IGameplayController::DROP_DELAY_TIME = 0.0f;
    IGameplayController::WAIT_TO_KILL = false;
    BubbleBoard::needUpdateMoving = false;
    ArrowController::punchPosition = {};
    ArrowController::anglee = 0;
    GameplayController::NewUnlockedLevel = -1;
    GameplayController::needUpdateMoveSquirrelIcon = false;
}
