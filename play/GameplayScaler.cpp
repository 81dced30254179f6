#include "play/GameplayScaler.h"

#include "board/IGameplayController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

void GameplayScaler::setScale() {
    const engine::Vector2 screen = world().screenSize();
    if (screen.x <= 0 || screen.y <= 0) return;  // no screen yet: nothing to fit
    // The width the reference layout would have at this screen's height.
    baseRatio = BASE_WIDTH / BASE_HEIGHT * screen.y;
    percentScale = screen.x / baseRatio;

    // Walls a tenth of a unit inside the camera's view; the level start
    // tightens them to 0.05.
    if (const engine::Camera* cam = engine::Camera::main()) {
        const float a = screen.x / screen.y * cam->orthographicSize;
        IGameplayController::LeftWall = 0.1f - a;
        IGameplayController::RightWall = a - 0.1f;
    }

    engine::Vector3 s = transform().localScale();
    switch (scalePolicy) {
        case WIDTH_ONLY:
            s.x *= percentScale;
            break;
        case HEIGHT_ONLY:
            // How much taller than the reference this screen is for its
            // width: 1 on the reference screen, like the width ratio.
            percentScale = screen.y / (screen.x * BASE_HEIGHT / BASE_WIDTH);
            s.y *= percentScale;
            break;
        case BOTH_SIDE:
            IGameplayController::scaleRate = percentScale;
            s.x *= percentScale;
            s.y *= percentScale;
            break;
    }
    transform().setLocalScale(s);
}
