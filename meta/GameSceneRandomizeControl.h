#pragma once
#include <array>
#include <string>

#include "engine/Component.h"

// Picks one of three backgrounds for the game scene when it is made. The
// pick does not draw from the game's random source, so it leaves every
// level's deal as a seed makes it; it follows the seed and the number of
// levels played in the run instead.
class GameSceneRandomizeControl : public engine::Component {
public:
    std::array<std::string, 3> sprites{};

    void Awake() override;
    // Which of the three the n-th pick of a run with this seed is.
    static int Pick(std::uint64_t seed, std::uint64_t n);
    static void ResetForTests() { picks_ = 0; }

private:
    static inline std::uint64_t picks_ = 0;
};
