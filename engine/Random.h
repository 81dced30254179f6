#pragma once
#include <cstdint>

namespace engine {

// The one random source of the game. Every draw goes through it, so a seed
// replays a level exactly. The generator is our own (splitmix-seeded
// xoshiro256**) so the sequence is the same on every compiler and library.
class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();
    // Integer from [low, high); returns low when high <= low.
    static int Range(int low, int high);
    // Float from [low, high], both ends included.
    static float Range(float low, float high);
    // Float from [0, 1].
    static float Value();
    static std::uint64_t Next();
};

}  // namespace engine
