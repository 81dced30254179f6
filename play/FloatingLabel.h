#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}  // namespace engine

// A text that pops in, drifts up and fades, then goes: the points over a
// burst or a drop. Counted in scaled time, so it waits while the game is
// paused.
class FloatingLabel : public engine::CopyableComponent<FloatingLabel> {
public:
    float life = 1.1f;     // seconds on screen
    float rise = 46.0f;    // canvas units it drifts up over its life
    float fadeAfter = 0.6f;

    void Start() override;
    void Update() override;
    // How far into its life it is, 0..1.
    float progress() const { return life > 0 ? elapsed_ / life : 1; }

private:
    engine::Text* text_ = nullptr;
    float elapsed_ = 0;
    float startY_ = 0;
    float alpha_ = 1;
};
