/*
 * Checks the static tables and rules that turn a bubble ID into a class, an orientation, a
 * template and a colour. The tests scan wide ID ranges and compare whole sets, so an ID that is
 * wrongly accepted fails just as one that is missing. One sweep then holds the template table
 * against the predicates, which keeps the two descriptions of the same IDs in step. Random results
 * are checked by seeding, calling, seeding again and making the expected draw by hand, so the
 * number and the bounds of the draws matter.
 */
#include "board/BubbleCatalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"

using BC = BubbleCatalogue;
using T = BubbleTemplate;

namespace {

// Every ID in [low, high] the predicate accepts.
std::set<int> IdsWhere(const std::function<bool(int)>& pred, int low = -20, int high = 1100) {
    std::set<int> ids;
    for (int id = low; id <= high; ++id)
        if (pred(id)) ids.insert(id);
    return ids;
}

// Both ends are included: Span(16, 18) is 16, 17 and 18.
std::set<int> Span(int first, int last) {
    std::set<int> s;
    for (int i = first; i <= last; ++i) s.insert(i);
    return s;
}

std::set<int> Union(std::initializer_list<std::set<int>> parts) {
    std::set<int> s;
    for (const auto& p : parts) s.insert(p.begin(), p.end());
    return s;
}

}  // namespace

TEST(BubbleCatalogueTest, ClassificationSets) {
    // ID 4 is absent although it has a normal template, so this predicate cannot stand in for
    // having a colour template.
    EXPECT_EQ(IdsWhere(BC::IsNormalID), (std::set<int>{0, 1, 2, 3, 69, 70}));
    EXPECT_EQ(IdsWhere(BC::IsABounce), (std::set<int>{22, 23, 29, 30, 33, 34, 41, 42, 43}));
    EXPECT_EQ(IdsWhere(BC::IsSmoke), (std::set<int>{72, 73, 76, 77}));
    EXPECT_EQ(IdsWhere(BC::IsCannon), Span(78, 83));
    EXPECT_EQ(IdsWhere(BC::IsChain), Union({Span(16, 18), Span(35, 40)}));
    EXPECT_EQ(IdsWhere(BC::IsLock), Union({Span(19, 21), Span(44, 49)}));
    EXPECT_EQ(IdsWhere(BC::isRandomID), (std::set<int>{27, 28, 50, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61}));
}

// Within each run of three IDs the orientations go 1, 3, 2, not 1, 2, 3. An ID outside the chains
// gives 0 for the chain, and the same holds for locks.
TEST(BubbleCatalogueTest, LockOrientationByPositionInTriple) {
    struct Case {
        int id, chain, lock;
    };
    const Case cases[] = {
        {16, 1, 0}, {17, 3, 0}, {18, 2, 0}, {35, 1, 0}, {36, 3, 0}, {37, 2, 0}, {38, 1, 0}, {39, 3, 0}, {40, 2, 0},
        {19, 0, 1}, {20, 0, 3}, {21, 0, 2}, {44, 0, 1}, {45, 0, 3}, {46, 0, 2}, {47, 0, 1}, {48, 0, 3}, {49, 0, 2},
        {15, 0, 0}, {22, 0, 0}, {41, 0, 0}, {50, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BC::ChainOrientation(c.id), c.chain) << c.id;
        EXPECT_EQ(BC::LockOrientation(c.id), c.lock) << c.id;
    }
}

TEST(BubbleCatalogueTest, RandomRangeOrderIndexesPools) {
    // The order is fixed because a position in this array is the index of a colour pool; inserting
    // an ID in the middle would shift the pools after it. ID 52 comes fourth and so uses pool 3.
    EXPECT_EQ(BC::RandomRange, (std::array<int, 13>{27, 28, 50, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61}));
    EXPECT_EQ(BC::RandomIndexOf(27), 0);
    EXPECT_EQ(BC::RandomIndexOf(52), 3);
    EXPECT_EQ(BC::RandomIndexOf(61), 12);
    // 51 lies between two random kinds but is not one, so callers must handle -1 before indexing a
    // pool.
    EXPECT_EQ(BC::RandomIndexOf(51), -1);
}

