/*
 * Turns the camera's half width into static walls and bubble sizes, which a later
 * LevelStatics::Reset overwrites.
 */
#include "board/LevelGeometry.h"

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/IGameplayController.h"
#include "engine/Camera.h"

void LevelGeometry::FitToCamera(const engine::Camera& camera) {
    const float a = camera.halfExtents().x;
    IGameplayController::LeftWall = WALL_INSET - a;
    IGameplayController::RightWall = a - WALL_INSET;
    // With a = 3 and twelve columns: pitch 0.5, scale 0.833, hit distance 0.36.
    Bubble::BUBBLE_RADIUS = 2.0f * a / static_cast<float>(BubbleBoard::kColumns);
    Bubble::BUBBLE_SCALE = Bubble::BUBBLE_RADIUS / BUBBLE_ART_WIDTH;
    Bubble::BUBBLE_COLLIDE_RADIUS = Bubble::BUBBLE_RADIUS - COLLIDE_MARGIN;
}
