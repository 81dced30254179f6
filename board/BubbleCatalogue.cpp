/*
 * Answers what a bubble's number stands for: the template it draws, the behaviour group it belongs
 * to and the colours it may be given. Template lookups scan one constant table, and
 * ResolveTemplate builds on that scan by turning random or unlisted kinds into a concrete colour
 * template. The group tests do not read the table but carry their own ID lists, so a new kind may
 * need an entry in both. A second constant table serves the default tutorial texts by field name.
 */
#include "board/BubbleCatalogue.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"

namespace {

using T = BubbleTemplate;

// Pairs a kind with what it draws. The table is searched by id, so rows may stand in any order,
// but an ID listed twice would only ever use its first row.
struct KindRow {
    int id;
    BubbleTemplateRef ref;
};

// The defaults suit a slot with a single upright template, which is why many rows name just the
// slot.
constexpr BubbleTemplateRef Slot(T slot, int index = 0, float angle = 0.0f) { return {slot, index, angle, false}; }
// Index 0 is only a placeholder here; the set flag tells ResolveTemplate to draw the real index.
constexpr BubbleTemplateRef RandomColour() { return {T::NormalBubble, 0, 0.0f, true}; }

// The kind table. Rotated variants come in triples: first 0°, second −60°,
// third +60°.
constexpr KindRow kKinds[] = {
    {0, Slot(T::NormalBubble, 0)},
    {1, Slot(T::NormalBubble, 1)},
    {2, Slot(T::NormalBubble, 2)},
    {3, Slot(T::NormalBubble, 3)},
    {4, Slot(T::NormalBubble, 4)},
    {5, Slot(T::Fire)},
    {6, Slot(T::Water)},
    {7, Slot(T::Leaf)},
    {8, Slot(T::Sun)},
    {9, Slot(T::Rainbow)},
    {10, Slot(T::Metal)},
    {11, Slot(T::Spike)},
    {12, Slot(T::Ice)},
    {13, Slot(T::Special, 2)},
    {15, Slot(T::DragonEgg)},
    {16, Slot(T::Chain16, 0, 0.0f)},
    {17, Slot(T::Chain16, 0, -60.0f)},
    {18, Slot(T::Chain16, 0, 60.0f)},
    {19, Slot(T::Lock19, 0, 0.0f)},
    {20, Slot(T::Lock19, 0, -60.0f)},
    {21, Slot(T::Lock19, 0, 60.0f)},
    {22, Slot(T::Bumper, 0, 0.0f)},
    {29, Slot(T::Bumper, 0, -60.0f)},
    {30, Slot(T::Bumper, 0, 60.0f)},
    {23, Slot(T::Bumper, 1, 0.0f)},
    {33, Slot(T::Bumper, 1, -60.0f)},
    {34, Slot(T::Bumper, 1, 60.0f)},
    {26, Slot(T::Question)},
    {27, RandomColour()},
    {28, RandomColour()},
    {50, RandomColour()},
    // 51 is the kid subtype; put in the kind field it still shows a plain bubble.
    {51, RandomColour()},
    {52, RandomColour()},
    {53, RandomColour()},
    {54, RandomColour()},
    {55, RandomColour()},
    {56, RandomColour()},
    {57, RandomColour()},
    {58, RandomColour()},
    {59, RandomColour()},
    {60, RandomColour()},
    {61, RandomColour()},
    {35, Slot(T::Chain35, 0, 0.0f)},
    {36, Slot(T::Chain35, 0, -60.0f)},
    {37, Slot(T::Chain35, 0, 60.0f)},
    {38, Slot(T::Chain38, 0, 0.0f)},
    {39, Slot(T::Chain38, 0, -60.0f)},
    {40, Slot(T::Chain38, 0, 60.0f)},
    {41, Slot(T::Bumper, 2, 0.0f)},
    {42, Slot(T::Bumper, 2, -60.0f)},
    {43, Slot(T::Bumper, 2, 60.0f)},
    {44, Slot(T::Lock44, 0, 0.0f)},
    {45, Slot(T::Lock44, 0, -60.0f)},
    {46, Slot(T::Lock44, 0, 60.0f)},
    {47, Slot(T::Lock47, 0, 0.0f)},
    {48, Slot(T::Lock47, 0, -60.0f)},
    {49, Slot(T::Lock47, 0, 60.0f)},
    {63, Slot(T::Special, 3)},
    {64, Slot(T::LanternDrain)},
    {65, Slot(T::Gift)},
    {66, Slot(T::Gift)},
    {67, Slot(T::Gift)},
    {68, Slot(T::Gift)},
    {69, Slot(T::NormalBubble, 5)},
    {70, Slot(T::NormalBubble, 6)},
    {72, Slot(T::Smoke)},
    {73, Slot(T::Smoke)},
    {76, Slot(T::Smoke)},
    {77, Slot(T::Smoke)},
    {78, Slot(T::Cannon)},
    {79, Slot(T::Cannon)},
    {80, Slot(T::Cannon)},
    {81, Slot(T::Cannon)},
    {82, Slot(T::Cannon)},
    {83, Slot(T::Cannon)},
    {100, Slot(T::Kid)},
    {156, Slot(T::DragonEffect)},
    {157, Slot(T::ScoredText)},
    {200, Slot(T::Dog)},
    {300, Slot(T::Plus)},
    {999, Slot(T::Transparent)},
};

// Rows are found by field name, so their order carries no meaning. The views point at string
// literals, so they stay valid for the whole run.
constexpr TutorialTextEntry kTutorialTexts[] = {
    {"tutorial_1_1_1", "Tap where you want to throw!"},
    {"tutorial_1_1_2", "Match 3 Bubbles of the same color to pop!"},
    {"tutorial_1_1_3", ""},
    {"tutorial_1_2_1", "Tap Play to start a level"},
    {"tutorial_1_2_2", "Rescue all the kids to win"},
    {"tutorial_1_2_3", "Complete the level before you run out of bubbles"},
    {"tutorial_1_3_1", "Tap here to switch bubbles!"},
    {"tutorial_1_4_1", "Bounce off walls to make skill shots!"},
    {"tutorial_1_5_1", "Fill lanterns by popping or dropping bubbles of that color!"},
    {"tutorial_1_5_2", "Tap the lantern to activate Fire!"},
    {"tutorial_1_5_3", "Fire explodes when it lands!"},
    {"tutorial_1_6_1", "Fire explodes when popped!"},
    {"tutorial_1_7_1", "Tap an empty lantern to fill it instantly!"},
    {"tutorial_1_7_2", "You can refill lanterns with coins."},
    {"tutorial_1_8_1", "The Vine grows up when you throw it!"},
    {"tutorial_1_8_2", "Tap the lantern to activate Vine!"},
    {"tutorial_1_9_1", "The Vine clears bubbles when popped!"},
    {"tutorial_1_10_1", "Combine lanterns to create a Combo Blast!"},
    {"tutorial_1_10_2", "Combo Blast pops more bubbles!"},
    {"tutorial_2_1_1", "Metal Bubbles cannot be matched. Drop them by popping bubbles around them!"},
    {"tutorial_2_2_1", "Rainbow Bubble can be matched with any color!"},
    {"tutorial_2_3_1", "The Super Aim gives you more precise aiming, even off wall bounces!"},
    {"tutorial_2_3_2", "The Super Aim gives you more precise aiming, even off wall bounces!"},
    {"tutorial_2_4_1", ""},
    {"tutorial_2_4_2", "The Super Swap lets you see the next 3 bubbles and swap between them!"},
    {"tutorial_2_5_1", "Water washes away an entire row of bubbles!"},
    {"tutorial_2_5_2", "Tap the lantern to activate Water!"},
    {"tutorial_2_6_1", "Water washes away an entire row of bubbles when popped!"},
    {"tutorial_2_7_1", "The more lanterns you combine, the bigger the blast!"},
    {"tutorial_2_7_2", "Combine lanterns to create a Super Combo Blast!"},
    {"tutorial_2_7_3", "The more lanterns you combine, the bigger the blast!"},
    {"tutorial_2_8_1", "Sun shoots rays in 3 directions!"},
    {"tutorial_2_8_2", "Tap the lantern to activate Sun!"},
    {"tutorial_2_10_1", "Combine all lanterns to create an Ultra Combo Blast!"},
    {"tutorial_3_1_1", "Pop bubbles next to a Frozen Bubble to thaw its ice layer!"},
    {"tutorial_3_2_1", "Unleash the Eagle Bubbles to destroy 9 bubble rows!"},
    {"tutorial_4_1_1", "Avoid Spike Bubbles - They will pop any unmatched bubbles that touch them!"},
    {"tutorial_5_1_1", "Bumper bubbles bounce away bubbles that come their way"},
    {"tutorial_6_1_1", "The Morph Bubbles change color every move!"},
    {"tutorial_7_1_1", "Pop the bubble with the lock on it to break the chain!"},
    {"tutorial_7_1_2", "Remember to use lanterns! They can help you break locks!"},
    {"tutorial_8_1_1", "Don't pop the Bandit bubble or he will steal 2 of your supply bubbles!"},
    {"tutorial_9_1_1", "Pop the + Bubble to get 2 more supply bubbles!"},
    {"tutorial_10_1_1", "Don't pop the Death Bubbles or it's round over!"},
    // The sun bubble, and the mechanics of worlds 11 to 17, each at its first level.
    {"tutorial_2_9_1", "Sun shoots rays in 3 directions when popped!"},
    {"tutorial_11_1_1", "Clouds hold up the bubbles hanging from them. A cloud left on its own bursts!"},
    {"tutorial_12_1_1", "Smoke hides bubbles, and it comes and goes with every throw!"},
    {"tutorial_13_1_2", "Keep bubbles away from the Lantern Drain, or it empties your lanterns!"},
    {"tutorial_14_1_1", "Pop a bubble next to a Gift to open it and see what is inside!"},
    {"tutorial_15_1_2", "Cannons fire new bubbles onto the board every few throws!"},
    {"tutorial_16_1_1", "Some bubbles take a new color each time you play the level!"},
    {"tutorial_17_1_2", "Pop a bubble with a lantern on it to fill that lantern at once!"},
    {"tutorial_22_1_1", "Woah, look! A new bubble color, pop them!"},
    {"tutorial_10_2_1", ""},
    {"tutorial_13_1_1", ""},
    {"tutorial_15_1_1", ""},
    {"tutorial_17_1_1", ""},
    {"tutorial_17_2_1", ""},
    {"tutorial_18_10_1", ""},
    {"tutorial_24_1_1", "Here comes another new color: pink! Pop them too!"},
    {"tutorial_27_1_1", ""},
    {"tutorial_37_1_1", ""},
    {"tutorial_43_1_1", ""},
    {"tutorial_47_1_1", ""},
};

// Orientation by position in a triple: first 1, second 3, third 2.
int TripleOrientation(int id, std::initializer_list<int> firsts) {
    // Works only for triples with consecutive IDs. With firsts 16, 35 and 38, ID 36 is 35 + 1 and
    // gives 3, the −60° variant; an ID in no triple gives 0, which callers read as "not this
    // kind".
    for (int first : firsts) {
        if (id == first) return 1;
        if (id == first + 1) return 3;
        if (id == first + 2) return 2;
    }
    return 0;
}

}  // namespace

