/*
 * Adds a room to a Sound: samples pass through a pre-delay, then per side through eight parallel
 * combs and four allpasses in series, and the two sides are mixed according to width. Apply grows
 * the sound and calls AddTo, which builds a fresh Reverb and runs Process once per frame, so no
 * echo state carries over between calls.
 */
#include "Reverb.h"

#include <algorithm>
#include <cmath>

#include "Sound.h"

namespace soundgen {
namespace {
constexpr std::array<std::size_t, 8> kCombs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kPasses{556, 441, 341, 225};
// Right side lengths are offset so the two sides decorrelate into width.
constexpr std::size_t kSpread = 23;
constexpr float kInputGain = 0.015f;
}  // namespace

// Feedback maps room 0..1 onto 0.70..0.98, staying under 1 so the combs die away; room 0.6 gives
// 0.868. Width 1 makes wet2 zero and keeps the sides apart, while width 0 makes both weights equal
// and the tail mono.
Reverb::Reverb(const ReverbSettings& s)
    : preDelay_(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(s.preDelay * kRate))), 0.f),
      feedback_(static_cast<float>(std::clamp(s.room, 0.0, 1.0) * 0.28 + 0.7)),
      damp_(static_cast<float>(std::clamp(s.damp, 0.0, 1.0) * 0.4)),
      wet1_(static_cast<float>(s.wet * (s.width * 0.5 + 0.5))),
      wet2_(static_cast<float>(s.wet * (1.0 - s.width) * 0.5)) {
    for (std::size_t i = 0; i < 8; ++i) {
        combs_[i].buffer.assign(kCombs[i], 0.f);
        combs_[i + 8].buffer.assign(kCombs[i] + kSpread, 0.f);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        passes_[i].buffer.assign(kPasses[i], 0.f);
        passes_[i + 4].buffer.assign(kPasses[i] + kSpread, 0.f);
    }
}

// The lowpassed store, not the raw output, is fed back, so highs fade faster than lows on each
// trip round the buffer.
float Reverb::Run(Comb& comb, float in, float feedback, float damp) {
    const float out = comb.buffer[comb.index];
    comb.store = out * (1.f - damp) + comb.store * damp;
    comb.buffer[comb.index] = in + comb.store * feedback;
    if (++comb.index == comb.buffer.size()) comb.index = 0;
    return out;
}

float Reverb::Run(Allpass& pass, float in) {
    const float held = pass.buffer[pass.index];
    pass.buffer[pass.index] = in + held * 0.5f;
    if (++pass.index == pass.buffer.size()) pass.index = 0;
    return held - in;
}

void Reverb::Process(float inL, float inR, float& outL, float& outR) {
    // Reading the slot before overwriting it makes the delay exactly the buffer's length.
    const float in = preDelay_[preIndex_];
    preDelay_[preIndex_] = (inL + inR) * kInputGain;
    if (++preIndex_ == preDelay_.size()) preIndex_ = 0;
    float l = 0.f;
    float r = 0.f;
    for (std::size_t i = 0; i < 8; ++i) {
        l += Run(combs_[i], in, feedback_, damp_);
        r += Run(combs_[i + 8], in, feedback_, damp_);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        l = Run(passes_[i], l);
        r = Run(passes_[i + 4], r);
    }
    outL = l * wet1_ + r * wet2_;
    outR = r * wet1_ + l * wet2_;
}

void Reverb::AddTo(const Sound& source, Sound& target, const ReverbSettings& settings) {
    Reverb room(settings);
    const auto& in = source.Data();
    auto& out = target.Data();
    const std::size_t frames = std::min(source.Frames(), target.Frames());
    const bool stereoIn = source.Channels() == 2;
    const bool stereoOut = target.Channels() == 2;
    for (std::size_t i = 0; i < frames; ++i) {
        const float inL = stereoIn ? in[2 * i] : in[i];
        const float inR = stereoIn ? in[2 * i + 1] : in[i];
        float l = 0.f;
        float r = 0.f;
        room.Process(inL, inR, l, r);
        if (stereoOut) {
            out[2 * i] += l;
            out[2 * i + 1] += r;
        } else {
            out[i] += 0.5f * (l + r);
        }
    }
}

void Reverb::Apply(Sound& sound, const ReverbSettings& settings, double tail) {
    // Resizing comes before the copy because AddTo stops at the shorter Sound; a copy of the old
    // length would leave the tail unwritten. A negative tail counts as 0.
    sound.Resize(sound.Frames() + static_cast<std::size_t>(std::lround(std::max(tail, 0.0) * kRate)));
    const Sound dry = sound;
    AddTo(dry, sound, settings);
}

}  // namespace soundgen
