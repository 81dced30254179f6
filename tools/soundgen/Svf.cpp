/*
 * Filters one sample at a time, deriving the low, band and high outputs from the same two state
 * values. Set changes only the coefficients and keeps the state, so the cutoff can move mid-sound,
 * but it must be called before the first Process.
 */
#include "Svf.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Svf::Svf(FilterMode mode) : mode_(mode) {}

void Svf::Set(double cutoff, double q, double rate) {
    // The tangent below runs off to infinity at half the rate, so the cutoff stops at 0.45 of it:
    // 19845 Hz at 44100.
    const double fc = std::clamp(cutoff, 10.0, rate * 0.45);
    const double g = std::tan(3.141592653589793 * fc / rate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float Svf::Process(float in) {
    const double v3 = in - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
        case FilterMode::Low:
            return static_cast<float>(v2);
        case FilterMode::Band:
            // Scaled by k so the peak gain is 1 whatever the Q.
            return static_cast<float>(k_ * v1);
        case FilterMode::High:
            break;
    }
    return static_cast<float>(in - k_ * v1 - v2);
}

}  // namespace soundgen