// Lists the colours one by one because the IDs are not contiguous: purple and pink sit at 69 and
// 70, far from the first four.
bool BubbleCatalogue::IsNormalID(int id) {
    return id == BLUE || id == RED || id == YELLOW || id == GREEN || id == PURPLE || id == PINK;
}

// The firsts must match the upright chain rows of the kind table; 18 gives 2, as its row is turned
// by +60°.
int BubbleCatalogue::ChainOrientation(int id) { return TripleOrientation(id, {16, 35, 38}); }
// CanRemovable relies on this too, so a lock triple missing here would also resist elemental
// effects.
int BubbleCatalogue::LockOrientation(int id) { return TripleOrientation(id, {19, 44, 47}); }

bool BubbleCatalogue::IsABounce(int id) {
    switch (id) {
        // Bumper triples are split up, such as 22 with 29 and 30, so TripleOrientation cannot
        // serve them and each ID is listed.
        case 22: case 23: case 29: case 30: case 33: case 34: case 41: case 42: case 43: return true;
        default: return false;
    }
}

// 74 and 75 are not smoke, so this cannot be written as a range.
bool BubbleCatalogue::IsSmoke(int id) { return id == 72 || id == 73 || id == 76 || id == 77; }
bool BubbleCatalogue::IsCannon(int id) { return id >= ID_FIRST_CANNON && id <= ID_LAST_CANNON; }
// 51 draws a random colour in the kind table but is not in RandomRange, so the answer for it is
// false.
bool BubbleCatalogue::isRandomID(int value) { return RandomIndexOf(value) >= 0; }

