#include "LevelReader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace levelgen {

namespace {

int Int(const nlohmann::json& j, const char* key) { return std::stoi(j.at(key).get<std::string>()); }

// "0.2" -> 20.
int Hundredths(const std::string& s) { return static_cast<int>(std::lround(std::stod(s) * 100.0)); }

}  // namespace

Level LevelReader::Parse(int number, const std::string& text) {
    Level lv;
    lv.number = number;
    try {
        const nlohmann::json root = nlohmann::json::parse(text);
        const nlohmann::json& l = root.at("Level");
        lv.stars = {Int(l, "@star1"), Int(l, "@star2"), Int(l, "@star3")};
        lv.moves = Int(l, "@remainingBubble");
        lv.gift = l.at("@giftBubbleDatabase").get<std::string>();
        lv.fillHundredths = {Hundredths(l.at("@bombFill").get<std::string>()), Hundredths(l.at("@horzFill").get<std::string>()),
                             Hundredths(l.at("@snakeFill").get<std::string>()), Hundredths(l.at("@fireFill").get<std::string>())};
        lv.forcedFirst = Int(l, "@forcedFirstBubble");
        lv.forcedSecond = Int(l, "@forcedSecondBubble");
        for (const nlohmann::json& b : l.at("Bubble"))
            lv.bubbles.push_back({Int(b, "@typeID"), Int(b, "@normalBubbleSubType"), Int(b, "@grid_x"), Int(b, "@grid_y"),
                                  Int(b, "@dataValue")});
    } catch (const std::exception& e) {
        throw std::runtime_error("level " + std::to_string(number) + ": not a level file (" + e.what() + ")");
    }
    return lv;
}

Grid LevelReader::GridOf(const Level& level) {
    int top = 0;
    for (const LevelBubble& b : level.bubbles) top = std::max(top, b.y);
    Grid g(top + 1);
    for (const LevelBubble& b : level.bubbles)
        if (g.InGrid({b.x, b.y})) g.At({b.x, b.y}) = Cell{b.typeID, b.subType, b.dataValue};
    return g;
}

}  // namespace levelgen
