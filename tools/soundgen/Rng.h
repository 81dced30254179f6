#pragma once
#include <cstdint>

namespace soundgen {

// Our own generator (splitmix64) so every noise burst and every composed
// note comes out the same on any compiler and standard library.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint64_t Next();
    // [0, 1)
    double Uniform();
    // [-1, 1)
    double Bipolar();
    double Range(double low, double high);
    // [0, count); 0 when count <= 0.
    int Below(int count);
    bool Chance(double probability);

private:
    std::uint64_t state_;
};

}  // namespace soundgen
