#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace levelgen {

// SplitMix64. The standard distributions are free to differ between library
// versions, so the generator draws everything from this one: the same seed
// gives the same levels on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    // A stream of its own for one level (and one attempt), so building a
    // range of levels gives the same files as building all of them.
    static Rng ForLevel(std::uint64_t seed, int level, int attempt) {
        Rng mix(seed ^ (0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(level + 1)));
        mix.Next();
        return Rng(mix.Next() ^ (0xD1B54A32D192ED03ull * static_cast<std::uint64_t>(attempt + 1)));
    }

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform integer in [low, high); low when the range is empty.
    int Range(int low, int high) {
        if (high <= low) return low;
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low));
    }

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

    bool Chance(double p) { return Unit() < p; }

    template <class T>
    const T& Pick(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(Range(0, static_cast<int>(v.size())))];
    }

    template <class T>
    void Shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i) {
            const std::size_t j = static_cast<std::size_t>(Range(0, static_cast<int>(i)));
            std::swap(v[i - 1], v[j]);
        }
    }

private:
    std::uint64_t state_;
};

}  // namespace levelgen
