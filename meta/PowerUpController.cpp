/*
 * Turns the meter into button states and runs the choice of a power. UpdateF keeps the fill and
 * the buttons in step while play runs; ShowPowerPanel pauses the game, ChoosePower hands the pick
 * to the GameplayController and takes its cost, and HidePowerPanel restores the pause and
 * refreshes the buttons.
 */
#include "meta/PowerUpController.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "play/GameplayController.h"

GameplayController* PowerUpController::Controller() const {
    return gameplayController ? gameplayController : GameplayController::Instance;
}

bool PowerUpController::LevelEnded() const {
    // With no controller to ask, the level counts as ended, so the buttons stay shut.
    const GameplayController* gc = Controller();
    return !gc || gc->gameEnded;
}

void PowerUpController::UpdateF() {
    if (LevelEnded()) {
        ActivePowerButton(-1);
        return;
    }
    if (!Controller()->gamePaused && progress < kFull) UpdatePower();
}

void PowerUpController::UpdatePower() {
    if (LevelEnded()) {
        ActivePowerButton(-1);
        return;
    }
    if (Controller()->gamePaused) return;
    if (PowerFiller) PowerFiller->setFillAmount(progress / kFull);
    if (progress >= kFull) {
        progress = kFull;
        ActivePowerButton(1);
    } else if (progress >= kHalf) {
        ActivePowerButton(0);
    } else {
        ActivePowerButton(-1);
    }
}

void PowerUpController::ActivePowerButton(int phase) {
    for (engine::Button* b : {PowerButton, BtnBomb, BtnWild})
        if (b) b->interactable = phase >= 0;
    for (engine::Button* b : {BtnUpgradeArrow, BtnMoreTurn})
        if (b) b->interactable = phase >= 1;
}

void PowerUpController::ShowPowerPanel() {
    if (PowerUpSelectPanel) PowerUpSelectPanel->SetActive(true);
    if (PowerButton) PowerButton->interactable = false;
    if (GameplayController* gc = Controller()) {
        // Kept for HidePowerPanel, so a game that was paused before the panel opened stays paused
        // after it.
        gameplayStatePaused = gc->gamePaused;
        gc->gamePaused = true;
    }
}

void PowerUpController::HidePowerPanel() {
    if (PowerUpSelectPanel) PowerUpSelectPanel->SetActive(false);
    if (GameplayController* gc = Controller()) gc->gamePaused = gameplayStatePaused;
    UpdatePower();
}

void PowerUpController::ChoosePower(int power) {
    if (GameplayController* gc = Controller()) gc->PowerUp(power);
    // The cost comes off before HidePowerPanel, whose UpdatePower reads the new meter: in running
    // play a bomb at 20 leaves 10 and phase 0.
    if (power == 2 || power == 3) progress = 0;
    else if (power == 0 || power == 1) progress -= kHalf;
    HidePowerPanel();
}
