// The headless simulator: its script and the level runs it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim/SimScript.h"
#include "app/sim/Simulator.h"
#include "board/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "tests/app/CliRun.h"
#include "tests/app/SimRun.h"
#include "tests/board/TempDataFolder.h"

using nlohmann::ordered_json;

namespace {

using cli::Fixture;
using cli::ReadText;
using cli::ScriptFixture;

// --- the script ---

TEST(SimScriptTest, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    const SimScript s = SimScript::Parse(
        "# opening\n"
        "\n"
        "shoot 90\n"
        "  shoot\t+12.5   # trailing comment\n"
        "swap\n"
        "wait 1.25\r\n"
        "wait 0\n"
        "tap");
    ASSERT_EQ(s.commands.size(), 6u);
    using K = SimCommand::Kind;
    // A field that the command does not use is expected to be 0, such as the angle of a wait.
    const struct {
        K kind;
        float angle;
        double seconds;
        int line;
    } want[] = {{K::Shoot, 90, 0, 3}, {K::Shoot, 12.5f, 0, 4}, {K::Swap, 0, 0, 5},
                {K::Wait, 0, 1.25, 6}, {K::Wait, 0, 0, 7},      {K::Tap, 0, 0, 8}};
    for (std::size_t i = 0; i < s.commands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.commands[i].kind, want[i].kind);
        EXPECT_FLOAT_EQ(s.commands[i].angle, want[i].angle);
        EXPECT_DOUBLE_EQ(s.commands[i].seconds, want[i].seconds);
        EXPECT_EQ(s.commands[i].line, want[i].line);
    }
}

TEST(SimScriptTest, NamesTheFirstLineItCannotRead) {
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"jump", 1},
        {"shoot 90\nshoot", 2},
        {"shoot 90 1 2", 1},
        {"shoot up", 1},
        {"shoot 90deg", 1},
        {"shoot nan", 1},
        {"shoot inf", 1},
        {"shoot 1e-50", 1},  // above 0, yet 0 as the float a shot keeps
        {"shoot 179.99999999", 1},
        {"# fine\n\nwait -1", 3},
        {"wait", 1},
        {"swap now", 1},
        {"tap 2", 1},
        {"SHOOT 90", 1},
        {"shoot 45\nwait 1\nfire 3\nshoot x", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            SimScript::Parse(c.text);
            // Reached only when Parse() accepted the text; the failure is noted and the other
            // cases still run.
            ADD_FAILURE() << "parsed";
        } catch (const SimScriptError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(std::string(e.what()).find("script line " + std::to_string(c.line) + ":"), std::string::npos)
                << e.what();
        }
    }
}

// --- level runs, in process ---


class SimTest : public ::testing::Test {
protected:
    // Leaves the level number, the seed and the time limit at their defaults; a test that needs
    // others changes the returned options before the run.
    SimOptions Options(const std::string& levelFile, const std::string& script) const {
        SimOptions o;
        o.levelFile = Fixture(levelFile);
        o.script = SimScript::Parse(script);
        o.dataDir = data.path();
        return o;
    }
    static SimRun Run(SimOptions o) { return RunSim(std::move(o)); }
    // One folder for the whole test, so a second run in the same test starts with what the first
    // one saved.
    TempDataFolder data;
};

