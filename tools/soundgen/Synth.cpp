/*
 * Renders mono parts sample by sample from oscillators or seeded noise, shaped by filters and
 * envelopes. Lengths in seconds become sample counts at kRate, and a negative length gives an
 * empty part. Each call starts its own oscillators, filter and random generator, so no sound state
 * passes from one part to the next. Sparkle builds its pings with the tone renderer, while the
 * other parts run their own loops. In the random parts the order of the draws is part of the
 * sound, so moving one changes the result for the same seed.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"
#include "Sound.h"

namespace soundgen {
namespace {
constexpr double kTwoPi = 6.283185307179586;
// Samples between updates of slowly moving filter settings.
constexpr std::size_t kControlStep = 8;

std::size_t FramesOf(double seconds) { return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * kRate)); }

// Exponential glide from a to b as x runs 0..1 (held at b after).
double Glide(double a, double b, double x) {
    // The ratio below needs two positive ends; otherwise the start value is held.
    if (b <= 0.0 || a <= 0.0) return a;
    // Moves by equal ratios, which the ear hears as even steps: halfway from 200 to 800 Hz is 400,
    // not 500.
    return a * std::pow(b / a, std::clamp(x, 0.0, 1.0));
}
}  // namespace

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880. Fractions of a note work too.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

std::vector<float> Render(const Tone& tone) {
    const std::size_t n = FramesOf(tone.seconds);
    std::vector<float> out(n, 0.f);
    Oscillator carrier(tone.wave);
    Oscillator twin(tone.wave, 0.37);
    Oscillator modulator(Wave::Sine);
    Svf filter(FilterMode::Low);
    const double sweep = tone.sweep > 0.0 ? tone.sweep : tone.seconds;
    // 1200 cents make an octave, so 8 cents give a ratio of about 1.0046.
    const double twinRatio = std::pow(2.0, tone.detuneCents / 1200.0);
    // Keep the audible FM sidebands (about index + 2 of them) under 19 kHz
    // so high chimes do not fold back as off-key whistles.
    double indexStart = tone.fmIndex;
    double indexEnd = tone.fmIndexEnd;
    if (tone.fmRatio > 0.0) {
        const double top = std::max(tone.freq, tone.freqEnd);
        // Works from the higher end of the glide. A 2000 Hz tone with ratio 2 leaves room for an
        // index of 17000 / 4000 - 2 = 2.25; where there is no room at all the index drops to 0.
        const double limit = std::max(0.0, (19000.0 - top) / (tone.fmRatio * top) - 2.0);
        indexStart = std::min(indexStart, limit);
        indexEnd = std::min(indexEnd, limit);
    }
    // Pitch, FM depth, cutoff and level move slowly: they are worked out
    // every few samples and drawn as straight lines in between.
    struct Control {
        double freq;
        double index;
        double cutoff;
        double level;
    };
    // Works out the slow settings at time t. The floors of 1e-4 keep a zero decay time from
    // dividing by zero.
    const auto control = [&](double t) {
        Control c{};
        c.freq = tone.freqEnd > 0.0 ? Glide(tone.freq, tone.freqEnd, t / sweep) : tone.freq;
        if (tone.vibratoHz > 0.0)
            c.freq *= std::pow(2.0, tone.vibratoCents / 1200.0 * std::sin(kTwoPi * tone.vibratoHz * t));
        if (tone.fmRatio > 0.0)
            c.index = indexEnd + (indexStart - indexEnd) * std::exp(-t / std::max(tone.fmDecay, 1e-4));
        c.cutoff = tone.cutoffEnd > 0.0
                       ? tone.cutoffEnd + (tone.cutoff - tone.cutoffEnd) * std::exp(-t / std::max(tone.cutoffDecay, 1e-4))
                       : tone.cutoff;
        c.level = tone.env.At(t);
        return c;
    };
    // The end of each block becomes the start of the next, so the straight lines meet without a
    // step and each point is worked out once.
    Control next = control(0.0);
    if (tone.cutoff > 0.0) filter.Set(next.cutoff, tone.q, kRate);
    for (std::size_t block = 0; block < n; block += kControlStep) {
        const Control now = next;
        next = control(static_cast<double>(block + kControlStep) / kRate);
        // A steady cutoff was set once before the loop. A gliding one moves at block starts only,
        // because working out the coefficients takes a tangent.
        if (tone.cutoff > 0.0 && tone.cutoffEnd > 0.0) filter.Set(now.cutoff, tone.q, kRate);
        const std::size_t stop = std::min(n, block + kControlStep);
        for (std::size_t i = block; i < stop; ++i) {
            const double x = static_cast<double>(i - block) / kControlStep;
            const double f = now.freq + (next.freq - now.freq) * x;
            double pm = 0.0;
            if (tone.fmRatio > 0.0) {
                const double index = now.index + (next.index - now.index) * x;
                // Dividing by two pi turns the index from radians into turns. The carrier and its
                // twin share this one modulator value.
                pm = index / kTwoPi * modulator.Next(f * tone.fmRatio, kRate);
            }
            float s = carrier.Next(f, kRate, pm);
            // Halving the sum keeps the pair within the range of a single oscillator.
            if (tone.detuneCents != 0.0) s = 0.5f * (s + twin.Next(f * twinRatio, kRate, pm));
            // Filtering comes before the envelope, so any ringing of the filter fades out with the
            // tone.
            if (tone.cutoff > 0.0) s = filter.Process(s);
            out[i] = static_cast<float>(tone.gain * (now.level + (next.level - now.level) * x)) * s;
        }
    }
    return out;
}

std::vector<float> Render(const Noise& noise) {
    const std::size_t n = FramesOf(noise.seconds);
    std::vector<float> out(n, 0.f);
    Rng rng(noise.seed);
    Svf filter(noise.mode);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The first sample always sets the filter, even for a steady cutoff; a gliding one is then
        // refreshed every 8 samples.
        if (i == 0 || (noise.cutoffEnd > 0.0 && i % kControlStep == 0))
            filter.Set(noise.cutoffEnd > 0.0 ? Glide(noise.cutoff, noise.cutoffEnd, t / noise.seconds) : noise.cutoff,
                       noise.q, kRate);
        out[i] = noise.gain * noise.env.At(t) * filter.Process(static_cast<float>(rng.Bipolar()));
    }
    return out;
}

std::vector<float> Partials(double freq, const std::vector<Partial>& partials, double seconds, double attack) {
    const std::size_t n = FramesOf(seconds);
    std::vector<float> out(n, 0.f);
    for (const Partial& p : partials) {
        const double f = freq * p.ratio;
        // Partials from 19845 Hz up are left out, since any above half the rate would fold back as
        // wrong pitches. A base of 4000 Hz loses a partial of ratio 5.
        if (f >= kRate * 0.45) continue;
        const Envelope env = Envelope::Perc(attack, p.decay);
        Oscillator osc(Wave::Sine);
        for (std::size_t i = 0; i < n; ++i) out[i] += p.amp * env.At(static_cast<double>(i) / kRate) * osc.Next(f, kRate);
    }
    return out;
}

std::vector<float> Sparkle(double seconds, int count, double lowHz, double highHz, std::uint64_t seed) {
    // The extra 0.3 s is the length of one ping, so the latest one can still ring out.
    std::vector<float> out(FramesOf(seconds + 0.3), 0.f);
    Rng rng(seed);
    for (int k = 0; k < count; ++k) {
        const double at = rng.Range(0.0, seconds);
        Tone ping;
        // Spreads the pings evenly in pitch rather than in Hz, so they do not crowd toward the
        // high end.
        ping.freq = Glide(lowHz, highHz, rng.Uniform());
        ping.seconds = 0.3;
        ping.fmRatio = 2.0;
        ping.fmIndex = 1.5;
        ping.fmDecay = 0.05;
        ping.env = Envelope::Perc(0.001, rng.Range(0.08, 0.25));
        ping.gain = static_cast<float>(rng.Range(0.3, 1.0));
        const std::vector<float> part = Render(ping);
        const std::size_t start = FramesOf(at);
        // The start and the total length are rounded separately and can differ by a sample, hence
        // the second bound.
        for (std::size_t i = 0; i < part.size() && start + i < out.size(); ++i) out[start + i] += part[i];
    }
    return out;
}

std::vector<float> Crackle(double seconds, double perSecond, double cutoff, const Envelope& env, std::uint64_t seed) {
    const std::size_t n = FramesOf(seconds);
    std::vector<float> out(n, 0.f);
    Rng rng(seed);
    Svf filter(FilterMode::Band);
    filter.Set(cutoff, 1.8, kRate);
    // Chance of a new click at each sample: 441 clicks a second give 0.01.
    const double chance = perSecond / kRate;
    float impulse = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Each click is a few samples of noise, not a single spike, so it reads as a snap.
        const double density = env.At(t);
        // Density lowers both the number and the loudness of the clicks: at 0.25 they come a
        // quarter as often and half as loud. A new click replaces what is left of the last one.
        if (rng.Chance(chance * density)) impulse = static_cast<float>(rng.Range(0.4, 1.0) * std::sqrt(density));
        const float s = impulse * static_cast<float>(rng.Bipolar());
        // The burst falls to about a tenth within 10 samples.
        impulse *= 0.8f;
        out[i] = filter.Process(s);
    }
    return out;
}

}  // namespace soundgen
