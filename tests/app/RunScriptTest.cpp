// The whole-game script: the simulator's commands and the screens' own,
// in script order, and the lines it cannot read.
#include "app/run/RunScript.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/app/CliRun.h"

namespace {

TEST(RunScriptTest, ReadsTheSimulatorsCommandsAndItsOwnInScriptOrder) {
    const RunScript s = RunScript::Parse(
        "# from the home screen\n"
        "press PlayHome\n"
        "wait 2.5\n"
        "shoot 90   # up\n"
        "tap\n"
        "tap 240 700\n"
        "back\n"
        "drag 240 600 0 -300 0.5\n"
        "lantern red\n"
        "buy superaim\n"
        "booster RainbowBubble\n");
    using K = RunCommand::Kind;
    using S = SimCommand::Kind;
    ASSERT_EQ(s.commands.size(), 10u);
    // Commands of the simulator all share the kind Sim and carry their details in the nested sim
    // member; the others have a kind of their own. The two forms of tap fall on different sides:
    // bare it is Sim, with a position it is TapAt.
    const struct {
        K kind;
        int line;
    } want[] = {{K::Press, 2}, {K::Sim, 3}, {K::Sim, 4},  {K::Sim, 5},  {K::TapAt, 6},
                {K::Back, 7},  {K::Drag, 8}, {K::Sim, 9}, {K::Sim, 10}, {K::Sim, 11}};
    for (std::size_t i = 0; i < s.commands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.commands[i].kind, want[i].kind);
        EXPECT_EQ(s.commands[i].line, want[i].line);
    }
    EXPECT_EQ(s.commands[0].name, "PlayHome");
    EXPECT_EQ(s.commands[1].sim.kind, S::Wait);
    EXPECT_DOUBLE_EQ(s.commands[1].sim.seconds, 2.5);
    EXPECT_EQ(s.commands[2].sim.kind, S::Shoot);
    EXPECT_EQ(s.commands[3].sim.kind, S::Tap) << "a bare tap is the simulator's";
    EXPECT_FLOAT_EQ(s.commands[4].at.y, 700);
    // A drag reads as start x and y, then the movement in x and y, then seconds, so -300 is the
    // movement in y and not an end position.
    EXPECT_FLOAT_EQ(s.commands[6].by.y, -300);
    EXPECT_DOUBLE_EQ(s.commands[6].seconds, 0.5);
    EXPECT_EQ(s.commands[7].sim.lantern, 1);
    EXPECT_EQ(s.commands[8].sim.kind, S::Shop);
    EXPECT_EQ(s.commands[8].sim.verb, "buy");
    // Shop items are stored in upper case whatever the script wrote, while booster names keep
    // their case.
    EXPECT_EQ(s.commands[8].sim.target, "SUPERAIM");
    EXPECT_EQ(s.commands[9].sim.verb, "booster");
    EXPECT_EQ(s.commands[9].sim.target, "RainbowBubble");
}

TEST(RunScriptTest, NamesTheLineOfAnyCommandItCannotRead) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"wait 1\npress\n", "script line 2: press needs one button name"},
        {"back now\n", "script line 1: back takes no argument"},
        {"\n\ntap 1\n", "script line 3: tap takes no argument"},
        {"tap 1 x\n", "script line 1: tap X Y needs two numbers"},
        {"drag 1 2 3 4\n", "script line 1: drag needs"},
        {"wait 1\n\nshoot up\n", "script line 3: shoot needs an angle"},
        {"jump\n", "script line 1: unknown command 'jump' (shoot A [D], swap, wait T, tap, lantern C, buy ITEM, booster NAME, "
                  "press NAME"},
        {"buy gold\n", "script line 1: buy needs a shop item"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            RunScript::Parse(c.text);
            // Reached only if Parse returned without throwing. An exception of another type is not
            // caught here and fails the test through gtest.
            ADD_FAILURE() << "read";
        } catch (const SimScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(RunCommandTest, PlaysFromTheScriptAndFailsWhenAPressFindsNoButton) {
    cli::CliFolder dir;
    // The dash stands for standard input, which the second argument of Run supplies.
    const cli::CliResult ok = dir.Run({"--data-dir", dir.data().string(), "run", "--script", "-", "--seed", "3"},
                                      "wait 5\npress PlayHome\nwait 2\n");
    ASSERT_EQ(ok.exitCode, 0) << ok.err;
    const auto lines = ok.OutLines();
    ASSERT_FALSE(lines.empty());
    // The first event is compared whole because it comes at frame 0. For the start event below,
    // the text stops before the frame number, so the test does not depend on when play begins.
    EXPECT_EQ(lines.front(), R"({"event":"scene","frame":0,"name":"BootScene"})");
    EXPECT_NE(ok.out.find(R"("event":"start","frame":)"), std::string::npos);
    EXPECT_NE(ok.out.find(R"("seed":3)"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(lines.back().rfind(R"({"event":"end",)", 0), 0u) << lines.back();

    // This script parses, so the failure comes during play: after the wait the game is in
    // HomeScene, and the message lists the buttons found there in alphabetical order.
    const cli::CliResult missing =
        dir.Run({"--data-dir", dir.data().string(), "run", "--script", "-"}, "wait 5\npress NoSuchButton\n");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("no button 'NoSuchButton' to press in HomeScene (there are: BackPress, OpenStorePopup, PlayHome, "
                               "ShopBTN, ShowOptionMenu)"),
              std::string::npos)
        << missing.err;

    // Here the script itself cannot be read, so the message gives a script line instead of a
    // scene.
    const cli::CliResult bad = dir.Run({"run", "--script", "-"}, "press\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("script line 1"), std::string::npos) << bad.err;
    EXPECT_EQ(dir.Run({"run", "--speed", "2"}).exitCode, 2);
}

}  // namespace
