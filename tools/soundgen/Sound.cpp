/*
 * Places mono parts and whole sounds on a shared timeline of interleaved floats, with times in
 * seconds rounded to the nearest frame. Adding and mixing grow the buffer as needed, while the
 * level, fade, trim and filter steps rework it in place. Normalising and tail trimming both
 * measure the current peak first, so they depend on what was mixed before them. Trimming makes an
 * earlier frame the last one, so a fade has to come after it to end on zero.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>

#include "Svf.h"

namespace soundgen {
namespace {
constexpr double kPi = 3.141592653589793;
}

Sound::Sound(int channels, double seconds)
    : channels_(channels == 2 ? 2 : 1),
      data_(static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * kRate)) * static_cast<std::size_t>(channels_),
            0.f) {}

void Sound::Resize(std::size_t frames) { data_.resize(frames * static_cast<std::size_t>(channels_), 0.f); }

void Sound::Add(const std::vector<float>& part, double at, float gain, float pan) {
    const auto start = static_cast<std::size_t>(std::lround(std::max(at, 0.0) * kRate));
    // Grows before writing; a part that ends earlier leaves the length alone. Growing may move the
    // buffer, so references into Data() do not survive it.
    if (start + part.size() > Frames()) Resize(start + part.size());
    if (channels_ == 1) {
        for (std::size_t i = 0; i < part.size(); ++i) data_[start + i] += gain * part[i];
        return;
    }
    // Maps pan -1..1 to an angle of 0..90 degrees. In the centre both sides get about 0.707, and
    // the squares of the two gains always add up to 1.
    const double angle = (std::clamp(static_cast<double>(pan), -1.0, 1.0) + 1.0) * kPi * 0.25;
    const auto left = static_cast<float>(gain * std::cos(angle));
    const auto right = static_cast<float>(gain * std::sin(angle));
    for (std::size_t i = 0; i < part.size(); ++i) {
        data_[2 * (start + i)] += left * part[i];
        data_[2 * (start + i) + 1] += right * part[i];
    }
}

void Sound::Mix(const Sound& other, double at, float gain) {
    const auto start = static_cast<std::size_t>(std::lround(std::max(at, 0.0) * kRate));
    if (start + other.Frames() > Frames()) Resize(start + other.Frames());
    const std::size_t offset = start * static_cast<std::size_t>(channels_);
    if (other.channels_ == channels_) {
        for (std::size_t i = 0; i < other.data_.size(); ++i) data_[offset + i] += gain * other.data_[i];
        return;
    }
    // With differing channel counts, mono goes to both sides at full gain and stereo is averaged
    // down to mono.
    for (std::size_t f = 0; f < other.Frames(); ++f) {
        for (int c = 0; c < channels_; ++c) {
            const float s = other.channels_ == 1 ? other.data_[f]
                                                 : 0.5f * (other.data_[2 * f] + other.data_[2 * f + 1]);
            data_[offset + f * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] += gain * s;
        }
    }
}

void Sound::Scale(float gain) {
    for (float& s : data_) s *= gain;
}

float Sound::Peak() const {
    float peak = 0.f;
    for (float s : data_) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Sound::Normalise(double peakDb) {
    const float peak = Peak();
    // Silence has no level to raise, and dividing by its peak would fill the buffer with invalid
    // numbers.
    if (peak <= 0.f) return;
    Scale(static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak));
}

void Sound::Fade(double inSeconds, double outSeconds) {
    const std::size_t frames = Frames();
    const auto ramp = [&](double seconds) {
        // Each ramp gets at most half the frames, so the two never overlap: a 1 s fade on 100
        // frames becomes 50.
        return std::min(frames / 2, static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * kRate)));
    };
    const std::size_t in = ramp(inSeconds);
    const std::size_t out = ramp(outSeconds);
    const auto shape = [](std::size_t i, std::size_t n) {
        return static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(n)));
    };
    for (std::size_t i = 0; i < in; ++i)
        for (int c = 0; c < channels_; ++c) data_[i * channels_ + c] *= shape(i, in);
    // The last frame lands exactly on zero.
    for (std::size_t i = 0; i < out; ++i)
        for (int c = 0; c < channels_; ++c) data_[(frames - 1 - i) * channels_ + c] *= shape(i, out);
}

void Sound::TrimTail(double thresholdDb) {
    // The limit is relative to the peak: -60 dB keeps everything up to the last frame above a
    // thousandth of it. A silent sound shrinks to one frame and an empty one stays empty.
    const float limit = Peak() * static_cast<float>(std::pow(10.0, thresholdDb / 20.0));
    std::size_t last = 0;
    for (std::size_t i = 0; i < data_.size(); ++i)
        if (std::fabs(data_[i]) > limit) last = i / static_cast<std::size_t>(channels_);
    Resize(std::min(Frames(), last + 1));
}

void Sound::HighPass(double cutoff) {
    for (int c = 0; c < channels_; ++c) {
        // The filter remembers past samples, so each channel needs a fresh one.
        Svf filter(FilterMode::High);
        filter.Set(cutoff, 0.707, kRate);
        for (std::size_t i = 0; i < Frames(); ++i) {
            float& s = data_[i * channels_ + c];
            s = filter.Process(s);
        }
    }
}

}  // namespace soundgen