// The position is the distance from the start of the array: 27 gives 0, 50 gives 2 and 61 gives
// 12.
int BubbleCatalogue::RandomIndexOf(int value) {
    const auto it = std::find(RandomRange.begin(), RandomRange.end(), value);
    return it == RandomRange.end() ? -1 : static_cast<int>(it - RandomRange.begin());
}

bool BubbleCatalogue::CanRemovable(int id, int& lockOut) {
    // Covers the colours 0 to 4 and the power and rainbow kinds 5 to 9 in one test.
    if (id < 10) return true;
    // Locks are tested before the switch because they alone report an orientation: ID 45 sets
    // lockOut to 3. Chains match nothing here and end up not removable.
    if (const int lock = LockOrientation(id)) {
        lockOut = lock;
        return true;
    }
    switch (id) {
        case 12: case 13: case 26: case 63: case 64: case 69: case 70:
        case 72: case 73: case 76: case 77: return true;
        // Kinds that reach this point and are not cannons resist the effect, among them metal,
        // spike, bumpers and gifts.
        default: return IsCannon(id);
    }
}

BubbleTemplateRef BubbleCatalogue::TemplateFor(int id) {
    for (const auto& row : kKinds)
        if (row.id == id) return row.ref;
    // The default reference names the Unknown slot, so an ID without a row, such as 14, can be
    // told from a real template.
    return {};
}