TEST(BubbleCatalogueTest, CanRemovable) {
    const auto removable = IdsWhere([](int id) {
        int lock = 0;
        return BC::CanRemovable(id, lock);
    });
    // The lower end, -20, is just where the scan begins: each scanned ID below 10 is removable,
    // negative ones included.
    const auto expected = Union({Span(-20, 9), {12, 13, 26, 63, 64, 69, 70, 72, 73, 76, 77}, Span(78, 83),
                                 Span(19, 21), Span(44, 49)});
    EXPECT_EQ(removable, expected);

    // Locks report their orientation; everything else leaves lockOut alone.
    for (auto [id, lock] : {std::pair{19, 1}, {20, 3}, {21, 2}, {44, 1}, {48, 3}, {49, 2}}) {
        // Starts from a value that is no orientation, which makes a missing write visible.
        int out = -7;
        EXPECT_TRUE(BC::CanRemovable(id, out));
        EXPECT_EQ(out, lock) << id;
    }
    // Mixes removable IDs such as 12 and 72 with refused ones such as 10 and 16, because neither
    // result may touch the output unless the ID is a lock.
    for (int id : {12, 72, 80, 16, 10, 999}) {
        int out = -7;
        BC::CanRemovable(id, out);
        EXPECT_EQ(out, -7) << id;
    }
}

TEST(BubbleCatalogueTest, TemplateTable) {
    struct Case {
        int id;
        BubbleTemplateRef ref;
    };
    // In each reference the second value is an index within the slot and the third an angle in
    // degrees. ID 34, for example, is bumper 1 turned by 60.
    const Case cases[] = {
        {0, {T::NormalBubble, 0}},      {3, {T::NormalBubble, 3}},    {4, {T::NormalBubble, 4}},
        {69, {T::NormalBubble, 5}},     {70, {T::NormalBubble, 6}},   {5, {T::Fire}},
        {6, {T::Water}},                {7, {T::Leaf}},               {8, {T::Sun}},
        {9, {T::Rainbow}},              {10, {T::Metal}},             {11, {T::Spike}},
        {12, {T::Ice}},                 {13, {T::Special, 2}},        {63, {T::Special, 3}},
        {15, {T::DragonEgg}},           {16, {T::Chain16, 0, 0}},     {17, {T::Chain16, 0, -60}},
        {18, {T::Chain16, 0, 60}},      {37, {T::Chain35, 0, 60}},    {39, {T::Chain38, 0, -60}},
        {19, {T::Lock19, 0, 0}},        {45, {T::Lock44, 0, -60}},    {49, {T::Lock47, 0, 60}},
        {22, {T::Bumper, 0, 0}},        {29, {T::Bumper, 0, -60}},    {30, {T::Bumper, 0, 60}},
        {23, {T::Bumper, 1, 0}},        {33, {T::Bumper, 1, -60}},    {34, {T::Bumper, 1, 60}},
        {41, {T::Bumper, 2, 0}},        {42, {T::Bumper, 2, -60}},    {43, {T::Bumper, 2, 60}},
        {26, {T::Question}},            {64, {T::LanternDrain}},      {65, {T::Gift}},
        {68, {T::Gift}},                {72, {T::Smoke}},             {77, {T::Smoke}},
        {78, {T::Cannon}},              {83, {T::Cannon}},            {999, {T::Transparent}},
        {100, {T::Kid}},                {156, {T::DragonEffect}},     {157, {T::ScoredText}},
        {200, {T::Dog}},                {300, {T::Plus}},
    };
    for (const auto& c : cases) EXPECT_EQ(BC::TemplateFor(c.id), c.ref) << c.id;

    // Samples the gaps between known IDs and both sides of single entries, such as 99 and 101
    // around 100, where a range that is too wide would show.
    for (int id : {14, 24, 25, 31, 32, 62, 71, 74, 75, 84, 99, 101, 155, 158, 301, 998, -1})
        EXPECT_EQ(BC::TemplateFor(id).slot, T::Unknown) << id;
    // Random kinds are marked by a flag, since their template is known only after a colour is
    // drawn.
    for (int id : BC::RandomRange) EXPECT_TRUE(BC::TemplateFor(id).randomColour) << id;
}

