#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "Envelope.h"

namespace soundgen {

// Formant centres (Hz) of a vowel for a small, cartoon-sized throat.
struct Vowel {
    double f1;
    double f2;
    double f3;
};

namespace vowels {
inline constexpr Vowel kA{850, 1350, 2900};
inline constexpr Vowel kE{520, 1950, 2800};
inline constexpr Vowel kI{330, 2450, 3200};
inline constexpr Vowel kO{520, 900, 2700};
inline constexpr Vowel kU{360, 800, 2500};
}  // namespace vowels

// A sung or spoken syllable: a bright pulse (plus breath) through three
// formant bandpasses that morph from `from` to `to` as `blend` goes 0..1.
// Used for the characters so they sound alive without any recording.
struct VoiceLine {
    double seconds = 0.5;
    std::function<double(double)> pitch{};  // Hz at time t
    std::function<double(double)> blend{};  // 0 = `from`, 1 = `to`; empty = 0
    Vowel from = vowels::kA;
    Vowel to = vowels::kA;
    Envelope env = Envelope::Adsr(0.02, 0.1, 0.8, 0.1, 0.3);
    double breath = 0.08;  // share of noise in the source
    double formantScale = 1.0;
    std::uint64_t seed = 7;
};
std::vector<float> Render(const VoiceLine& voice);

}  // namespace soundgen
