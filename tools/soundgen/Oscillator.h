#pragma once

namespace soundgen {

enum class Wave { Sine, Triangle, Saw, Square };

// Phase-accumulating oscillator. Saw and square are band-limited with
// polyBLEP so high sweeps do not alias into whistles.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0);
    // Advances one sample at `freq` Hz; `phaseMod` (in cycles) bends the
    // read position for phase-modulation (FM) voices.
    float Next(double freq, double rate, double phaseMod = 0.0);

private:
    Wave wave_;
    double phase_;
};

}  // namespace soundgen
