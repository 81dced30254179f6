// The shipped tutorial list against the hint texts and the levels it
// talks about.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "board/BubbleCatalogue.h"
#include "board/GlobalData.h"
#include "engine/Resources.h"

namespace {

using C = BubbleCatalogue;
using nlohmann::json;

// True only when the whole text is one decimal integer that fits an int: "12x" stops at the x and
// fails, and so do "" and " 3". v is written even when the tail is junk ("12x" leaves 12), so use
// it only after a true result.
bool IsInt(const std::string& s, int& v) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc{} && end == s.data() + s.size();
}

// The same whole-text rule for a float: "-0.5" passes, "0.5f" stops at the f and fails.
bool IsNumber(const std::string& s) {
    float v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc{} && end == s.data() + s.size();
}

// "tutorial_<world>_<level>_<n>" -> (world, level).
std::pair<int, int> WorldLevel(const std::string& key) {
    // The zeros stay for a key that doesn't match the pattern. "tutorial_2_3_1" gives (2, 3); the
    // last number is not read.
    int world = 0;
    int level = 0;
    std::sscanf(key.c_str(), "tutorial_%d_%d_", &world, &level);
    return {world, level};
}

class TutorialListContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream in(std::string(BL_CONTENT_DIR) + "/TutorialList.json", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // With exceptions off, bad JSON or an unreadable file yields a discarded value, which is
        // not an object. The first test then reports it through its is_object check.
        list_ = json::parse(text, nullptr, false);
        // Clears what earlier suites left in the static level data, so that LevelOf doesn't find a
        // level of theirs.
        GlobalData::ResetForTests();
        engine::Resources::SetContentRoot(BL_CONTENT_DIR);
        GlobalData::LoadLevelData();
    }
    static void TearDownTestSuite() { GlobalData::ResetForTests(); }

    // Indexing a non-const object with an absent key adds a null instead of failing. A loop over
    // null runs zero times, so the is_array check in the first test is what catches a list without
    // entries.
    static const json& Entries() { return list_["TutorialList"]["Tutorial"]; }
    static std::string S(const json& e, const char* key) { return e.at(key).get<std::string>(); }
    // Laxer than IsInt: stoi reads "3x" as 3 and throws when no number leads the text.
    static int I(const json& e, const char* key) { return std::stoi(S(e, key)); }
    static bool B(const json& e, const char* key) { return S(e, key) == "True"; }
    // Worlds hold ten levels, so world 2, level 3 is level 13. Null when that level was not
    // loaded.
    static const MapData* LevelOf(const json& e) {
        const int n = (I(e, "@world") - 1) * 10 + I(e, "@level");
        const auto it = GlobalData::PreloadedMapData.find(n);
        return it == GlobalData::PreloadedMapData.end() ? nullptr : &it->second;
    }

    static inline json list_;
};

}  // namespace

