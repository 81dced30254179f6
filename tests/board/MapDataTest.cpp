#include "board/MapData.h"

#include <gtest/gtest.h>

#include <optional>

#include "board/LevelDataError.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "tests/board/LevelFiles.h"

using levelfiles::Fixture;
using levelfiles::ReadFixture;
using Rows = std::vector<std::vector<int>>;

namespace {

// The key a level text fails on, or "<loaded>" when it loads.
std::string ErrorKey(const nlohmann::json& doc) {
    MapData md;
    try {
        md.LoadFromText(doc.dump(), "edited.json");
    } catch (const LevelDataError& e) {
        EXPECT_EQ(e.source(), "edited.json");
        return e.key();
    }
    return "<loaded>";
}

MapData LoadEdited(const char* key, const std::string& value) {
    auto doc = ReadFixture("valid_minimal.json");
    doc["Level"][key] = value;
    MapData md;
    md.LoadFromText(doc.dump(), "edited.json");
    return md;
}

}  // namespace

TEST(MapDataTest, ValidFileFillsEveryField) {
    MapData md;
    md.LoadFromFile(Fixture("valid_minimal.json"));
    EXPECT_TRUE(md.isStartWithLeft);
    EXPECT_EQ(md.targets, (std::array<int, 3>{1500, 3000, 4500}));
    EXPECT_EQ(md.moves, 30);
    EXPECT_EQ(md.mapSizeY, 1);
    EXPECT_FLOAT_EQ(md.bombFill, 0.25f);
    EXPECT_FLOAT_EQ(md.horzFill, 0.0f);
    EXPECT_FLOAT_EQ(md.snakeFill, 0.5f);
    EXPECT_FLOAT_EQ(md.fireFill, 1.0f);
    EXPECT_EQ(md.forcedFirstBubble, 1);
    EXPECT_EQ(md.forcedSecondBubble, 70);
    EXPECT_EQ(md.target, 0);
    // [grid_x, grid_y, ID, subID, dataValue] in file order.
    const std::vector<std::array<int, 5>> bubbles{{0, 1, 0, 0, -1}, {1, 1, 1, 0, -1}, {2, 0, 19, 0, 2}, {3, 0, 27, 0, -1}};
    EXPECT_EQ(md.bubbleData, bubbles);
    EXPECT_EQ(md.canon, (Rows{{4, 3, 0, 3}, {4, 3}, {4, 3}, {4, 3}, {4, 3}, {4, 3}}));
    EXPECT_EQ(md.randomlist, (Rows{{0, 1}}));
    EXPECT_EQ(md.gift, "0|3|1,5|1|0:1|2|1:9|1|1:2|2|0");
    // The raw strings stay after parsing.
    EXPECT_EQ(md.cannonRange, "4,4,4,4,4,4");
    EXPECT_EQ(md.cannonFreq, "3,3,3,3,3,3");
    EXPECT_EQ(md.cannonGreenChance, "1,0,0,0,0,0");
    EXPECT_EQ(md.cannonBlueChance, "1,0,0,0,0,0");
    EXPECT_EQ(md.randomRedChance, "1");
    EXPECT_EQ(md.randomPinkChance, "0");
}

TEST(MapDataTest, KidsAndRows) {
    MapData kids;
    kids.LoadFromFile(Fixture("kids.json"));
    EXPECT_EQ(kids.target, 2);  // two subtype-51 entries; Bandit and plus do not count
    EXPECT_EQ(kids.mapSizeY, 0);

    MapData rows;
    rows.LoadFromFile(Fixture("rows.json"));
    EXPECT_EQ(rows.mapSizeY, 7);
    // File order is kept, not sorted by row.
    const std::vector<std::array<int, 5>> bubbles{{0, 3, 0, 0, -1}, {0, 7, 1, 0, -1}, {0, 0, 2, 0, -1}, {1, 5, 3, 0, -1}};
    EXPECT_EQ(rows.bubbleData, bubbles);
}

