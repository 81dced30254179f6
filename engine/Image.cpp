/*
 * Stores the fill within 0..1, turning NaN into 0.
 */
#include "engine/Image.h"

#include <cmath>

namespace engine {

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.f : math::Clamp01(amount); }

}  // namespace engine
