/*
 * Ages a text each frame, lifting it from its starting height on an eased curve and fading it
 * late, until its object is destroyed.
 */
#include "play/FloatingLabel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"

void FloatingLabel::Start() {
    text_ = GetComponent<engine::Text>();
    if (text_) alpha_ = text_->color.a;
    startY_ = transform().localPosition().y;
}

void FloatingLabel::Update() {
    elapsed_ += world().time().deltaTime;
    if (elapsed_ >= life) {
        world().Destroy(&gameObject());
        return;
    }
    // Halfway through, u = 0.5 eases to 0.75, so 34.5 of 46 units are covered.
    const float u = elapsed_ / life;
    // Quick at first, settling as it goes.
    const float eased = 1 - (1 - u) * (1 - u);
    engine::Vector3 p = transform().localPosition();
    p.y = startY_ + rise * eased;
    transform().setLocalPosition(p);
    if (text_ && elapsed_ > fadeAfter)
        text_->color.a = alpha_ * std::max(0.0f, 1 - (elapsed_ - fadeAfter) / std::max(life - fadeAfter, 0.01f));
}
