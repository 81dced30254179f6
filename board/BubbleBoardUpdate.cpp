// The board's frame update, its outcome test and the scroll that keeps the
// lowest row within reach of the launcher.
#include <cmath>

#include "board/BoardInvariants.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/IGameplayController.h"
#include "board/MapData.h"
#include "engine/World.h"

namespace {
// Settling time after a high power has been shown, before the board goes back.
constexpr float kMoveBackPause = 0.3f;
// The lowest row comes to rest this many row pitches above the bottom limit.
constexpr int kRowsAboveBottom = 2;
}  // namespace

void BubbleBoard::Update() {
    IGameplayController* gc = _gameplayController;
    if (!gc || !gc->gameStarted || gc->gameEnded) return;

    if (needUpdateBoard) {
        // Cleared before the work, so a request raised while the list is processed is kept for the
        // next frame.
        needUpdateBoard = false;
        UpdateProcessList();
        BoardInvariants::AfterResolution(*this);
        UpdateWinLose();
    }
    if (needUpdateMoving) {
        // Showing a power takes three passes through here: out by distance, back by -distance,
        // then once more with distance 0, which settles the board on its lowest row.
        if (needMovingBack) {
            isMovingBack = true;
            StartRoutine(UpdateMoving(-distance));
        } else {
            UpdateBoardedBubbles();
            StartRoutine(UpdateMoving(distance));
            gc->needUpdateArrowPosition = true;
        }
        needMovingBack = false;
        needUpdateMoving = false;
    }
    if (!gc->_flyingBubbles.empty()) UpdateFlyingBubble();
}

void BubbleBoard::UpdateWinLose() {
    IGameplayController* gc = _gameplayController;
    if (!gc) return;
    // Victory is tested first, so saving the last kid with the last bubble counts as a win.
    if (gc->RescuedKids() == gc->TargetKids()) gc->AnnounceVictory();
    else if (!gc->HasAnyChance()) gc->AnnounceDefeated();
}

engine::Routine BubbleBoard::UpdateMoving(float d) {
    isMoving = true;
    engine::Transform& t = *tmpTransform;
    const auto boardY = [&t] { return t.position().y; };
    const auto finish = [this] {
        UpdateBoardedBubbles();
        isMoving = false;
        if (_gameplayController) _gameplayController->isShooting = false;
    };

    // The settling pass. With mapSizeY 20 and lowestBubbleY 5 the test measures 16 row pitches; if
    // they fill the span between the limits, the board rests 17 pitches above the bottom limit,
    // otherwise at the top limit.
    if (d == 0.0f) {
        const float rowH = Bubble::BUBBLE_RADIUS + reduceY;
        const int mapSizeY = mapData ? mapData->mapSizeY : 0;
        const float top = IGameplayController::TopLimit, bot = IGameplayController::BotLimit;
        const float dest = rowH * static_cast<float>(mapSizeY - lowestBubbleY + 1) >= top - bot
                               ? rowH * static_cast<float>(mapSizeY - lowestBubbleY + kRowsAboveBottom) + bot
                               : top;
        const float range = boardY() - dest;
        // Already in place, so no slide is needed, but both flags must still drop or the launcher
        // would stay marked as shooting.
        if (range == 0.0f) {
            isMoving = false;
            if (_gameplayController) _gameplayController->isShooting = false;
            co_return;
        }
        // Bursts and falls play out before the board moves.
        const float w = needDelay ? movingDelay + drop_time : 0.0f;
        movingDelay = w;
        co_await engine::WaitForSeconds{w};
        drop_time = 0.0f;
        movingDelay = 0.0f;
        co_await SlideTo(t, dest, range);
        finish();
        co_return;
    }

    const float dest = boardY() - d;
    if (!isMovingBack) {
        // The controller holds its burst list until the power is in view.
        IGameplayController::WAIT_TO_KILL = true;
        co_await engine::WaitForSeconds{0.0f};
    } else {
        // Slide time is steps times frame time: a distance of 2 at speed 0.1 is 20 steps, about
        // 0.33 s at 60 frames per second, plus the 0.3 s pause.
        IGameplayController::DROP_DELAY_TIME +=
            std::fabs(d) / movingspeed * world().time().deltaTime + kMoveBackPause;
        co_await engine::WaitForSeconds{movingDelay + kMoveBackPause};
    }
    co_await SlideTo(t, dest, d);
    if (!isMovingBack) IGameplayController::WAIT_TO_KILL = false;
    // Must be read before isMovingBack is cleared below. An outward pass asks for the way back; a
    // return pass leaves this false, and with distance zeroed the next pass settles the board.
    needMovingBack = !isMovingBack;
    if (isMovingBack) {
        distance = 0.0f;
        movingDelay = 0.0f;
    }
    needUpdateMoving = true;
    isMovingBack = false;
    finish();
}

engine::Routine BubbleBoard::SlideTo(engine::Transform& t, float dest, float range) {
    // The speed is a step per frame and must be above zero for the loop to end. A range of 0.25 at
    // speed 0.1 takes two steps, then the last 0.05 is snapped so the board lands exactly on dest.
    while (std::fabs(range) > movingspeed) {
        t.Translate({0.0f, range > 0.0f ? -movingspeed : movingspeed, 0.0f});
        range = t.position().y - dest;
        co_await engine::NextFrame{};
    }
    const engine::Vector3 p = t.position();
    t.setPosition({p.x, dest, p.z});
}