TEST(BubbleCatalogueTest, TemplateTableAgreesWithPredicates) {
    // Goes through the IDs one by one so that a kind added to the table but not to its predicate,
    // or the reverse, fails with its ID in the trace.
    for (int id = -5; id <= 1000; ++id) {
        SCOPED_TRACE(id);
        const auto ref = BC::TemplateFor(id);
        const bool chainSlot = ref.slot == T::Chain16 || ref.slot == T::Chain35 || ref.slot == T::Chain38;
        const bool lockSlot = ref.slot == T::Lock19 || ref.slot == T::Lock44 || ref.slot == T::Lock47;
        EXPECT_EQ(chainSlot, BC::IsChain(id));
        EXPECT_EQ(lockSlot, BC::IsLock(id));
        EXPECT_EQ(ref.slot == T::Bumper, BC::IsABounce(id));
        EXPECT_EQ(ref.slot == T::Smoke, BC::IsSmoke(id));
        EXPECT_EQ(ref.slot == T::Cannon, BC::IsCannon(id));
        if (BC::isRandomID(id)) {
            EXPECT_TRUE(ref.randomColour);
        }
        // The fifth colour is named separately because IsNormalID does not cover it, yet it must
        // still map to a normal template.
        if (BC::IsNormalID(id) || id == BC::FIFTH_COLOUR) {
            EXPECT_EQ(ref, (BubbleTemplateRef{T::NormalBubble, BC::NormalTemplateIndex(id)}));
        }
        // The angle follows the lock orientation of the same triple.
        const int orientation = BC::ChainOrientation(id) + BC::LockOrientation(id);
        if (orientation) {
            // Orientation 1 means 0 degrees, 3 means -60 and 2 means 60. ID 36 has orientation 3
            // and so must be turned by -60.
            EXPECT_EQ(ref.angleZ, orientation == 1 ? 0.0f : orientation == 3 ? -60.0f : 60.0f);
        }
        // Bumpers are left out because they can be turned as well, though they have no orientation
        // number to compare with.
        if (!chainSlot && !lockSlot && ref.slot != T::Bumper) {
            EXPECT_EQ(ref.angleZ, 0.0f);
        }
    }
}

TEST(BubbleCatalogueTest, NormalTemplateIndex) {
    // The index follows the ID up to 4 and then closes the gap, so 69 is 5 and 70 is 6. IDs
    // without a colour template give -1, which must not be used as an index.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {69, 5}, {70, 6}, {5, -1}, {68, -1}, {-1, -1}};
    for (auto [colour, index] : cases) EXPECT_EQ(BC::NormalTemplateIndex(colour), index) << colour;
}

