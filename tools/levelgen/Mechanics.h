#pragma once
#include <array>
#include <string_view>

namespace levelgen {

// What a level can hold beyond plain colours, in the order the game
// introduces them.
enum class Mechanic {
    FireBubble,
    VineBubble,
    Metal,
    WaterBubble,
    SunBubble,
    Frozen,
    Spike,
    Bumper,
    Question,
    LockChain,
    Bandit,
    Plus,
    Death,
    Cloud,
    Smoke,
    LanternDrain,
    Gift,
    Cannon,
    Random,
    LanternFill,
    Count
};

constexpr int kMechanicCount = static_cast<int>(Mechanic::Count);

struct MechanicInfo {
    Mechanic mechanic;
    std::string_view name;
    int firstLevel;      // level number where it first appears
    int introCount;      // how many the introducing level shows
    int baseCount;       // per 100 cells on a level of middling difficulty
    int weight;          // how often later levels pick it
};

const MechanicInfo& Info(Mechanic m);
const std::array<MechanicInfo, kMechanicCount>& AllMechanics();

// Level numbers the lanterns first show on: red (fire), green (vine),
// blue (water), yellow (sun).
struct LanternSchedule {
    static constexpr int kRed = 5;
    static constexpr int kGreen = 8;
    static constexpr int kBlue = 15;
    static constexpr int kYellow = 18;
};

// Purple joins the four colours here, and pink two worlds later.
constexpr int kPurpleLevel = 211;
constexpr int kPinkLevel = 231;

constexpr int WorldOf(int level) { return (level - 1) / 10 + 1; }
constexpr int IndexInWorld(int level) { return (level - 1) % 10 + 1; }
constexpr int LevelOf(int world, int index) { return (world - 1) * 10 + index; }

}  // namespace levelgen
