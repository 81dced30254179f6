#pragma once
#include <cmath>
#include <cstdint>

// The bot's own random numbers (SplitMix64), apart from the game's stream:
// drawing them changes nothing the game draws, so a run replays with `sim`.
class BotRandom {
public:
    explicit BotRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in (0, 1).
    double Unit() { return (static_cast<double>(Next() >> 11) + 0.5) * 0x1.0p-53; }

    // Normally distributed, mean 0 and standard deviation 1 (Box-Muller).
    double Gaussian() {
        const double u = Unit(), v = Unit();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * 3.14159265358979323846 * v);
    }

private:
    std::uint64_t state_;
};
