/*
 * Builds the tutorial list as JSON text from a fixed table of hints. Text walks the catalogue's
 * tutorial text fields, finds the hint of the same name and turns it into one or two entries
 * through Entry, which calls ArrowJson for the arrows. The field's name also supplies the world
 * and level, through WorldAndLevel. Positions stay whole hundredths until Decimal writes them out.
 * A text with no hint, or a name that doesn't parse, stops the build with std::logic_error.
 */
#include "TutorialListBuilder.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "board/BubbleCatalogue.h"

namespace levelgen {

namespace {

// Moments and dismiss rules, as the tutorial runner numbers them.
enum Appear { AfterReadyGo = 0, AfterFirstThrow = 1, LevelIsSelected = 2, LanternFill = 3, LanternIsFull = 6 };
// The numbers go into the output as they are, so a new rule needs its own explicit value and the
// existing ones must not shift.
enum Dismiss { AfterFiveSeconds = 0, AfterClick = 1, FiveSecondsOrClick = 2, SwapClick = 11, LanternToFill = 12,
               BuySomething = 13 };
// Written out as a number, and also decides in ArrowJson which way the arrow is moved off its
// target.
enum Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

// Where the game screen puts what the hints point at, in hundredths of a
// world unit (the camera at rest, board walls at -2.15 and 2.2).
struct Spot {
    // Copied to the output as the HUD anchor's name; x and y below are the position written with
    // it.
    std::string_view anchor;
    std::string_view button;  // booster bar button, for the bar's own position
    int x;
    int y;
};
// Just above the launcher, where an upward arrow shows the way to aim.
constexpr Spot kAim{"Launcher", "", 0, -120};
// Negative x is left of the middle and negative y below it.
constexpr Spot kSwapArea{"SwapArea", "", -90, -325};
constexpr Spot kShotsLeft{"ShotsLeft", "", -90, -370};
constexpr Spot kKidCounter{"KidCounter", "", -150, 360};
constexpr Spot kLeftWall{"LeftWall", "", -200, -50};
constexpr Spot kRightWall{"RightWall", "", 205, -50};
// Red and blue sit on the left, green and yellow on the right; the second of each pair is 75
// lower.
constexpr Spot kRedLantern{"LanternRed", "", -180, -255};
constexpr Spot kBlueLantern{"LanternBlue", "", -180, -330};
constexpr Spot kGreenLantern{"LanternGreen", "", 180, -255};
constexpr Spot kYellowLantern{"LanternYellow", "", 180, -330};
// Booster buttons run down the right side 70 apart: 150, 80, 10, -60. The last four spots share
// one place and differ only in the button name.
constexpr Spot kRainbowButton{"BoosterBar", "RainbowBubble", 205, 150};
constexpr Spot kSuperAimButton{"BoosterBar", "SuperAim", 205, 80};
constexpr Spot kSuperSwapButton{"BoosterBar", "SuperSwap", 205, 10};
constexpr Spot kDragonButton{"BoosterBar", "DragonEgg", 205, -60};
constexpr Spot kAntiBanditButton{"BoosterBar", "AntiBandit", 205, -60};
constexpr Spot kAntiDeathButton{"BoosterBar", "AntiDeath", 205, -60};
constexpr Spot kAntiDrainButton{"BoosterBar", "AntiLanternDrain", 205, -60};

// Holds its own copy of the Spot, so the shared constants are never changed by the offsets
// ArrowJson applies.
struct Arrow {
    Spot at;
    Direction direction;
};

// Text box positions.
constexpr int kMiddle = 40;
// Used for hints about things near the launcher or the lanterns, among others; it is written as
// "-1.2", against "0.4" for kMiddle.
constexpr int kLow = -120;

// The table fills this by position, so moving or inserting a field shifts the meaning of its rows.
// New fields belong at the end, with a default.
struct Hint {
    // Both the text key and the source of the world and level; it must equal the catalogue's field
    // name for Text to find the hint.
    std::string_view text;
    Appear appear;
    Dismiss dismiss;
    std::vector<Arrow> arrows = {};
    std::string_view fills = "";  // any of "RBGY": red, blue, green, yellow lanterns
    // Item named in the entry; when empty, Text uses what hazardOf returns for the level.
    std::string_view sui = "";
    int y = kMiddle;
    std::string_view card = "";  // an illustrated card instead of the text box
};

// Built once on the first call and kept for the whole run, so Text can hold pointers into it. The
// order of the rows doesn't affect the output, which follows the catalogue: tutorial_2_9_1 can sit
// among the later worlds. If a name appeared twice, the later row would be used.
const std::vector<Hint>& Hints() {
    static const std::vector<Hint> hints{
        {"tutorial_1_1_1", AfterReadyGo, AfterClick, {{kAim, Up}}},
        {"tutorial_1_1_2", AfterFirstThrow, FiveSecondsOrClick, {}, "", "", kMiddle, "CardMatchThree"},
        {"tutorial_1_2_1", LevelIsSelected, AfterClick},
        {"tutorial_1_2_2", AfterReadyGo, FiveSecondsOrClick, {{kKidCounter, Up}}, "", "", kMiddle, "CardRescueKids"},
        {"tutorial_1_2_3", AfterFirstThrow, FiveSecondsOrClick, {{kShotsLeft, Down}}, "", "", kLow},
        {"tutorial_1_3_1", AfterReadyGo, SwapClick, {{kSwapArea, Down}}, "", "", kLow},
        {"tutorial_1_4_1", AfterReadyGo, FiveSecondsOrClick, {{kLeftWall, Left}, {kRightWall, Right}}, "", "", kMiddle,
         "CardBounce"},
        {"tutorial_1_5_1", AfterReadyGo, FiveSecondsOrClick, {{kRedLantern, Down}}, "", "", kLow},
        {"tutorial_1_5_2", AfterFirstThrow, LanternToFill, {{kRedLantern, Down}}, "R", "", kLow},
        {"tutorial_1_5_3", LanternIsFull, FiveSecondsOrClick},
        {"tutorial_1_6_1", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_1_7_1", AfterReadyGo, BuySomething, {{kRedLantern, Down}}, "", "", kLow},
        {"tutorial_1_7_2", AfterFirstThrow, FiveSecondsOrClick, {{kRedLantern, Down}}, "", "", kLow},
        {"tutorial_1_8_1", AfterReadyGo, FiveSecondsOrClick, {{kGreenLantern, Down}}, "", "", kLow},
        {"tutorial_1_8_2", AfterFirstThrow, LanternToFill, {{kGreenLantern, Down}}, "G", "", kLow},
        {"tutorial_1_9_1", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_1_10_1", AfterFirstThrow, LanternToFill, {{kRedLantern, Down}, {kGreenLantern, Down}}, "RG", "",
         kLow},
        {"tutorial_1_10_2", LanternIsFull, FiveSecondsOrClick},
        {"tutorial_2_1_1", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_2_2_1", AfterReadyGo, AfterClick, {{kRainbowButton, Down}}, "", "RainbowBubble"},
        {"tutorial_2_3_1", AfterReadyGo, AfterClick, {{kSuperAimButton, Down}}, "", "PrecisionReticle"},
        {"tutorial_2_3_2", AfterFirstThrow, FiveSecondsOrClick, {{kAim, Up}}},
        // The super swap comes as a gift after the first shot; the hint that
        // follows points at its button.
        {"tutorial_2_4_1", LanternFill, SwapClick, {}, "", "BubbleQueue"},
        {"tutorial_2_4_2", AfterFirstThrow, SwapClick, {{kSuperSwapButton, Down}}},
        {"tutorial_2_5_1", AfterReadyGo, FiveSecondsOrClick, {{kBlueLantern, Down}}, "", "", kLow},
        {"tutorial_2_5_2", AfterFirstThrow, LanternToFill, {{kBlueLantern, Down}}, "B", "", kLow},
        {"tutorial_2_6_1", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_2_7_1", AfterReadyGo, FiveSecondsOrClick,
         {{kRedLantern, Down}, {kBlueLantern, Down}, {kGreenLantern, Down}}, "", "", kLow},
        {"tutorial_2_7_2", AfterFirstThrow, LanternToFill,
         {{kRedLantern, Down}, {kBlueLantern, Down}, {kGreenLantern, Down}}, "RBG", "", kLow},
        {"tutorial_2_7_3", LanternIsFull, FiveSecondsOrClick},
        {"tutorial_2_8_1", AfterReadyGo, FiveSecondsOrClick, {{kYellowLantern, Down}}, "", "", kLow},
        {"tutorial_2_8_2", AfterFirstThrow, LanternToFill, {{kYellowLantern, Down}}, "Y", "", kLow},
        {"tutorial_2_10_1", AfterFirstThrow, LanternToFill,
         {{kRedLantern, Down}, {kBlueLantern, Down}, {kGreenLantern, Down}, {kYellowLantern, Down}}, "RBGY", "", kLow},
        {"tutorial_3_1_1", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_3_2_1", AfterReadyGo, AfterClick, {{kDragonButton, Down}}, "", "DragonBubble"},
        {"tutorial_4_1_1", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_5_1_1", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_6_1_1", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_7_1_1", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_7_1_2", AfterFirstThrow, FiveSecondsOrClick, {{kRedLantern, Down}, {kBlueLantern, Down}}, "", "",
         kLow},
        {"tutorial_8_1_1", AfterReadyGo, FiveSecondsOrClick, {{kAntiBanditButton, Down}}, "", "AntiBandit"},
        {"tutorial_9_1_1", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_10_1_1", AfterReadyGo, FiveSecondsOrClick, {{kAntiDeathButton, Down}}, "", "AntiDeath"},
        {"tutorial_2_9_1", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_11_1_1", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_12_1_1", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_13_1_2", AfterReadyGo, FiveSecondsOrClick, {{kAntiDrainButton, Down}}, "", "AntiLanternDrain"},
        {"tutorial_14_1_1", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_15_1_2", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_16_1_1", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_17_1_2", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_22_1_1", AfterReadyGo, FiveSecondsOrClick},
        {"tutorial_24_1_1", AfterReadyGo, FiveSecondsOrClick},
    };
    return hints;
}

// Integer arithmetic gives exact text without trailing zeros: 205 gives "2.05", -120 gives "-1.2",
// 40 gives "0.4" and 300 gives "3".
std::string Decimal(int hundredths) {
    // The sign is taken off first because -60 / 100 is 0, which would lose the minus of "-0.6".
    const bool negative = hundredths < 0;
    const int v = negative ? -hundredths : hundredths;
    std::string s = (negative ? "-" : "") + std::to_string(v / 100);
    if (v % 100) {
        s += '.';
        s += static_cast<char>('0' + v % 100 / 10);
        // The tenths digit is written even when it is 0, as in "2.05"; the hundredths digit only
        // when it isn't.
        if (v % 10) s += static_cast<char>('0' + v % 10);
    }
    return s;
}

// Flags go out as capitalised strings, not as JSON booleans.
std::string Bool(bool b) { return b ? "True" : "False"; }

// "tutorial_<world>_<level>_<n>" -> world, level.
std::pair<int, int> WorldAndLevel(std::string_view key) {
    // i counts underscores from -1, so characters before the first one are ignored.
    // "tutorial_2_10_1" gives the parts 2, 10 and 1.
    int parts[3] = {0, 0, 0};
    int i = -1;
    for (char c : key) {
        if (c == '_') {
            ++i;
            continue;
        }
        if (i >= 0 && i < 3 && c >= '0' && c <= '9') parts[i] = parts[i] * 10 + (c - '0');
    }
    // Exactly three underscores are needed, and a positive world and level. The last part is
    // counted but its value isn't checked.
    if (i != 2 || parts[0] <= 0 || parts[1] <= 0)
        throw std::logic_error("hint name " + std::string(key) + " does not name a world and level");
    return {parts[0], parts[1]};
}

// The red lantern at y -255 with a Down arrow is written as -155; drawn 40 lower, the arrow sits
// at -195, which is 60 above the lantern.
nlohmann::ordered_json ArrowJson(const Arrow& a) {
    // The runner draws an arrow 0.4 below its position; this leaves a
    // gap of 0.6 between the arrow and what it points at.
    int x = a.at.x;
    int y = a.at.y;
    switch (a.direction) {
        case Down: y += 100; break;
        // Only 20, since the arrow's own drop of 40 already points away from the target and
        // completes the gap of 60.
        case Up: y -= 20; break;
        // The gap is sideways here, and the 40 added to y cancels the drop so that the arrow is
        // level with its target: the left wall at (-200, -50) becomes (-140, -10).
        case Left: x += 60; y += 40; break;
        case Right: x -= 60; y += 40; break;
    }
    // The ordered type keeps keys in the order they are set; plain nlohmann::json would sort them.
    nlohmann::ordered_json j;
    j["@direction"] = std::to_string(a.direction);
    j["@HUDAnchor"] = std::string(a.at.anchor);
    j["@HUDSUIButtonOverride"] = std::string(a.at.button);
    j["@xloc"] = Decimal(x);
    j["@yloc"] = Decimal(y);
    return j;
}

// The moment, dismiss rule and item come as arguments and not from the hint, so that Text can make
// both the unseen filling entry and the visible one from the same row. withArrows is false for
// unseen entries and drops the card as well as the arrows.
nlohmann::ordered_json Entry(const Hint& s, Appear appear, Dismiss dismiss, bool withArrows, const std::string& sui) {
    const auto [world, level] = WorldAndLevel(s.text);
    // Looks for one letter in the hint's fills: "RBG" sets three of the four flags below and
    // leaves the Y one "False".
    const auto fills = [&](char c) { return s.fills.find(c) != std::string_view::npos; };
    nlohmann::ordered_json j;
    j["@world"] = std::to_string(world);
    j["@level"] = std::to_string(level);
    j["@tutorialAppear"] = std::to_string(appear);
    j["@dismissMethod"] = std::to_string(dismiss);
    j["@showsOnce"] = Bool(true);
    // Hints that wait for the player to do something keep the shot back.
    j["@disableGameInput"] = Bool(dismiss == SwapClick || dismiss == LanternToFill || dismiss == BuySomething);
    // Each flag stands for one lantern: R is the bomb, G the snake, B the horizontal one and Y the
    // firework. The letters must match those used in the table.
    j["@fillBomb"] = Bool(fills('R'));
    j["@fillSnake"] = Bool(fills('G'));
    j["@fillHorz"] = Bool(fills('B'));
    j["@fillFirework"] = Bool(fills('Y'));
    j["@text"] = std::string(s.text);
    // The unseen entries that only fill lanterns or name a protector show no card.
    j["@useArtPrefab"] = withArrows ? std::string(s.card) : "";
    j["@sui"] = sui;
    j["@xloc"] = "0";
    j["@yloc"] = Decimal(s.y);
    // Without arrows the key is left out altogether, not written as an empty array.
    if (withArrows && !s.arrows.empty()) {
        nlohmann::ordered_json arrows = nlohmann::ordered_json::array();
        for (const Arrow& a : s.arrows) arrows.push_back(ArrowJson(a));
        j["TutorialArrow"] = arrows;
    }
    return j;
}

}  // namespace

// The entries come out in the order of the catalogue's fields, one for each field, plus a filling
// entry in front of each hint dismissed by LanternToFill.
std::string TutorialListBuilder::Text(const HazardOf& hazardOf) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& field : BubbleCatalogue::TutorialTextDefaults()) {
        // Stays null when the table has no row for the field, which is allowed only for a field
        // without text.
        const Hint* hint = nullptr;
        for (const Hint& s : Hints())
            if (s.text == field.field) hint = &s;
        const auto [world, level] = WorldAndLevel(field.field);
        // Levels are numbered straight through, ten to a world: world 2 level 3 is 13, world 1
        // level 10 is 10.
        const std::string hazard = hazardOf((world - 1) * 10 + level);
        if (!hint) {
            // Stops the build when a text has been added to the catalogue but no row here says
            // when and how to show it.
            if (!field.text.empty())
                throw std::logic_error("no tutorial entry for " + std::string(field.field));
            // No text: an entry that never shows and only names the level's
            // protective item for the booster bar.
            list.push_back(Entry(Hint{field.field, LevelIsSelected, AfterClick}, LevelIsSelected, AfterClick, false,
                                 hazard));
            continue;
        }
        // The hint's own item comes first, so a hint that introduces a booster names that one even
        // on a level with a hazard.
        const std::string sui = hint->sui.empty() ? hazard : std::string(hint->sui);
        // A hint that asks to tap a full lantern needs the lantern full:
        // an unseen entry just before it fills it.
        if (hint->dismiss == LanternToFill)
            list.push_back(Entry(*hint, LanternFill, LanternToFill, false, sui));
        // Has to follow the filling entry, which shares its text, world and level but appears at
        // LanternFill.
        list.push_back(Entry(*hint, hint->appear, hint->dismiss, true, sui));
    }
    nlohmann::ordered_json root;
    root["TutorialList"]["Tutorial"] = list;
    // Indented by one space a level, with a newline at the end of the text.
    return root.dump(1) + "\n";
}

}  // namespace levelgen
