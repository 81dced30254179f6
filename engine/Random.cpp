/*
 * Produces a repeatable stream of random numbers from one shared state. Seed() stretches a 64-bit
 * seed into four state words with SplitMix, Next() scrambles those words and returns 64 bits, and
 * the integer and float draws are shaped from Next(). Because they share one stream, adding or
 * removing a draw changes what later draws get from the same seed.
 */
#include "engine/Random.h"

#include <algorithm>

namespace engine {
namespace {
struct State {
    std::uint64_t seed = 0x5eed;
    std::uint64_t s[4]{};
};
State& S() {
    static State st = [] {
        State x;
        return x;
    }();
    return st;
}
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
bool& Seeded() {
    static bool seeded = false;
    return seeded;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    State& st = S();
    st.seed = seed;
    std::uint64_t x = seed;
    for (auto& w : st.s) w = SplitMix(x);
    Seeded() = true;
}

std::uint64_t Random::CurrentSeed() { return S().seed; }

std::uint64_t Random::Next() {
    // A first draw without Seed() uses the default seed; the zeroed words would otherwise yield
    // zero forever.
    if (!Seeded()) Seed(S().seed);
    auto& s = S().s;
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int low, int high) {
    if (high <= low) return low;
    // Widened before subtracting, because high - low can overflow int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    // Rejection keeps the draw uniform for spans that do not divide 2^64.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    // For span 10 the limit is UINT64_MAX - 5, a multiple of 10, so each remainder is equally
    // likely.
    do r = Next();
    while (r >= limit);
    return static_cast<int>(low + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float low, float high) {
    // Rounding can carry a draw of exactly 1 a hair past high.
    return std::clamp(low + (high - low) * Value(), std::min(low, high), std::max(low, high));
}

}  // namespace engine