TEST_F(SimTest, RescueLevelIsWonWithTheWorkedScoreAndSaved) {
    const SimRun run = Run(Options("sim_rescue.json", ReadText(ScriptFixture("rescue.txt"))));
    ASSERT_FALSE(run.events.empty());

    const ordered_json& start = run.events.front();
    EXPECT_EQ(start["event"], "start");
    EXPECT_EQ(start["level"], 1);
    EXPECT_EQ(start["seed"], 1);
    EXPECT_EQ(start["moves"], 5);
    EXPECT_EQ(start["target"], 1);
    EXPECT_EQ(start["targets"], ordered_json::array({500, 1000, 2000}));
    const ordered_json& g = start["geometry"];
    EXPECT_NEAR(g["leftWall"].get<double>(), -2.53, 1e-5);
    EXPECT_NEAR(g["rightWall"].get<double>(), 2.53, 1e-5);
    EXPECT_NEAR(g["radius"].get<double>(), 0.43, 1e-5);
    EXPECT_NEAR(g["collideRadius"].get<double>(), 0.29, 1e-5);
    EXPECT_NEAR(g["loaded"][0].get<double>(), 0.0, 1e-6);
    EXPECT_NEAR(g["loaded"][1].get<double>(), -3.3, 1e-5);
    EXPECT_LT(g["waiting"][0].get<double>(), g["loaded"][0].get<double>());
    EXPECT_NEAR(g["board"][0].get<double>(), -2.365, 1e-5);
    // Twelve reds and eleven blues. The pops and falls checked below account for every one of
    // them, so the single shot clears the board.
    EXPECT_EQ(start["board"]["bubbles"].size(), 23u);

    const auto shots = run.Named("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR((*shots[0])["angle"].get<double>(), 90.0, 1e-3);
    EXPECT_EQ((*shots[0])["ID"], 1);
    EXPECT_EQ((*shots[0])["shotsLeft"], 4);
    // The script's shot has to wait for the intro to end, although the script contains no wait.
    EXPECT_LT(run.IndexOf("ready"), run.IndexOf("shot"));

    const auto lands = run.Named("land");
    ASSERT_EQ(lands.size(), 1u);
    EXPECT_EQ((*lands[0])["y"], -1);
    EXPECT_EQ((*lands[0])["ID"], 1);

    // Twelve reds and the shot itself.
    const auto pops = run.Named("pop");
    ASSERT_EQ(pops.size(), 13u);
    int popPoints = 0;
    for (const auto* p : pops) {
        EXPECT_EQ((*p)["ID"], 1);
        popPoints += (*p)["points"].get<int>();
    }
    // Twelve pops at 10 points and one at 510 make 630. Only the sum is checked, so the order of
    // the pops is left open.
    EXPECT_EQ(popPoints, 12 * 10 + 510);

    const auto rescued = run.Named("rescued");
    ASSERT_EQ(rescued.size(), 1u);
    EXPECT_EQ((*rescued[0])["result"], 1);
    EXPECT_EQ((*rescued[0])["target"], 1);

    // The win is announced when the shot resolves; the blues fall after it.
    const int victory = run.IndexOf("victory");
    ASSERT_GE(victory, 0);
    EXPECT_GT(victory, run.IndexOf("land"));
    EXPECT_EQ(run.IndexOf("defeat"), -1);
    const auto falls = run.Named("fall");
    ASSERT_EQ(falls.size(), 11u);
    EXPECT_GT(run.IndexOf("fall"), victory);
    for (const auto* f : falls) {
        EXPECT_EQ((*f)["ID"], 0);
        // Eleven falls at 20 points add 220.
        EXPECT_EQ((*f)["points"], 20);
    }

    const ordered_json& end = run.events.back();
    EXPECT_EQ(end["event"], "end");
    EXPECT_EQ(end["outcome"], "won");
    // The pops give 630 and the falls 220, together 850; the other 2000 points appear in neither
    // of these events.
    EXPECT_EQ(end["score"], 2850);
    // The score is above all three targets of 500, 1000 and 2000.
    EXPECT_EQ(end["stars"], 3);
    EXPECT_EQ(end["shotsLeft"], 4);
    EXPECT_EQ(end["rescued"], 1);
    EXPECT_EQ(end["target"], 1);
    EXPECT_EQ(end["coins"], 3);
    EXPECT_EQ(run.result.outcome, "won");
    EXPECT_EQ(run.result.score, 2850);

    // Frames never go back.
    for (std::size_t i = 1; i < run.events.size(); ++i)
        EXPECT_GE(run.events[i]["frame"].get<std::uint64_t>(), run.events[i - 1]["frame"].get<std::uint64_t>());

    // What a new start of the game would read back.
    data.Reload();
    EXPECT_EQ(Utilities::PlayerPrefs::GetInt("LevelStar-1"), 3);
    EXPECT_TRUE(Utilities::PlayerPrefs::GetBool("LevelUnlocked-2"));
    EXPECT_EQ(Utilities::PlayerPrefs::GetInt("LevelHighScore-1"), 2850);
    // The coins are read from the engine's store directly, not through PlayerPrefs like the three
    // values above.
    EXPECT_EQ(engine::PreferenceStore::GetInt("coin"), 3);
}

TEST_F(SimTest, SameSeedAndScriptReplayTheSameEvents) {
    const std::string script = "shoot 75\nshoot 100\nshoot 90\n";
    const SimRun a = Run(Options("sim_rescue.json", script));
    // A second player's fresh install: the first run's coins are not there.
    TempDataFolder other;
    SimOptions o = Options("sim_rescue.json", script);
    o.dataDir = other.path();
    const SimRun b = Run(std::move(o));
    // The loop below uses one index for both lists, so a different length has to stop the test
    // here.
    ASSERT_EQ(a.events.size(), b.events.size());
    // Comparing the printed text also compares the order of the fields, which ordered_json keeps,
    // and each digit of the numbers.
    for (std::size_t i = 0; i < a.events.size(); ++i) EXPECT_EQ(a.events[i].dump(), b.events[i].dump()) << i;
}

TEST_F(SimTest, EachShotWaitsForTheOneBeforeToSettle) {
    // The script has no waits between the shots, so it is the simulator that must hold each one
    // back until the board is at rest.
    SimOptions o = Options("sim_bench.json", "shoot 90\nshoot 70\nshoot 110\nshoot 60\nshoot 120\nshoot 85\n");
    o.maxSeconds = 30;  // the level goes on after the six shots
    const SimRun run = Run(std::move(o));
    // A landing has no count of shots and gets 0 in its place.
    std::vector<std::pair<std::string, int>> shotsAndLandings;
    for (const auto& e : run.events)
        if (e["event"] == "shot" || e["event"] == "land")
            shotsAndLandings.emplace_back(e["event"], e["event"] == "shot" ? e["shotsLeft"].get<int>() : 0);
    // Six shots with one landing each. The loop steps by two and also reads i + 1, so it relies on
    // this number.
    ASSERT_EQ(shotsAndLandings.size(), 12u);
    for (std::size_t i = 0; i < shotsAndLandings.size(); i += 2) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shotsAndLandings[i].first, "shot");
        // The index moves by two for each shot: the first, at 0, leaves 29 and the sixth, at 10,
        // leaves 24.
        EXPECT_EQ(shotsAndLandings[i].second, 29 - static_cast<int>(i / 2));
        EXPECT_EQ(shotsAndLandings[i + 1].first, "land");
    }
    const auto shots = run.Named("shot");
    const double angles[] = {90, 70, 110, 60, 120, 85};
    // The events come in the order of the script, so a shot that was dropped or fired out of turn
    // would show the wrong angle.
    for (std::size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR((*shots[i])["angle"].get<double>(), angles[i], 1e-3);
}