TEST(MapDataTest, CannonFlagsOnlyTextZeroExcludes) {
    MapData md;
    md.LoadFromFile(Fixture("cannon_flags.json"));
    // Row k: range, frequency, then blue, red, yellow, green, purple, pink when flagged.
    // "5" and "x" include, like "1"; "00" and " 0" are not the text "0".
    EXPECT_EQ(md.canon, (Rows{{1, 6, 0, 1, 2}, {2, 5, 3}, {3, 4, 69}, {4, 3, 70}, {5, 2, 69, 70}, {6, 1, 0, 1, 2, 3, 69, 70}}));

    // Extra fields are ignored and running it again rebuilds, not appends.
    md.cannonRange = "1,2,3,4,5,6,7";
    md.AnalysicCanonData();
    ASSERT_EQ(md.canon.size(), 6u);
    EXPECT_EQ(md.canon[0], (std::vector<int>{1, 6, 0, 1, 2}));
}

TEST(MapDataTest, RandomPoolsFollowThePinkString) {
    MapData md;
    md.LoadFromFile(Fixture("random_pools.json"));
    // Pink has three fields, so three pools; the fourth field of the others is
    // unused. Any flag but the text "0" includes ("yes" in the blue string).
    EXPECT_EQ(md.randomlist, (Rows{{1, 3, 69}, {}, {0, 2, 70}}));

    // An empty pink string is one empty field, so one pool.
    md.randomPinkChance = "";
    md.AnalysicRandomData();
    EXPECT_EQ(md.randomlist, (Rows{{1, 3, 69, 70}}));
}

TEST(MapDataTest, ForcedColours) {
    struct Case {
        const char* value;
        std::optional<int> kept;  // nothing: replaced by a random colour
    };
    const Case cases[] = {{"0", 0}, {"3", 3}, {"4", 4}, {"69", 69}, {"70", 70},
                          {"5", {}}, {"68", {}}, {"71", {}}, {"-1", {}}, {"999", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        engine::Random::Seed(77);
        const MapData md = LoadEdited("@forcedFirstBubble", c.value);
        engine::Random::Seed(77);
        EXPECT_EQ(md.forcedFirstBubble, c.kept ? *c.kept : engine::Random::Range(0, 4));
        EXPECT_EQ(md.forcedSecondBubble, 70);
    }

    // Both replaced: first draw for the first colour, second for the second.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        engine::Random::Seed(seed);
        MapData md;
        md.LoadFromFile(Fixture("forced_colours_replaced.json"));
        engine::Random::Seed(seed);
        const int first = engine::Random::Range(0, 4);
        const int second = engine::Random::Range(0, 4);
        EXPECT_EQ(md.forcedFirstBubble, first);
        EXPECT_EQ(md.forcedSecondBubble, second);
    }
}

TEST(MapDataTest, NumbersParseStrictly) {
    for (const char* bad : {"", " 1500", "1500 ", "+1500", "1500.0", "15OO", "0x10", "1,500", "99999999999"}) {
        SCOPED_TRACE(bad);
        auto doc = ReadFixture("valid_minimal.json");
        doc["Level"]["@star1"] = bad;
        EXPECT_EQ(ErrorKey(doc), "@star1");
    }
    for (const char* bad : {"0,5", "", "0.5x", "nan", "inf", " 0.5"}) {
        SCOPED_TRACE(bad);
        auto doc = ReadFixture("valid_minimal.json");
        doc["Level"]["@snakeFill"] = bad;
        EXPECT_EQ(ErrorKey(doc), "@snakeFill");
    }
    EXPECT_FLOAT_EQ(LoadEdited("@bombFill", "0.125").bombFill, 0.125f);
    EXPECT_FLOAT_EQ(LoadEdited("@bombFill", "2").bombFill, 2.0f);
}