TEST_F(TutorialListContentTest, EveryEntryIsWellFormed) {
    ASSERT_TRUE(list_.is_object());
    ASSERT_TRUE(Entries().is_array());
    const std::set<int> moments{0, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::set<int> dismissals{0, 1, 2, 11, 12, 13};
    for (const json& e : Entries()) {
        SCOPED_TRACE(e.dump());
        // ASSERT, not EXPECT: the reads further down would throw on an absent member.
        for (const char* key : {"@world", "@level", "@tutorialAppear", "@dismissMethod", "@showsOnce",
                                "@disableGameInput", "@fillBomb", "@fillSnake", "@fillHorz", "@fillFirework", "@text",
                                "@useArtPrefab", "@sui", "@xloc", "@yloc"})
            ASSERT_TRUE(e.contains(key) && e[key].is_string()) << key;
        int v = 0;
        for (const char* key : {"@world", "@level", "@tutorialAppear", "@dismissMethod"})
            EXPECT_TRUE(IsInt(S(e, key), v)) << key;
        for (const char* key : {"@showsOnce", "@disableGameInput", "@fillBomb", "@fillSnake", "@fillHorz",
                                "@fillFirework"})
            EXPECT_TRUE(S(e, key) == "True" || S(e, key) == "False") << key;
        EXPECT_TRUE(IsNumber(S(e, "@xloc")) && IsNumber(S(e, "@yloc")));
        EXPECT_TRUE(moments.count(I(e, "@tutorialAppear")));
        EXPECT_TRUE(dismissals.count(I(e, "@dismissMethod")));
        // The result is an optional, so a known hint with an empty text passes; only an unknown
        // key fails.
        EXPECT_TRUE(C::TutorialTextDefault(S(e, "@text"))) << "unknown hint text";
        // A hint's key names the level it belongs to: "tutorial_2_3_1" may only stand in an entry
        // of world 2, level 3.
        EXPECT_EQ(WorldLevel(S(e, "@text")), std::make_pair(I(e, "@world"), I(e, "@level")));
        if (!e.contains("TutorialArrow")) continue;
        for (const json& a : e["TutorialArrow"]) {
            for (const char* key : {"@direction", "@HUDAnchor", "@HUDSUIButtonOverride", "@xloc", "@yloc"})
                ASSERT_TRUE(a.contains(key) && a[key].is_string()) << key;
            // v is range-checked only if the parse succeeded, so a value left from an earlier read
            // can't pass.
            EXPECT_TRUE(IsInt(S(a, "@direction"), v) && v >= 0 && v <= 3);
            EXPECT_TRUE(IsNumber(S(a, "@xloc")) && IsNumber(S(a, "@yloc")));
        }
    }
}

TEST_F(TutorialListContentTest, EveryHintHasAnEntryAndEmptyOnesShowNothing) {
    std::map<std::string, int> count;
    for (const json& e : Entries()) ++count[S(e, "@text")];
    // Indexing the map gives 0 for a hint that no entry uses, so the check fails and prints its
    // name.
    for (const auto& field : C::TutorialTextDefaults()) {
        EXPECT_GE(count[std::string(field.field)], 1) << field.field;
    }
    for (const json& e : Entries()) {
        // An unknown key counts as "x", not as empty, and is skipped; EveryEntryIsWellFormed
        // reports it.
        if (!C::TutorialTextDefault(S(e, "@text")).value_or("x").empty()) continue;
        // A hint without text either fills lanterns unseen or has no moment.
        const int appear = I(e, "@tutorialAppear");
        // An empty text is thus refused at moments 0, 1 and 6, and at 3 when an art prefab is
        // named.
        const bool unseen = (appear == 3 && S(e, "@useArtPrefab").empty()) || appear == 2 || appear == 4 ||
                            appear == 5 || appear == 7 || appear == 8;
        EXPECT_TRUE(unseen) << S(e, "@text");
    }
}

TEST_F(TutorialListContentTest, LanternHintsHaveTheirLanternsFull) {
    for (const json& e : Entries()) {
        SCOPED_TRACE(S(e, "@text"));
        // Bomb, horz, snake, firework: rates below and the comparison with f use the same order,
        // since k pairs flag and rate.
        const bool fills[4] = {B(e, "@fillBomb"), B(e, "@fillHorz"), B(e, "@fillSnake"), B(e, "@fillFirework")};
        const MapData* md = LevelOf(e);
        if (!md) continue;
        const float rates[4] = {md->bombFill, md->horzFill, md->snakeFill, md->fireFill};
        for (int k = 0; k < 4; ++k)
            if (fills[k]) {
                EXPECT_GT(rates[k], 0.0f) << "fills lantern " << k << " the level does not show";
            }
        // Entries with moment 3 do the filling themselves, so they need no other entry before
        // them.
        if (I(e, "@dismissMethod") != 12 || I(e, "@tutorialAppear") == 3) continue;
        // Waiting for lanterns to be used: an unseen entry of the same level
        // fills exactly those lanterns first.
        bool filled = false;
        for (const json& f : Entries()) {
            if (I(f, "@tutorialAppear") != 3 || f["@world"] != e["@world"] || f["@level"] != e["@level"]) continue;
            // All four flags must agree. If e fills bomb and snake, an entry that fills bomb,
            // snake and horz doesn't count.
            filled = filled || (B(f, "@fillBomb") == fills[0] && B(f, "@fillHorz") == fills[1] &&
                                B(f, "@fillSnake") == fills[2] && B(f, "@fillFirework") == fills[3]);
        }
        EXPECT_TRUE(filled);
        // Without this, an entry with no flag set would be satisfied by a filler that fills
        // nothing.
        EXPECT_TRUE(fills[0] || fills[1] || fills[2] || fills[3]);
    }
}

TEST_F(TutorialListContentTest, BoostersAreGivenByTheirHintsAndProtectionMatchesTheBoard) {
    // Each booster and the one hint that may carry it in @sui.
    const std::map<std::string, std::string> gifts{{"RainbowBubble", "tutorial_2_2_1"},
                                                   {"PrecisionReticle", "tutorial_2_3_1"},
                                                   {"BubbleQueue", "tutorial_2_4_1"},
                                                   {"DragonBubble", "tutorial_3_2_1"}};
    std::set<std::string> given;
    for (const json& e : Entries()) {
        const std::string sui = S(e, "@sui");
        SCOPED_TRACE(S(e, "@text") + " " + sui);
        if (gifts.count(sui)) {
            EXPECT_EQ(S(e, "@text"), gifts.at(sui));
            // A set, so a booster named by several entries counts once and the final size check
            // means that all four were given.
            given.insert(sui);
        }
        const MapData* md = LevelOf(e);
        // False when the level isn't loaded, so a protection hint fails there, whereas the lantern
        // test skips such an entry.
        const auto has = [&](auto pred) {
            return md && std::any_of(md->bubbleData.begin(), md->bubbleData.end(), pred);
        };
        if (sui == "AntiDeath") {
            EXPECT_TRUE(has([](const auto& b) { return b[2] == C::ID_DEATH; }));
        }
        if (sui == "AntiLanternDrain") {
            EXPECT_TRUE(has([](const auto& b) { return b[2] == C::ID_LANTERN_DRAIN; }));
        }
        // Bandits are told by subtype, in b[3]; the two checks above look at the ID in b[2].
        if (sui == "AntiBandit") {
            EXPECT_TRUE(has([](const auto& b) { return b[3] == C::SUBTYPE_BANDIT; }));
        }
    }
    EXPECT_EQ(given.size(), gifts.size());
}