TEST_F(SimTest, OutOfShotsIsLostAndSavesNothing) {
    // The ended level ends the script: the long wait after the shots is cut short.
    const SimRun run =
        Run(Options("sim_out_of_shots.json", ReadText(ScriptFixture("out_of_shots.txt")) + "wait 600\n"));
    EXPECT_EQ(run.Named("shot").size(), 2u);
    // Neither shot finds a match, which is why the score below is 0.
    EXPECT_EQ(run.Named("pop").size(), 0u);
    EXPECT_GE(run.IndexOf("defeat"), 0);
    EXPECT_EQ(run.IndexOf("victory"), -1);
    const ordered_json& end = run.events.back();
    EXPECT_EQ(end["event"], "end");
    EXPECT_EQ(end["outcome"], "lost");
    EXPECT_EQ(end["score"], 0);
    EXPECT_EQ(end["stars"], 0);
    EXPECT_EQ(end["shotsLeft"], 0);
    EXPECT_EQ(end["rescued"], 0);
    EXPECT_EQ(end["target"], 1);
    EXPECT_EQ(end["coins"], 0);
    // The final wait alone would take 600 * 60 = 36000 frames, so a smaller number proves that it
    // was cut short.
    EXPECT_LT(end["frame"].get<int>(), 600 * 60);

    data.Reload();
    // Asks for the key and not its value: a lost level must not even store a 0.
    EXPECT_FALSE(Utilities::PlayerPrefs::HasKey("LevelStar-1"));
    EXPECT_FALSE(Utilities::PlayerPrefs::HasKey("LevelUnlocked-2"));
}

TEST_F(SimTest, TimeBoundEndsARunThatIsNotOver) {
    // An empty script gives no commands, so the level gets ready and then waits with all its five
    // shots.
    SimOptions o = Options("sim_rescue.json", "");
    o.maxSeconds = 5;
    const SimRun run = Run(std::move(o));
    EXPECT_GE(run.IndexOf("ready"), 0);
    EXPECT_EQ(run.Named("shot").size(), 0u);
    const ordered_json& end = run.events.back();
    EXPECT_EQ(end["event"], "end");
    // The limit is met exactly: 5 seconds at 60 frames a second are 300 frames, counted from the
    // start of the run and not from the ready event.
    EXPECT_EQ(end["frame"], 5 * 60);
    EXPECT_EQ(end["outcome"], "timeout");
    EXPECT_EQ(end["stars"], 0);
    EXPECT_EQ(end["shotsLeft"], 5);
    EXPECT_EQ(run.result.frames, 300u);
}

TEST_F(SimTest, TapSkipsTheIntro) {
    const SimRun plain = Run(Options("sim_rescue.json", "shoot 90"));
    // This run finds the first one's win in the shared folder, yet its score must be the same.
    const SimRun tapped = Run(Options("sim_rescue.json", "tap\nshoot 90"));
    ASSERT_GE(plain.IndexOf("ready"), 0);
    ASSERT_GE(tapped.IndexOf("ready"), 0);
    // Both runs are the same up to the tap, so an earlier ready event can only come from the tap.
    EXPECT_LT(tapped.events[tapped.IndexOf("ready")]["frame"].get<int>(),
              plain.events[plain.IndexOf("ready")]["frame"].get<int>());
    EXPECT_EQ(tapped.result.outcome, "won");
    EXPECT_EQ(tapped.result.score, plain.result.score);
}