// Must agree with the colour rows of the kind table, where 69 and 70 also use indices 5 and 6.
int BubbleCatalogue::NormalTemplateIndex(int colour) {
    if (colour >= BLUE && colour <= FIFTH_COLOUR) return colour;
    if (colour == PURPLE) return 5;
    if (colour == PINK) return 6;
    return -1;
}

int BubbleCatalogue::GetRandomNormalBubble(int level) {
    // The upper bound is exclusive: level 210 draws 0 to 3, level 211 draws 0 to 5. The result is
    // a template index and not a colour ID, so 5 means the bubble whose ID is 69.
    return engine::Random::Range(0, level <= LAST_FOUR_COLOUR_LEVEL ? 4 : 6);
}

int BubbleCatalogue::UnknownIDColour(int id) {
    engine::Log::Write("WARNING !!!!!!!!!!!!!!!!!!! ID NOT EXIST  -> " + std::to_string(id));
    // Kept to 0 to 3, where colour ID and template index are the same number, so the caller can
    // use the result as both.
    return engine::Random::Range(0, 4);
}

BubbleTemplateRef BubbleCatalogue::ResolveTemplate(int id, int level, int& arg) {
    BubbleTemplateRef ref = TemplateFor(id);
    // A random kind such as 27 leaves arg alone, so the drawn colour is visible only in ref.index.
    // The flag is cleared because the reference is now final and must not be drawn again.
    if (ref.randomColour) {
        ref.index = GetRandomNormalBubble(level);
        ref.randomColour = false;
    } else if (ref.slot == BubbleTemplate::Unknown) {
        // An unlisted ID such as 14 that draws 2 returns NormalBubble index 2 and sets arg to 2,
        // so the caller can change the bubble's ID to match its look.
        arg = UnknownIDColour(id);
        ref = {BubbleTemplate::NormalBubble, arg, 0.0f, false};
    }
    return ref;
}

// An unlisted field gives nullopt. The returned view points into the static table, so the caller
// need not copy it.
std::optional<std::string_view> BubbleCatalogue::TutorialTextDefault(std::string_view fieldName) {
    for (const auto& e : kTutorialTexts)
        if (e.field == fieldName) return e.text;
    return std::nullopt;
}

std::span<const TutorialTextEntry> BubbleCatalogue::TutorialTextDefaults() { return kTutorialTexts; }
