/*
 * Checks a text table kept in static state: exact keys, empty text for what is absent, and loading
 * from a JSON object on top of existing entries. The fixture clears the table around every test
 * because it outlives them.
 */
#include "engine/Localization.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

using engine::Localization;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::Clear();
        engine::Log::Clear();
    }
    void TearDown() override { Localization::Clear(); }
};

TEST_F(LocalizationTest, MissingKeysReadAsEmptyText) {
    EXPECT_EQ(Localization::Get("Rate App"), "");
    Localization::Set("Rate App", "Rate us");
    Localization::Set("Level", "");
    EXPECT_EQ(Localization::Get("Rate App"), "Rate us");
    EXPECT_EQ(Localization::Get("rate app"), "") << "keys are exact";
    EXPECT_TRUE(Localization::Has("Level"));
    EXPECT_EQ(Localization::Get("Level"), "") << "an empty translation is kept as such";
}

TEST_F(LocalizationTest, LoadMergesAnObjectAndRefusesAnythingElseWhole) {
    Localization::Set("coins", "coins");
    // "coins" is replaced and "Level" added; the number and the nested object are dropped without
    // failing the load, hence the count of 2.
    ASSERT_TRUE(Localization::Load(R"({"Level": "Niveau", "coins": "pi\u00e8ces", "count": 3, "nested": {"a": "b"}})"));
    EXPECT_EQ(Localization::Get("Level"), "Niveau");
    // The literal is split because \xa8 would otherwise take the hex digits c and e into the
    // escape.
    EXPECT_EQ(Localization::Get("coins"), "pi\xc3\xa8" "ces");
    EXPECT_EQ(Localization::Get("count"), "");
    EXPECT_FALSE(Localization::Has("nested"));
    EXPECT_TRUE(engine::Log::Contains("'count' is not text"));
    EXPECT_EQ(Localization::Count(), 2u);

    // Truncated JSON, an array, a bare string and empty input must each leave the earlier entries
    // untouched.
    for (const char* bad : {R"({"Level": "Stufe", )", R"(["Level", "Stufe"])", R"("Level")", ""}) {
        EXPECT_FALSE(Localization::Load(bad)) << bad;
        EXPECT_EQ(Localization::Get("Level"), "Niveau") << bad;
        EXPECT_EQ(Localization::Count(), 2u) << bad;
    }
}

}  // namespace
