/*
 * Adds a fixed step to a 64-bit counter and scrambles the result. Every draw takes one step,
 * except Below with a count of zero or less, so reordering calls changes all later values.
 */
#include "Rng.h"

namespace soundgen {

Rng::Rng(std::uint64_t seed) : state_(seed) {}

std::uint64_t Rng::Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, so the result cannot round up to 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::Bipolar() { return Uniform() * 2.0 - 1.0; }

double Rng::Range(double low, double high) { return low + (high - low) * Uniform(); }

int Rng::Below(int count) {
    if (count <= 0) return 0;
    return static_cast<int>(Next() % static_cast<std::uint64_t>(count));
}

bool Rng::Chance(double probability) { return Uniform() < probability; }

}  // namespace soundgen
