/*
 * Counts, once a frame, the kid bubbles hidden above the visible play area and shows the number on
 * a badge. LateUpdate finds the height where the HUD bar begins and KidsAbove counts against it;
 * text and badge are written only when they change.
 */
#include "play/KidsAboveIndicator.h"

#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleCatalogue.h"
#include "board/IBubbleBoard.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "play/GameplayController.h"

int KidsAboveIndicator::KidsAbove(float top) const {
    IBubbleBoard* board = controller ? controller->GetBoard() : nullptr;
    const std::vector<Bubble*>* bubbles = board ? board->GetBubbleList() : nullptr;
    if (!bubbles) return 0;
    int n = 0;
    for (const Bubble* b : *bubbles)
        if (b && b->subID == BubbleCatalogue::SUBTYPE_KID && !b->markedToKill && b->gameObject().activeInHierarchy() &&
            b->transform().position().y > top)
            ++n;
    return n;
}

void KidsAboveIndicator::LateUpdate() {
    if (!badge) return;
    const engine::Camera* cam = engine::Camera::main();
    // Only in play: during the intro the camera is still on its way down.
    const bool playing = controller && controller->gameStarted && !controller->gameEnded;
    int n = 0;
    // Lower edge of the HUD bar in world y: camera at 0, half height 4 and cover 1 give 3, so a
    // kid at 3.2 counts and one at exactly 3 does not.
    if (cam && playing) n = KidsAbove(cam->transform().position().y + cam->orthographicSize - hudCover);
    if (n > 0 && count) {
        std::string shown = "\u25B2 " + std::to_string(n);
        if (count->text != shown) count->text = std::move(shown);
    }
    if (badge->activeSelf() != (n > 0)) badge->SetActive(n > 0);
}
