#pragma once
#include "engine/Component.h"

// Stretches its object across a screen wider (or narrower) than the
// 480 x 800 the scenes are laid out for.
class MultiResolution : public engine::Component {
public:
    static constexpr float BASE_WIDTH = 480;
    static constexpr float BASE_HEIGHT = 800;

    void Start() override;
};
