/*
 * Builds the reusable chimes, hits and air sounds that cues layer together. Each recipe turns a
 * few musical parameters into oscillator, noise or partial settings, renders them and returns a
 * mono buffer starting at time 0. Durations derive from `decay` with a small margin, so the
 * envelope can finish before the buffer ends.
 */
#include "CueParts.h"

#include <algorithm>
#include <cmath>

#include "Sound.h"
#include "Synth.h"

namespace soundgen::parts {
namespace {
// Sums `part` into `out` from `at` seconds on, growing `out` with silence when needed. `at` must
// not be negative, as it becomes an unsigned index.
void MixAt(std::vector<float>& out, const std::vector<float>& part, double at, float gain) {
    const auto start = static_cast<std::size_t>(std::lround(at * kRate));
    if (start + part.size() > out.size()) out.resize(start + part.size(), 0.f);
    for (std::size_t i = 0; i < part.size(); ++i) out[start + i] += gain * part[i];
}
}  // namespace

std::vector<float> Bell(double freq, double decay, double brightness) {
    // Brightness drives both how strong the metallic strike is and how long it lasts: 0.5 gives an
    // index of 1.1 fading over 0.08 s, 1.0 gives 2.2 over 0.1 s.
    std::vector<float> out = Render(Tone{.seconds = decay + 0.01,
                                         .freq = freq,
                                         .fmRatio = 3.5,
                                         .fmIndex = 2.2 * brightness,
                                         .fmIndexEnd = 0.05,
                                         .fmDecay = 0.06 + 0.04 * brightness,
                                         .env = Envelope::Perc(0.0015, decay)});
    MixAt(out, Render(Tone{.seconds = decay * 0.5, .freq = freq * 2.0, .env = Envelope::Perc(0.001, decay * 0.45)}), 0.0,
          0.22f);
    return out;
}

std::vector<float> Glass(double freq, double decay) {
    return Partials(freq,
                    {{1.0, 1.f, decay},
                     {2.32, 0.55f, decay * 0.6},
                     {4.25, 0.35f, decay * 0.35},
                     {6.63, 0.2f, decay * 0.2}},
                    decay + 0.01);
}

std::vector<float> Metal(double freq, double decay) {
    // The ratios are not whole numbers, so the ear hears struck metal and not one clear note.
    // Higher partials are weaker and die sooner: with a decay of 0.12 s the top one lasts only
    // 0.018 s.
    return Partials(freq,
                    {{1.0, 1.f, decay},
                     {1.58, 0.7f, decay * 0.8},
                     {2.33, 0.6f, decay * 0.6},
                     {3.16, 0.45f, decay * 0.5},
                     {4.12, 0.35f, decay * 0.35},
                     {5.4, 0.25f, decay * 0.25},
                     {6.8, 0.15f, decay * 0.15}},
                    decay + 0.01);
}

std::vector<float> Thump(double from, double to, double decay) {
    return Render(Tone{.seconds = decay + 0.01,
                       .freq = from,
                       .freqEnd = to,
                       .sweep = decay * 0.4,
                       .env = Envelope::Perc(0.0015, decay)});
}

std::vector<float> Whoosh(double seconds, double from, double to, double peak, std::uint64_t seed) {
    // Attack and gate both equal `rise`, and the release takes what is left, so the envelope fills
    // `seconds` exactly: 0.5 s with a peak of 0.3 rises for 0.15 s and falls for 0.35 s. The clamp
    // keeps both sides from shrinking to nothing.
    const double rise = std::clamp(peak, 0.05, 0.95) * seconds;
    return Render(Noise{.seconds = seconds,
                        .mode = FilterMode::Band,
                        .cutoff = from,
                        .cutoffEnd = to,
                        .q = 1.6,
                        .env = Envelope::Adsr(rise, 0.02, 1.0, seconds - rise, rise),
                        .seed = seed});
}

// Notes overlap whenever `gap` is shorter than `decay`. The buffer grows note by note, and an
// empty list returns an empty buffer.
std::vector<float> Arpeggio(const std::vector<double>& midis, double gap, double decay, double brightness) {
    std::vector<float> out;
    for (std::size_t i = 0; i < midis.size(); ++i)
        MixAt(out, Bell(Midi(midis[i]), decay, brightness), gap * static_cast<double>(i), 1.f);
    return out;
}

}  // namespace soundgen::parts
