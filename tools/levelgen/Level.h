#pragma once
#include <array>
#include <string>
#include <vector>

namespace levelgen {

struct LevelBubble {
    int typeID = 0;
    int subType = 0;
    int x = 0;
    int y = 0;
    int dataValue = -1;
};

// One level as its file holds it. Fills are in hundredths so that the text
// never depends on how a float prints.
struct Level {
    int number = 0;
    std::array<int, 3> stars{};
    int moves = 0;
    std::string gift;
    std::string cannonRange, cannonFreq;
    // Cannon colour flags and random pools, by colour: blue, red, yellow,
    // green, purple, pink.
    std::array<std::string, 6> cannonChance;
    std::array<std::string, 6> randomChance;
    // Red, blue, green, yellow lantern: bombFill, horzFill, snakeFill, fireFill.
    std::array<int, 4> fillHundredths{};
    int forcedFirst = 0;
    int forcedSecond = 0;
    std::vector<LevelBubble> bubbles;
};

}  // namespace levelgen
