// Where the finger goes down for a shot: a script line can say it, and the
// simulator then touches there instead of its usual distance.
#include <gtest/gtest.h>

#include "app/sim/SimScript.h"
#include "tests/app/CliRun.h"

namespace {

TEST(SimShootDistanceTest, TheScriptTakesAnOptionalFingerDistance) {
    const SimScript s = SimScript::Parse("shoot 87.5\nshoot 120 0.8\n");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_FLOAT_EQ(s.commands[0].distance, 0.0f);
    EXPECT_FLOAT_EQ(s.commands[1].angle, 120.0f);
    EXPECT_FLOAT_EQ(s.commands[1].distance, 0.8f);
    for (const char* bad : {"shoot 90 0", "shoot 90 1e-50", "shoot 90 -1", "shoot 90 25", "shoot 90 1 2", "shoot 90 far"})
        EXPECT_THROW(SimScript::Parse(bad), SimScriptError) << bad;
}

TEST(SimShootDistanceTest, TheFingerDistanceMovesTheTouchAlongTheAim) {
    // The same heading from nearer the launcher: a different touch point
    // on the screen, the same aim, so the same shot; so near that the
    // finger is off the play area, no shot at all.
    cli::CliFolder dir;
    const auto shot = [&](const std::string& script) {
        const cli::CliResult r = dir.Run({"--data-dir", dir.data().string(), "sim", "--level", "1", "--max-seconds", "20", "--script", "-"}, script);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        for (const std::string& line : r.OutLines())
            if (line.find("\"event\":\"land\"") != std::string::npos) return line.substr(line.find("\"x\""));
        return std::string();
    };
    const std::string usual = shot("shoot 100\n");
    ASSERT_FALSE(usual.empty());
    EXPECT_EQ(shot("shoot 100 0.8\n"), usual);
    EXPECT_EQ(shot("shoot 100 1.5\n"), usual);
    EXPECT_EQ(shot("shoot 100 0.05\n"), "");
}

}  // namespace
