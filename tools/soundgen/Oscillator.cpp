/*
 * Produces one waveform sample per call from a phase kept in cycles, 0 up to 1, and softens the
 * jumps of saw and square to curb aliasing.
 */
#include "Oscillator.h"

#include <cmath>

namespace soundgen {
namespace {
constexpr double kTwoPi = 6.283185307179586;

// Correction around a jump at t = 0: it climbs to 1 just before the wrap and restarts from -1 just
// after, so the saw meets 0 from both sides.
double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double x) { return x - std::floor(x); }
}  // namespace

Oscillator::Oscillator(Wave wave, double phase) : wave_(wave), phase_(Wrap(phase)) {}

float Oscillator::Next(double freq, double rate, double phaseMod) {
    const double dt = std::fabs(freq) / rate;
    const double p = Wrap(phase_ + phaseMod);
    double out = 0.0;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(kTwoPi * p);
            break;
        case Wave::Saw:
            out = 2.0 * p - 1.0 - Blep(p, dt);
            break;
        case Wave::Square:
            out = (p < 0.5 ? 1.0 : -1.0) + Blep(p, dt) - Blep(Wrap(p + 0.5), dt);
            break;
        case Wave::Triangle:
            // Its harmonics fall fast enough that the plain shape does not alias audibly.
            out = 1.0 - 4.0 * std::fabs(Wrap(p + 0.25) - 0.5);
            break;
    }
    // The stored phase leaves out phaseMod, so modulation does not shift the base pitch.
    phase_ = Wrap(phase_ + dt);
    return static_cast<float>(out);
}

}  // namespace soundgen
