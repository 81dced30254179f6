#pragma once
#include "engine/Component.h"

// Stretches a backdrop or frame drawn for the 480 x 800 reference screen to
// the real screen, and sets the play area's side walls from the camera.
// Works once, when its object is created.
class GameplayScaler : public engine::CopyableComponent<GameplayScaler> {
public:
    enum ScalePolicy { WIDTH_ONLY = 0, HEIGHT_ONLY = 1, BOTH_SIDE = 2 };

    static constexpr float BASE_WIDTH = 480;
    static constexpr float BASE_HEIGHT = 800;

    explicit GameplayScaler(ScalePolicy policy = WIDTH_ONLY) : scalePolicy(policy) {}

    ScalePolicy scalePolicy;
    float baseRatio = 0;
    float percentScale = 0;

    void Awake() override { setScale(); }
    void setScale();
};
