/*
 * Renders a voice as mono samples by mixing a sawtooth with seeded noise, sending the mix through
 * three band filters in parallel, then through one low-pass and the envelope. The oscillator,
 * noise source and filters are stepped once per sample in the loop, so samples must be computed in
 * order from the first.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>

#include "Oscillator.h"
#include "Rng.h"
#include "Sound.h"
#include "Svf.h"

namespace soundgen {

std::vector<float> Render(const VoiceLine& voice) {
    const auto n = static_cast<std::size_t>(std::lround(std::max(voice.seconds, 0.0) * kRate));
    std::vector<float> out(n, 0.f);
    Oscillator source(Wave::Saw);
    Rng rng(voice.seed);
    Svf f1(FilterMode::Band);
    Svf f2(FilterMode::Band);
    Svf f3(FilterMode::Band);
    Svf soften(FilterMode::Low);
    soften.Set(4200, 0.707, kRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double b = voice.blend ? std::clamp(voice.blend(t), 0.0, 1.0) : 0.0;
        const double s = voice.formantScale;
        // Retuning every 32 samples includes sample 0, so the filters are set before first use.
        // Halfway from kA to kI at scale 1, f1 gets 850 + 0.5 * (330 - 850) = 590 Hz.
        if (i % 32 == 0) {
            f1.Set(s * (voice.from.f1 + b * (voice.to.f1 - voice.from.f1)), 5.0, kRate);
            f2.Set(s * (voice.from.f2 + b * (voice.to.f2 - voice.from.f2)), 7.0, kRate);
            f3.Set(s * (voice.from.f3 + b * (voice.to.f3 - voice.from.f3)), 8.0, kRate);
        }
        const double pitch = voice.pitch ? voice.pitch(t) : 220.0;
        const float excite = static_cast<float>((1.0 - voice.breath) * source.Next(pitch, kRate) +
                                                voice.breath * rng.Bipolar());
        const float shaped = 1.0f * f1.Process(excite) + 0.6f * f2.Process(excite) + 0.25f * f3.Process(excite);
        out[i] = voice.env.At(t) * soften.Process(shaped);
    }
    return out;
}

}  // namespace soundgen