// Every number has a range; a value outside it is a data error naming the
// field and the value, and nothing gets allocated for it first.
TEST(MapDataTest, EveryNumberIsRangeChecked) {
    struct Case {
        const char* key;      // a level attribute, or "Bubble[2].@..." for the third bubble
        const char* value;
        bool loads;
        const char* shown = nullptr;  // the value the message quotes, when not all of it
    };
    const Case cases[] = {
        {"@star1", "-20", false},
        {"@star3", "99999999", true},
        {"@star3", "100000000", false},
        {"@remainingBubble", "999", true},
        {"@remainingBubble", "1000", false},
        {"@remainingBubble", "2147483647", false},
        {"@bombFill", "-1.5", false},
        {"@fireFill", "1000", true},
        {"@fireFill", "1000.5", false},
        {"@horzFill", "1e39", false},
        {"@cannonRange", "4,4,4,4,4,1001", false, "1001"},
        {"@cannonFreq", "-1,3,3,3,3,3", false, "-1"},
        {"@forcedFirstBubble", "2147483647", false},
        {"Bubble[2].@grid_x", "12", false},
        {"Bubble[2].@grid_x", "-1", false},
        {"Bubble[2].@grid_y", "499", true},
        {"Bubble[2].@grid_y", "500", false},
        {"Bubble[2].@grid_y", "2147483647", false},
        {"Bubble[2].@grid_y", "-2147483648", false},
        {"Bubble[2].@typeID", "1000", false},
        {"Bubble[2].@normalBubbleSubType", "-2", false},
        {"Bubble[2].@dataValue", "-2", false},
        {"Bubble[2].@dataValue", "999", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        auto doc = ReadFixture("valid_minimal.json");
        const std::string key = c.key;
        if (key.starts_with("Bubble[2].")) doc["Level"]["Bubble"][2][key.substr(10)] = c.value;
        else doc["Level"][key] = c.value;
        MapData md;
        try {
            md.LoadFromText(doc.dump(), "level 4 (edited.json)");
            EXPECT_TRUE(c.loads);
        } catch (const LevelDataError& e) {
            EXPECT_FALSE(c.loads);
            EXPECT_EQ(e.key(), key);
            const std::string what = e.what();
            EXPECT_NE(what.find("level 4"), std::string::npos) << what;
            EXPECT_NE(what.find(std::string("\"") + (c.shown ? c.shown : c.value) + "\""), std::string::npos) << what;
        }
    }
}

TEST(MapDataTest, BoardsTheGridCannotHoldAreRefused) {
    auto none = ReadFixture("valid_minimal.json");
    none["Level"]["Bubble"] = nlohmann::json::array();
    EXPECT_EQ(ErrorKey(none), "Bubble");

    // Cell 11 of a shifted (odd) row lies half outside the wall.
    auto shifted = ReadFixture("valid_minimal.json");
    shifted["Level"]["Bubble"][0]["@grid_x"] = "11";
    EXPECT_EQ(ErrorKey(shifted), "Bubble[0].@grid_x");
    auto leftAligned = ReadFixture("valid_minimal.json");
    leftAligned["Level"]["Bubble"][2]["@grid_x"] = "11";
    EXPECT_EQ(ErrorKey(leftAligned), "<loaded>");

    // Two bubbles on one cell: the second would hide the first from the grid.
    auto twice = ReadFixture("valid_minimal.json");
    twice["Level"]["Bubble"][1]["@grid_x"] = "0";
    EXPECT_EQ(ErrorKey(twice), "Bubble[1]");
}

TEST(MapDataTest, NumbersJsonCannotHoldAreADataError) {
    // Not a string at all, and too large for a double: the JSON reader itself
    // refuses it, which must not end the program.
    for (const char* text : {R"({"Level":1e999})", R"({"Level":{"@star1":-1e999}})", "[1e400]"}) {
        SCOPED_TRACE(text);
        MapData md;
        EXPECT_THROW(md.LoadFromText(text, "huge.json"), LevelDataError);
    }
}

TEST(MapDataTest, ArraysWhereObjectsBelongAreADataError) {
    // Strings with no key before them: nothing may take them for an attribute.
    for (const char* text : {R"({"Level":["@star1","1500"]})", R"({"Level":{"Bubble":[["@grid_x","0"]]}})",
                             R"({"Level":{"Bubble":{"a":["b"]}}})"}) {
        SCOPED_TRACE(text);
        MapData md;
        EXPECT_THROW(md.LoadFromText(text, "arrays.json"), LevelDataError);
    }
}

TEST(MapDataTest, BrokenFilesNameTheKey) {
    struct Case {
        const char* file;
        const char* key;
    };
    const Case cases[] = {
        {"missing_key.json", "@star2"},
        {"number_not_string.json", "@remainingBubble"},
        {"bad_number.json", "Bubble[4].@grid_x"},
        {"short_cannon.json", "@cannonFreq"},
        {"short_random.json", "@randomGreenChance"},
        {"bubble_not_array.json", "Bubble"},
        {"invalid_json.json", ""},
        {"no_such_level.json", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        MapData md;
        try {
            md.LoadFromFile(Fixture(c.file));
            ADD_FAILURE() << "loaded a broken file";
        } catch (const LevelDataError& e) {
            EXPECT_EQ(e.key(), c.key);
            EXPECT_EQ(e.source(), Fixture(c.file).string());
            const std::string what = e.what();
            EXPECT_NE(what.find(c.file), std::string::npos) << what;
            EXPECT_NE(what.find(c.key), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

TEST(MapDataTest, StructureErrors) {
    auto noLevel = nlohmann::json::object({{"Levels", ReadFixture("valid_minimal.json")["Level"]}});
    EXPECT_EQ(ErrorKey(noLevel), "Level");
    EXPECT_EQ(ErrorKey(nlohmann::json::array({1, 2})), "");

    auto noBubble = ReadFixture("valid_minimal.json");
    noBubble["Level"].erase("Bubble");
    EXPECT_EQ(ErrorKey(noBubble), "Bubble");

    auto bubbleNotObject = ReadFixture("valid_minimal.json");
    bubbleNotObject["Level"]["Bubble"][1] = "0";
    EXPECT_EQ(ErrorKey(bubbleNotObject), "Bubble[1]");

    auto bubbleNumber = ReadFixture("valid_minimal.json");
    bubbleNumber["Level"]["Bubble"][2]["@dataValue"] = 2;
    EXPECT_EQ(ErrorKey(bubbleNumber), "Bubble[2].@dataValue");

    auto giftNull = ReadFixture("valid_minimal.json");
    giftNull["Level"]["@giftBubbleDatabase"] = nullptr;
    EXPECT_EQ(ErrorKey(giftNull), "@giftBubbleDatabase");

    auto badRange = ReadFixture("valid_minimal.json");
    badRange["Level"]["@cannonRange"] = "4,4,,4,4,4";
    EXPECT_EQ(ErrorKey(badRange), "@cannonRange");
}

TEST(MapDataTest, BrokenFileLeavesTheRecordAsItWas) {
    MapData md;
    md.LoadFromFile(Fixture("kids.json"));
    const auto before = md.bubbleData;
    EXPECT_THROW(md.LoadFromFile(Fixture("bad_number.json")), LevelDataError);
    EXPECT_EQ(md.bubbleData, before);
    EXPECT_EQ(md.target, 2);

    // A second good load replaces the record instead of adding to it.
    md.LoadFromFile(Fixture("kids.json"));
    EXPECT_EQ(md.target, 2);
    EXPECT_EQ(md.bubbleData, before);
    EXPECT_EQ(md.canon.size(), 6u);
}

TEST(MapDataTest, ResourceNameTenLevelsToAChunk) {
    const std::pair<int, const char*> cases[] = {
        {1, "levels/json/Level_1_1"},    {9, "levels/json/Level_1_9"},    {10, "levels/json/Level_1_10"},
        {11, "levels/json/Level_2_1"},   {20, "levels/json/Level_2_10"},  {21, "levels/json/Level_3_1"},
        {299, "levels/json/Level_30_9"}, {300, "levels/json/Level_30_10"},
    };
    for (const auto& [level, name] : cases) EXPECT_EQ(MapData::ResourceName(level), name) << level;
}

TEST(MapDataTest, LoadDataReadsTheLevelsFileFromContent) {
    levelfiles::TempContent content;
    engine::Resources::SetContentRoot(content.root());
    for (int level : {10, 11, 300}) {
        auto doc = ReadFixture("valid_minimal.json");
        doc["Level"]["@remainingBubble"] = std::to_string(level);
        content.Write(MapData::ResourceName(level), doc);
    }
    for (int level : {10, 11, 300}) {
        MapData md;
        md.LoadData(level);
        EXPECT_EQ(md.moves, level);
    }
    MapData missing;
    try {
        missing.LoadData(12);
        ADD_FAILURE() << "level 12 has no file";
    } catch (const LevelDataError& e) {
        EXPECT_NE(std::string(e.what()).find("Level_2_2"), std::string::npos) << e.what();
    }
    engine::Resources::SetContentRoot(BL_CONTENT_DIR);
}
