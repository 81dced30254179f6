#include "LevelWriter.h"

#include <nlohmann/json.hpp>

namespace levelgen {

namespace {

std::string Q(const std::string& s) { return nlohmann::json(s).dump(); }
std::string Q(int v) { return Q(std::to_string(v)); }

void Attribute(std::string& out, const char* key, const std::string& quoted) {
    out += "  ";
    out += Q(std::string(key));
    out += ": ";
    out += quoted;
    out += ",\n";
}

}  // namespace

std::string LevelWriter::Decimal(int hundredths) {
    if (hundredths % 100 == 0) return std::to_string(hundredths / 100);
    std::string s = std::to_string(hundredths / 100) + ".";
    const int frac = hundredths % 100;
    s += static_cast<char>('0' + frac / 10);
    if (frac % 10) s += static_cast<char>('0' + frac % 10);
    return s;
}

std::string LevelWriter::FileName(int level) {
    int chunk = level / 10;
    int index = level % 10;
    if (index == 0) index = 10;
    else chunk += 1;
    return "Level_" + std::to_string(chunk) + "_" + std::to_string(index) + ".json";
}

std::string LevelWriter::Text(const Level& lv) {
    std::string out = "{\n \"Level\": {\n";
    Attribute(out, "@star1", Q(lv.stars[0]));
    Attribute(out, "@star2", Q(lv.stars[1]));
    Attribute(out, "@star3", Q(lv.stars[2]));
    Attribute(out, "@remainingBubble", Q(lv.moves));
    Attribute(out, "@giftBubbleDatabase", Q(lv.gift));
    Attribute(out, "@cannonRange", Q(lv.cannonRange));
    Attribute(out, "@cannonFreq", Q(lv.cannonFreq));
    // Colour strings by colour index: blue, red, yellow, green, purple, pink.
    Attribute(out, "@cannonPinkChance", Q(lv.cannonChance[5]));
    Attribute(out, "@cannonPurpleChance", Q(lv.cannonChance[4]));
    Attribute(out, "@cannonGreenChance", Q(lv.cannonChance[3]));
    Attribute(out, "@cannonYellowChance", Q(lv.cannonChance[2]));
    Attribute(out, "@cannonBlueChance", Q(lv.cannonChance[0]));
    Attribute(out, "@cannonRedChance", Q(lv.cannonChance[1]));
    Attribute(out, "@randomRedChance", Q(lv.randomChance[1]));
    Attribute(out, "@randomBlueChance", Q(lv.randomChance[0]));
    Attribute(out, "@randomGreenChance", Q(lv.randomChance[3]));
    Attribute(out, "@randomYellowChance", Q(lv.randomChance[2]));
    Attribute(out, "@randomPurpleChance", Q(lv.randomChance[4]));
    Attribute(out, "@randomPinkChance", Q(lv.randomChance[5]));
    Attribute(out, "@bombFill", Q(Decimal(lv.fillHundredths[0])));
    Attribute(out, "@horzFill", Q(Decimal(lv.fillHundredths[1])));
    Attribute(out, "@snakeFill", Q(Decimal(lv.fillHundredths[2])));
    Attribute(out, "@fireFill", Q(Decimal(lv.fillHundredths[3])));
    Attribute(out, "@forcedFirstBubble", Q(lv.forcedFirst));
    Attribute(out, "@forcedSecondBubble", Q(lv.forcedSecond));
    out += "  \"Bubble\": [\n";
    for (std::size_t i = 0; i < lv.bubbles.size(); ++i) {
        const LevelBubble& b = lv.bubbles[i];
        out += "   {\"@typeID\": " + Q(b.typeID) + ", \"@normalBubbleSubType\": " + Q(b.subType) +
               ", \"@grid_x\": " + Q(b.x) + ", \"@grid_y\": " + Q(b.y) + ", \"@dataValue\": " + Q(b.dataValue) + "}";
        out += i + 1 < lv.bubbles.size() ? ",\n" : "\n";
    }
    out += "  ]\n }\n}\n";
    return out;
}

}  // namespace levelgen
