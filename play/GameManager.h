#pragma once
#include <array>

#include "engine/Component.h"

// The numbers of the level in play: score, high score, lantern fill rates,
// forced colours, kids to rescue and rescued, star targets.
class GameManager : public engine::Component {
public:
    static inline GameManager* currentInstance = nullptr;

    int CurrentScore = 0;
    int CurrentHighScore = 0;
    int ComboCount = 0;
    int CurrentResource = 0;
    int RequiredResource = 1;
    // Lantern fill per burst: red, blue, green, yellow.
    float bombFill = 0;
    float horzFill = 0;
    float snakeFill = 0;
    float fireFill = 0;
    int forcedFirstBubble = -1;
    int forcedSecondBubble = -1;
    int targetKid = 0;
    int result = 0;
    bool isCompleted = false;
    std::array<int, 3> StarTargets{};

    GameManager() { currentInstance = this; }
    void Awake() override { currentInstance = this; }
    void OnDestroy() override {
        if (currentInstance == this) currentInstance = nullptr;
    }
};
