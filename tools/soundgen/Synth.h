#pragma once
#include <cstdint>
#include <vector>

#include "Envelope.h"
#include "Oscillator.h"
#include "Svf.h"

// The building blocks every cue and instrument is made of. Each renders a
// mono part that starts at time 0; cues place parts in a Sound.
namespace soundgen {

double Midi(double note);

// One oscillator voice: optional pitch glide, vibrato, phase-modulation
// (FM) from a sine modulator, a detuned twin for width and a lowpass whose
// cutoff glides from `cutoff` toward `cutoffEnd`.
struct Tone {
    Wave wave = Wave::Sine;
    double seconds = 0.3;
    double freq = 440.0;
    double freqEnd = 0.0;  // 0 keeps the pitch steady
    double sweep = 0.0;    // seconds to reach freqEnd; 0 means the whole tone
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    double fmRatio = 0.0;  // 0 means no modulator
    double fmIndex = 0.0;
    double fmIndexEnd = 0.0;
    double fmDecay = 0.1;  // seconds for the index to fall most of the way
    double detuneCents = 0.0;
    double cutoff = 0.0;  // 0 means no filter
    double cutoffEnd = 0.0;
    double cutoffDecay = 0.2;
    double q = 0.707;
    Envelope env = Envelope::Perc(0.003, 0.3);
    float gain = 1.f;
};
std::vector<float> Render(const Tone& tone);

// White noise through a state-variable filter whose cutoff glides
// exponentially from `cutoff` to `cutoffEnd` over the burst.
struct Noise {
    double seconds = 0.3;
    FilterMode mode = FilterMode::Band;
    double cutoff = 2000.0;
    double cutoffEnd = 0.0;  // 0 keeps the cutoff steady
    double q = 1.0;
    Envelope env = Envelope::Perc(0.002, 0.2);
    float gain = 1.f;
    std::uint64_t seed = 1;
};
std::vector<float> Render(const Noise& noise);

// Inharmonic sine partials, each with its own -60 dB decay time: metal,
// glass and ice.
struct Partial {
    double ratio;
    float amp;
    double decay;
};
std::vector<float> Partials(double freq, const std::vector<Partial>& partials, double seconds, double attack = 0.001);

// Tiny random bell pings spread over `seconds`, for sparkle and glitter.
std::vector<float> Sparkle(double seconds, int count, double lowHz, double highHz, std::uint64_t seed);

// Random clicks through a bandpass, thinning out under `env`: fire crackle,
// firework embers, cracking ice.
std::vector<float> Crackle(double seconds, double perSecond, double cutoff, const Envelope& env, std::uint64_t seed);

}  // namespace soundgen
