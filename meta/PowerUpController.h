#pragma once
#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

class GameplayController;

// A small power-up panel: a meter (`progress`, 0..20) that, from 10, opens
// a choice of powers for the loaded bubble (a bomb, a wild bubble) and, from
// 20, also the long aiming guide and more turns. Nothing in the game fills
// the meter yet, so no scene carries the panel; it is kept ready for a mode
// that earns power.
class PowerUpController : public engine::Component {
public:
    static constexpr float kFull = 20;
    static constexpr float kHalf = 10;

    engine::Image* PowerFiller = nullptr;  // the meter, filled progress / 20
    engine::Button* PowerButton = nullptr;
    engine::GameObject* PowerUpSelectPanel = nullptr;
    engine::Button* BtnBomb = nullptr;
    engine::Button* BtnWild = nullptr;
    engine::Button* BtnUpgradeArrow = nullptr;
    engine::Button* BtnMoreTurn = nullptr;
    GameplayController* gameplayController = nullptr;  // GameplayController::Instance when unset

    float progress = 0;
    bool gameplayStatePaused = false;

    // Once a frame from whoever drives the meter.
    void UpdateF();
    void UpdatePower();
    // Phase -1 shuts every button, 0 the first two powers, 1 all four.
    void ActivePowerButton(int phase);
    void ShowPowerPanel();
    void HidePowerPanel();
    // 0 a bomb bubble, 1 a wild bubble, 2 the long guide, 3 more turns.
    void ChoosePower(int power);

private:
    GameplayController* Controller() const;
    bool LevelEnded() const;
};