TEST_F(SimTest, SwapFiresTheOtherColour) {
    // One of the two shots lands without a match and the level waits; the
    // time bound ends that run early.
    SimOptions first = Options("sim_swap.json", "shoot 90");
    SimOptions second = Options("sim_swap.json", "swap\nshoot 90");
    first.maxSeconds = second.maxSeconds = 30;
    const SimRun plain = Run(std::move(first));
    const SimRun swapped = Run(std::move(second));
    ASSERT_EQ(plain.Named("shot").size(), 1u);
    ASSERT_EQ(swapped.Named("shot").size(), 1u);
    // Which colour is loaded at the start is left open. It is enough that the two runs fire
    // different bubbles and that these are the blue, 0, and the red, 1.
    const int a = (*plain.Named("shot")[0])["ID"];
    const int b = (*swapped.Named("shot")[0])["ID"];
    EXPECT_NE(a, b);
    EXPECT_EQ(std::min(a, b), 0);  // the forced blue and red
    EXPECT_EQ(std::max(a, b), 1);
}

TEST_F(SimTest, LevelsThatCannotBePlayedAreRefusedBeforeAnythingRuns) {
    // The first three files cannot be loaded as levels. The last two cases use a good file and
    // fail on the number alone, which must lie from 1 to 300.
    const struct {
        const char* file;
        int level;
    } cases[] = {{"invalid_json.json", 1}, {"missing_key.json", 1}, {"no_such_level.json", 1},
                 {"sim_rescue.json", 0},   {"sim_rescue.json", 301}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SimOptions o = Options(c.file, "shoot 90");
        o.level = c.level;
        std::vector<ordered_json> events;
        // Constructor and Run() stand in one expression, so the error may come from either.
        EXPECT_THROW(Simulator(std::move(o)).Run([&](const ordered_json& e) { events.push_back(e); }), SimError);
        // Not even a start event may have been sent, so a caller that prints events has printed
        // nothing when the error arrives.
        EXPECT_TRUE(events.empty());
    }
}

}  // namespace

namespace {

// A red pair under a row of blues with two kids; the red lantern fills by 1
// per red burst. The first shot bursts the reds and fills the lantern, the
// tap puts fire on the next shot. The lantern takes about three seconds to
// fill (0.005 a frame, 0.01 past 0.8), and a tap before that does nothing.
TEST_F(SimTest, ALanternFilledByABurstPutsItsPowerOnTheNextShot) {
    // At 60 frames a second the fill takes 0.8 / 0.005 = 160 frames and then 0.2 / 0.01 = 20 more,
    // about 3 seconds. The wait of 4 seconds outlasts that, so the tap finds a full lantern.
    SimOptions o = Options("sim_lantern.json", "shoot 90\nwait 4\nlantern red\nshoot 90\n");
    o.maxSeconds = 60;
    const SimRun run = Run(std::move(o));

    const auto lanterns = run.Named("lantern");
    ASSERT_FALSE(lanterns.empty());
    EXPECT_EQ((*lanterns.front())["color"], "red");
    // The first lantern event is already at full, so no event for a partly filled lantern comes
    // before it.
    EXPECT_NEAR((*lanterns.front())["fill"].get<double>(), 1.0, 1e-3);

    const auto powers = run.Named("power");
    ASSERT_EQ(powers.size(), 1u);
    EXPECT_EQ((*powers[0])["effectID"], 1);

    const auto shots = run.Named("shot");
    ASSERT_EQ(shots.size(), 2u);
    // A plain shot carries effect 0. The second carries 1, the same number as the power event,
    // which ties the lantern's power to that shot.
    EXPECT_EQ((*shots[0])["effectID"], 0);
    EXPECT_EQ((*shots[1])["effectID"], 1);
    EXPECT_LT(run.IndexOf("lantern"), run.IndexOf("power"));
}

TEST(SimScriptTest, LanternNamesOneOfTheFourColours) {
    const SimScript s = SimScript::Parse("lantern red\nlantern blue\nlantern green\nlantern yellow\n");
    ASSERT_EQ(s.commands.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.commands[static_cast<std::size_t>(i)].kind, SimCommand::Kind::Lantern);
        // The colours count from 1 in the order of the script above. These are not the bubbles'
        // IDs: the blue lantern is 2, while a blue bubble is 0.
        EXPECT_EQ(s.commands[static_cast<std::size_t>(i)].lantern, i + 1);
    }
    // A missing colour, an unknown one, one too many, and a capital letter, since the names must
    // match in case.
    for (const char* bad : {"lantern", "lantern purple", "lantern red blue", "lantern Red"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(SimScript::Parse(bad), SimScriptError);
    }
}

}  // namespace