TEST(BubbleCatalogueTest, RandomNormalBubbleWidensAfterLevel210) {
    const auto drawn = [](int level) {
        std::set<int> seen;
        // With at most six outcomes, 600 draws make a missing value practically impossible, so the
        // exact set can be compared.
        for (int i = 0; i < 600; ++i) seen.insert(BC::GetRandomNormalBubble(level));
        return seen;
    };
    engine::Random::Seed(11);
    EXPECT_EQ(drawn(1), (std::set<int>{0, 1, 2, 3}));
    // Level 210 still draws from four colours; the wider range begins at 211.
    EXPECT_EQ(drawn(210), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(drawn(211), (std::set<int>{0, 1, 2, 3, 4, 5}));

    // It is the game's random source, so a seed replays it.
    engine::Random::Seed(5);
    const int a = BC::GetRandomNormalBubble(250);
    engine::Random::Seed(5);
    // The upper bound is exclusive, so this is a draw from 0 to 5. It also shows that the function
    // takes its number straight from the shared generator.
    EXPECT_EQ(a, engine::Random::Range(0, 6));
}

TEST(BubbleCatalogueTest, UnknownIdWarnsAndBecomesAColour) {
    // The log is shared between tests, and the comparison below expects exactly one line.
    engine::Log::Clear();
    engine::Random::Seed(3);
    int arg = -1;
    const auto ref = BC::ResolveTemplate(14, 1, arg);
    // Rewinds the generator so that the next draw repeats the one made inside ResolveTemplate.
    engine::Random::Seed(3);
    const int expected = engine::Random::Range(0, 4);
    // The replacement colour is reported twice, through the output argument and as the template
    // index, and both must come from the same draw.
    EXPECT_EQ(arg, expected);
    EXPECT_EQ(ref, (BubbleTemplateRef{T::NormalBubble, expected}));
    EXPECT_EQ(engine::Log::Lines(), (std::vector<std::string>{"WARNING !!!!!!!!!!!!!!!!!!! ID NOT EXIST  -> 14"}));

    std::set<int> colours;
    // Each call logs its own warning, which is why only the last line is checked afterwards.
    for (int i = 0; i < 200; ++i) colours.insert(BC::UnknownIDColour(155));
    EXPECT_EQ(colours, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(engine::Log::Lines().back(), "WARNING !!!!!!!!!!!!!!!!!!! ID NOT EXIST  -> 155");
    engine::Log::Clear();
}

TEST(BubbleCatalogueTest, ResolveTemplateKnownAndRandomKinds) {
    engine::Log::Clear();
    int arg = -1;
    EXPECT_EQ(BC::ResolveTemplate(17, 1, arg), (BubbleTemplateRef{T::Chain16, 0, -60}));
    EXPECT_EQ(BC::ResolveTemplate(999, 1, arg).slot, T::Transparent);

    engine::Random::Seed(9);
    // Level 260 is past the limit, so the random kind draws from six colours, not four.
    const auto random = BC::ResolveTemplate(27, 260, arg);
    engine::Random::Seed(9);
    EXPECT_EQ(random, (BubbleTemplateRef{T::NormalBubble, engine::Random::Range(0, 6)}));
    EXPECT_EQ(arg, -1);  // only the unknown path writes it
    // Known and random kinds are normal input and must not leave a warning.
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST(BubbleCatalogueTest, TutorialTextDefaults) {
    const std::pair<const char*, const char*> cases[] = {
        {"tutorial_1_1_1", "Tap where you want to throw!"},
        {"tutorial_1_2_2", "Rescue all the kids to win"},
        {"tutorial_2_3_2", "The Super Aim gives you more precise aiming, even off wall bounces!"},
        {"tutorial_2_7_3", "The more lanterns you combine, the bigger the blast!"},
        {"tutorial_8_1_1", "Don't pop the Bandit bubble or he will steal 2 of your supply bubbles!"},
        {"tutorial_22_1_1", "Woah, look! A new bubble color, pop them!"},
        {"tutorial_24_1_1", "Here comes another new color: pink! Pop them too!"},
        {"tutorial_1_1_3", ""},
        {"tutorial_47_1_1", ""},
    };
    for (auto [field, text] : cases) {
        const auto got = BC::TutorialTextDefault(field);
        // Stops here when the field is unknown, because the next line dereferences the optional.
        ASSERT_TRUE(got) << field;
        EXPECT_EQ(*got, text) << field;
    }
    // An unknown field gives no value at all, unlike tutorial_1_1_3 above, which is known and has
    // an empty text. Callers have to keep the two cases apart.
    EXPECT_FALSE(BC::TutorialTextDefault("tutorial_99_1_1"));
    EXPECT_FALSE(BC::TutorialTextDefault(""));

    std::set<std::string_view> fields;
    // insert reports false for a name that is already in the set, so a field listed twice in the
    // table fails with its name.
    for (const auto& e : BC::TutorialTextDefaults()) EXPECT_TRUE(fields.insert(e.field).second) << e.field;
}
