// `bubble-lanterns settings`: the comfort settings in the data folder's
// engine store, as the game reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/CliRun.h"

namespace {

// Runs the settings command on a data folder that belongs to the fixture and checks its output,
// its exit code and the stored file. Settings() puts the data folder option in front of the
// arguments, so what one call sets is what a later get or list in the same test reads back.
class SettingsCommandTest : public ::testing::Test {
protected:
    cli::CliResult Settings(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--data-dir", dir_.data().string(), "settings"});
        return dir_.Run(args);
    }
    cli::CliFolder dir_;
};

TEST_F(SettingsCommandTest, ListsTheDefaultsAndKeepsWhatIsSet) {
    const cli::CliResult fresh = Settings({"list"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_EQ(fresh.out, "SoundVolume 1\nMusicVolume 1\nReduceMotion 0\nKidSymbols 1\n");

    // SoundVolume is left alone, so the second list shows a default that survived next to three
    // stored values, still in the same order.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"MusicVolume", "0.4"}, {"ReduceMotion", "1"}, {"KidSymbols", "0"}}) {
        const cli::CliResult r = Settings({"set", key, value});
        EXPECT_EQ(r.exitCode, 0) << key << ": " << r.err;
    }
    EXPECT_EQ(Settings({"get", "MusicVolume"}).out, "0.4\n");
    EXPECT_EQ(Settings({"list"}).out, "SoundVolume 1\nMusicVolume 0.4\nReduceMotion 1\nKidSymbols 0\n");
    // Kept in the engine's store, under the keys the game reads.
    const std::string store = cli::ReadText(dir_.data() / "preferences.json");
    EXPECT_NE(store.find("\"KidSymbols\": 0"), std::string::npos) << store;
}

TEST_F(SettingsCommandTest, RefusesUnknownKeysAndValuesOutOfRange) {
    // A value out of range, one that is no number, an unknown key for set and for get, a missing
    // value and an unknown verb all end the same way.
    const std::vector<std::vector<std::string>> bad = {
        {"set", "SoundVolume", "2"}, {"set", "KidSymbols", "on"}, {"set", "Brightness", "1"},
        {"get", "Brightness"},       {"set", "SoundVolume"},      {"reset"},
    };
    for (const auto& args : bad) {
        const cli::CliResult r = Settings(args);
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_EQ(Settings({"get", "SoundVolume"}).out, "1\n") << "a refused value changes nothing";
}

}  // namespace
