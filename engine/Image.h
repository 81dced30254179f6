#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

// A UI picture inside its RectTransform's rectangle, shown in part by its
// fill (star bar, lantern levels). fillOrigin is where the fill starts:
// Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left.
class Image : public CopyableComponent<Image> {
public:
    std::string sprite;  // asset name; empty draws a plain rectangle of color
    Color color = Color::White();
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1; anything that is not a number counts as empty.
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace engine
