/*
 * Runs the command line tool's sdk and ids commands in a temporary folder and checks their exit
 * codes and output. An sdk.json written to the data folder before a run sets what the desktop
 * backend reports. The tool prints one JSON object per line, and two helpers pick out the line a
 * check needs. Exit code 1 means a payment got no answer, and 2 means the arguments were refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/app/CliRun.h"

namespace {

using cli::CliFolder;

// The JSON line of stdout whose `key` member equals `value`.
nlohmann::json LineWith(const cli::CliResult& r, const std::string& key, const std::string& value) {
    // The first match wins. Without one the result is JSON null: indexing it yields another null,
    // so a comparison fails instead of crashing, and a test can use is_null to show that an event
    // did not happen. A line that isn't JSON makes parse throw.
    for (const auto& line : r.OutLines()) {
        const auto j = nlohmann::json::parse(line);
        if (j.contains(key) && j[key] == value) return j;
    }
    return nullptr;
}

nlohmann::json GameConfigOf(const cli::CliResult& r) {
    for (const auto& line : r.OutLines())
        if (auto j = nlohmann::json::parse(line); j.contains("GameConfig")) return j["GameConfig"];
    return nullptr;
}

TEST(SdkCommand, TheDesktopConfigurationComesFromSdkJsonAndABrokenFileKeepsTheDefaults) {
    CliFolder f;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the tool reads it.
    std::ofstream(f.data() / "sdk.json") << R"({"pack":5})";
    auto r = f.RunHere({"sdk", "config"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(GameConfigOf(r)["PACK"], 5);

    std::ofstream(f.data() / "sdk.json", std::ios::trunc) << "not json";
    r = f.RunHere({"sdk", "--backend", "desktop", "config"});
    // A broken file is not an error for the command: it exits with 0, falls back to the default
    // pack of 70 and only notes the problem on stderr.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(GameConfigOf(r)["PACK"], 70);
    EXPECT_NE(r.err.find("sdk.json: not JSON"), std::string::npos) << r.err;
}

TEST(SdkCommand, WithoutAnSdkTheGameReceivesTheDefaults) {
    CliFolder f;
    const auto r = f.RunHere({"sdk", "--backend", "none", "info"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(LineWith(r, "backend", "none")["client"], false);
    EXPECT_EQ(LineWith(r, "query", "GetVersionCode")["answer"], 0);
    EXPECT_EQ(LineWith(r, "flag", "IsHelp")["value"], false);
    EXPECT_EQ(LineWith(r, "flag", "IsInGameBannerAd")["value"], true);
    // Nothing answers a payment, and the tool says so instead of waiting forever.
    const auto pay = f.RunHere({"sdk", "--backend", "none", "--wait", "0.05", "pay", "1"});
    EXPECT_EQ(pay.exitCode, 1);
    EXPECT_EQ(LineWith(pay, "event", "none")["waitedSeconds"], 0.05);
}

TEST(SdkCommand, TheDesktopNeverTakesAPayment) {
    CliFolder f;
    std::ofstream(f.data() / "sdk.json")
        << R"({"payPoints":[{"id":2,"code":"coins","name":"Coins","price":650}],"appInfo":{"help":"true"}})";
    const auto r = f.RunHere({"sdk", "pay", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Prices are given in hundredths, so 650 reads as 6.50.
    EXPECT_EQ(LineWith(r, "query", "FormatPrice")["answer"], "6.50元");
    EXPECT_FALSE(LineWith(r, "event", "OnPayCanceled").is_null());
    EXPECT_TRUE(LineWith(r, "event", "OnPaySuccess").is_null());
    EXPECT_EQ(LineWith(f.RunHere({"sdk", "info"}), "flag", "IsHelp")["value"], true);
}

TEST(SdkCommand, BadArgumentsAreRefused) {
    CliFolder f;
    // One mistake in each: no subcommand, an unknown backend, an id that isn't a number, a missing
    // argument and a negative wait.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"sdk"},
                                                 {"sdk", "--backend", "phone", "info"},
                                                 {"sdk", "pay", "one"},
                                                 {"sdk", "excode"},
                                                 {"sdk", "--wait", "-1", "exit"}}) {
        const auto r = f.RunHere(args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

TEST(IdsCommand, EightThreadsMakeTwoHundredThousandUniqueIdsAlsoAcrossAClockStepBack) {
    CliFolder f;
    for (const char* stepBack : {"0", "50"}) {
        const auto r = f.RunHere({"ids", "--threads", "8", "--count", "200000", "--step-back", stepBack, "--summary"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto lines = r.OutLines();
        ASSERT_EQ(lines.size(), 1u);
        const auto summary = nlohmann::json::parse(lines[0]);
        // The count is the total over the eight threads, not a number for each.
        EXPECT_EQ(summary["unique"], 200000) << stepBack;
        EXPECT_EQ(summary["increasingPerThread"], true);
        EXPECT_EQ(summary["ok"], true);
    }
    const auto listed = f.RunHere({"ids", "--count", "5", "--machine", "3"});
    ASSERT_EQ(listed.exitCode, 0);
    const auto lines = listed.OutLines();
    ASSERT_EQ(lines.size(), 6u);  // five ids and the check
    // The machine number takes the five bits above the lowest twelve, so 3 comes back after the
    // shift and mask. Five bits hold 0 to 31, which is why 32 is refused below.
    EXPECT_EQ((std::stoll(lines[0]) >> 12) & 31, 3);
    EXPECT_EQ(f.RunHere({"ids", "--machine", "32"}).exitCode, 2);
}

}  // namespace
