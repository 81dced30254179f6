/*
 * Adds fading repeats in place, running each channel through its own circular delay line so left
 * and right never mix.
 */
#include "Echo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Sound.h"

namespace soundgen {

void Echo::Apply(Sound& sound, double delay, double feedback, double wet, double tail) {
    const std::size_t frames = sound.Frames() + static_cast<std::size_t>(std::lround(std::max(tail, 0.0) * kRate));
    sound.Resize(frames);
    // At least one sample, so the line always has a slot to read.
    const std::size_t length = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(delay * kRate)));
    const int channels = sound.Channels();
    auto& d = sound.Data();
    for (int c = 0; c < channels; ++c) {
        std::vector<float> line(length, 0.f);
        std::size_t index = 0;
        float tone = 0.f;
        for (std::size_t i = 0; i < frames; ++i) {
            float& s = d[i * channels + c];
            const float repeat = line[index];
            // One-pole lowpass in the loop so later repeats soften.
            tone += 0.45f * (repeat - tone);
            // The slot is read before it is overwritten, which makes the delay exactly `length`
            // samples. It stores `s` before the wet signal is added, so `wet` never affects the
            // feedback.
            line[index] = s + tone * static_cast<float>(feedback);
            if (++index == length) index = 0;
            s += static_cast<float>(wet) * repeat;
        }
    }
}

}  // namespace soundgen
