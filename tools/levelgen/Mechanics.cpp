#include "Mechanics.h"

namespace levelgen {

namespace {

// The schedule follows the tutorial hints: each mechanic shows up on the
// level whose hint explains it, and the later ones (no hint of their own)
// get a world each from world 11 on.
constexpr std::array<MechanicInfo, kMechanicCount> kMechanics{{
    {Mechanic::FireBubble, "fire bubble", LevelOf(1, 6), 2, 1, 3},
    {Mechanic::VineBubble, "vine bubble", LevelOf(1, 9), 2, 1, 3},
    {Mechanic::Metal, "metal", LevelOf(2, 1), 6, 4, 4},
    {Mechanic::WaterBubble, "water bubble", LevelOf(2, 6), 2, 1, 3},
    {Mechanic::SunBubble, "sun bubble", LevelOf(2, 9), 2, 1, 3},
    {Mechanic::Frozen, "frozen", LevelOf(3, 1), 8, 6, 4},
    {Mechanic::Spike, "spike", LevelOf(4, 1), 4, 3, 4},
    {Mechanic::Bumper, "bumper", LevelOf(5, 1), 3, 2, 3},
    {Mechanic::Question, "question", LevelOf(6, 1), 5, 4, 4},
    {Mechanic::LockChain, "lock and chain", LevelOf(7, 1), 1, 1, 4},
    {Mechanic::Bandit, "bandit", LevelOf(8, 1), 2, 1, 2},
    {Mechanic::Plus, "plus two", LevelOf(9, 1), 2, 1, 3},
    {Mechanic::Death, "death", LevelOf(10, 1), 2, 1, 2},
    {Mechanic::Cloud, "cloud", LevelOf(11, 1), 1, 1, 4},
    {Mechanic::Smoke, "smoke", LevelOf(12, 1), 6, 4, 4},
    {Mechanic::LanternDrain, "lantern drain", LevelOf(13, 1), 2, 1, 2},
    {Mechanic::Gift, "gift", LevelOf(14, 1), 3, 2, 3},
    {Mechanic::Cannon, "cannon", LevelOf(15, 1), 1, 1, 3},
    {Mechanic::Random, "random colour", LevelOf(16, 1), 6, 4, 4},
    {Mechanic::LanternFill, "lantern fill", LevelOf(17, 1), 3, 1, 3},
}};

}  // namespace

const MechanicInfo& Info(Mechanic m) { return kMechanics[static_cast<std::size_t>(m)]; }
const std::array<MechanicInfo, kMechanicCount>& AllMechanics() { return kMechanics; }

}  // namespace levelgen
