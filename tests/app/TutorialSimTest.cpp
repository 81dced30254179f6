// The hints in the real game scene, played by the simulator: the first
// level's tap, the swap level's wait, the fire lantern's wait for its use,
// a gift given once, and the switch that turns them all off.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim/SimScript.h"
#include "app/sim/Simulator.h"
#include "engine/PreferenceStore.h"
#include "tests/app/SimRun.h"
#include "tests/board/TempDataFolder.h"

namespace {

using Json = nlohmann::ordered_json;

SimRun Play(const TempDataFolder& data, int level, const char* script, bool tutorials = true, double seconds = 60) {
    SimOptions o;
    o.level = level;
    o.script = SimScript::Parse(script);
    o.tutorials = tutorials;
    o.maxSeconds = seconds;
    o.dataDir = data.path();
    o.contentDir = BL_CONTENT_DIR;
    return RunSim(std::move(o));
}

std::uint64_t FrameOf(const Json& e) { return e["frame"].get<std::uint64_t>(); }

// The "tutorial" events of a key: shown first, hidden after.
std::vector<const Json*> Hint(const SimRun& run, const std::string& key) {
    std::vector<const Json*> out;
    for (const Json* e : run.Named("tutorial"))
        if ((*e)["key"] == key) out.push_back(e);
    return out;
}

TEST(TutorialSimTest, LevelOnesHintComesAfterReadyGoATapEndsItAndTheShotGoesWhereAimed) {
    TempDataFolder data;
    // The script's clock starts with the board, three seconds before "Ready Go".
    const SimRun run = Play(data, 1, "wait 5\ntap\nshoot 80\nwait 1\n");
    const auto hint = Hint(run, "tutorial_1_1_1");
    ASSERT_EQ(hint.size(), 2u);
    EXPECT_EQ((*hint[0])["text"], "Tap where you want to throw!");
    EXPECT_TRUE((*hint[0])["shown"].get<bool>());
    const auto ready = run.Named("ready");
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(FrameOf(*hint[0]), FrameOf(*ready[0]));
    EXPECT_FALSE((*hint[1])["shown"].get<bool>());
    EXPECT_FALSE(hint[1]->contains("text"));
    // Hidden by the tap, two seconds after it showed; the first shot is the aimed one.
    EXPECT_NEAR(static_cast<double>(FrameOf(*hint[1])), 5 * 60, 4);
    EXPECT_GT(FrameOf(*hint[1]) - FrameOf(*hint[0]), 100u);
    const auto shots = run.Named("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ((*shots[0])["angle"].get<float>(), 80.0f);
    EXPECT_GT(FrameOf(*shots[0]), FrameOf(*hint[1]));
}

TEST(TutorialSimTest, TheSwapHintWaitsForASwapOrGivesInToATapWhenNoneComes) {
    TempDataFolder data;
    const SimRun swapped = Play(data, 3, "wait 6\nswap\nwait 1\n");
    const auto hint = Hint(swapped, "tutorial_1_3_1");
    ASSERT_EQ(hint.size(), 2u);
    // Up until the swap three seconds in, and gone with it (0.57 s of motion).
    EXPECT_NEAR(static_cast<double>(FrameOf(*hint[1])), 6 * 60 + 34, 6);

    // A player who only shoots: the shot waits, then a tap ends the hint.
    const SimRun shot = Play(data, 3, "shoot 80\nwait 1\n");
    const auto held = Hint(shot, "tutorial_1_3_1");
    ASSERT_EQ(held.size(), 2u);
    const auto shots = shot.Named("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_GE(FrameOf(*held[1]) - FrameOf(*held[0]), 4u * 60u);
    EXPECT_GT(FrameOf(*shots[0]), FrameOf(*held[1]));
}

TEST(TutorialSimTest, TheFireLanternHintFillsTheLanternAndWaitsForItsUse) {
    TempDataFolder data;
    const SimRun run = Play(data, 5, "shoot 80\nwait 3\nlantern red\nwait 5\n");
    const auto hint = Hint(run, "tutorial_1_5_2");
    ASSERT_EQ(hint.size(), 2u);
    EXPECT_EQ((*hint[0])["text"], "Tap the lantern to activate Fire!");
    bool filled = false;
    for (const Json* e : run.Named("lantern"))
        filled = filled || ((*e)["color"] == "red" && (*e)["fill"].get<float>() >= 0.999f &&
                            FrameOf(*e) <= FrameOf(*hint[0]));
    EXPECT_TRUE(filled) << "the red lantern is full when the hint asks for it";
    const auto powers = run.Named("power");
    ASSERT_FALSE(powers.empty());
    EXPECT_EQ((*powers[0])["effectID"], 1);
    // Still up when the power reaches the bubble; gone once the lantern's use ends.
    EXPECT_GT(FrameOf(*hint[1]), FrameOf(*powers[0]));
}

TEST(TutorialSimTest, AGiftTutorialGivesItsBoosterOnceAcrossPlays) {
    TempDataFolder data;
    for (int play = 1; play <= 2; ++play) {
        SCOPED_TRACE("play " + std::to_string(play));
        const SimRun run = Play(data, 12, "wait 3\n", true, 5);
        EXPECT_EQ(Hint(run, "tutorial_2_2_1").size(), 1u);
        data.Reload();
        EXPECT_EQ(engine::PreferenceStore::GetInt("rainbow", 0), 1);
    }
}

TEST(TutorialSimTest, WithTutorialsOffNoneShowsAndNothingIsGiven) {
    TempDataFolder data;
    for (int level : {1, 3, 5, 12}) {
        const SimRun run = Play(data, level, "shoot 80\nwait 3\n", false, 20);
        EXPECT_TRUE(run.Named("tutorial").empty()) << level;
    }
    data.Reload();
    EXPECT_EQ(engine::PreferenceStore::GetInt("rainbow", 0), 0);
}

}  // namespace
