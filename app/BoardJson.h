#pragma once
#include <nlohmann/json.hpp>

class BubbleBoard;

// A board as one JSON object: its size and place, and every bubble in the
// board's list order with its identity, local position and neighbour cells.
// Floats are written as their shortest decimal, so the text is stable and
// reads back to the same float.
class BoardJson {
public:
    static nlohmann::ordered_json ToJson(const BubbleBoard& board);
    // The float's shortest decimal as a double ("0.43", not 0.4300000071525574).
    static double ShortestDecimal(float f);
};
