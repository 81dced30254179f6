// Runs the real executable against a throw-away data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/CliRun.h"

namespace fs = std::filesystem;

namespace {

using Result = cli::CliResult;
using cli::ReadText;

// Runs the prefs subcommand against the data folder of a fresh fixture, so each test begins with
// its own store and can read or plant PlayerPrefs.txt directly.
class PrefsCommandTest : public ::testing::Test {
protected:
    // bubble-lanterns --data-dir <data> prefs <args...>
    Result Prefs(std::vector<std::string> args) const {
        // The data folder is a global option, so it goes ahead of the subcommand name.
        args.insert(args.begin(), {"--data-dir", data.string(), "prefs"});
        return dir_.Run(args);
    }
    cli::CliFolder dir_;
    // Initialised from dir_, so it must stay declared after it.
    fs::path data = dir_.data();
};

TEST_F(PrefsCommandTest, SetStoresTypedValuesAndDumpShowsThemAsTypedJson) {
    // Types are given both by short name and by full System name, and keys include one that looks
    // like a number and one holding the separators themselves. The Int64 value does not fit in 32
    // bits.
    const std::vector<std::vector<std::string>> sets = {
        {"set", "LevelStar-1", "int", "3"},
        {"set", "Rated", "System.Boolean", "True"},
        {"set", "MusicEnable", "bool", "false"},
        {"set", "Speed", "float", "0.1"},
        {"set", "Time", "System.Int64", "-9000000000"},
        {"set", "odd;key:\\", "string", "a : b ; c"},
        {"set", "-5", "System.Int32", "-5"},
    };
    for (const auto& args : sets) {
        const Result r = Prefs(args);
        EXPECT_EQ(r.exitCode, 0) << args[1] << ": " << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(ReadText(data / "PlayerPrefs.txt"),
              "-5 : -5 : System.Int32 ; LevelStar-1 : 3 : System.Int32 ; MusicEnable : False : System.Boolean ; "
              "Rated : True : System.Boolean ; Speed : 0.1 : System.Single ; Time : -9000000000 : System.Int64 ; "
              "odd\\;key\\:\\\\ : a \\: b \\; c : System.String");

    const Result dump = Prefs({"dump"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    const auto json = nlohmann::json::parse(dump.out);
    const auto expected = nlohmann::json::parse(R"({
        "-5": {"type": "System.Int32", "value": -5},
        "LevelStar-1": {"type": "System.Int32", "value": 3},
        "MusicEnable": {"type": "System.Boolean", "value": false},
        "Rated": {"type": "System.Boolean", "value": true},
        "Speed": {"type": "System.Single", "value": 0.1},
        "Time": {"type": "System.Int64", "value": -9000000000},
        "odd;key:\\": {"type": "System.String", "value": "a : b ; c"}
    })");
    // Parsed objects compare equal whatever order their keys were printed in, so the order needs
    // the text checks that follow.
    EXPECT_EQ(json, expected);
    // Sorted keys, so two dumps of the same store compare as text.
    EXPECT_LT(dump.out.find("\"LevelStar-1\""), dump.out.find("\"MusicEnable\""));
    EXPECT_LT(dump.out.find("\"Rated\""), dump.out.find("\"Time\""));
    // 0.1 held as a float and widened to double would print as 0.10000000149..., which the next
    // check rules out.
    EXPECT_NE(dump.out.find("0.1"), std::string::npos);
    EXPECT_EQ(dump.out.find("0.10000"), std::string::npos) << "floats print in their short form";
}

TEST_F(PrefsCommandTest, GetPrintsTheValueTextOrFails) {
    // Written by hand rather than with set, so the reader also meets unsorted entries and a
    // trailing CRLF. Binary mode keeps those bytes exact, and the temporary stream closes at the
    // end of the statement, before the command opens the file.
    std::ofstream(data / "PlayerPrefs.txt", std::ios::binary)
        << "Rated : True : System.Boolean ; Name : x \\: y : System.String ; Speed : 2.5 : System.Single\r\n";
    const std::pair<std::string, std::string> found[] = {{"Rated", "True\n"}, {"Name", "x : y\n"}, {"Speed", "2.5\n"}};
    for (const auto& [key, text] : found) {
        const Result r = Prefs({"get", key});
        EXPECT_EQ(r.exitCode, 0) << key;
        // The text is printed unescaped, x \: y becoming x : y, and without the type.
        EXPECT_EQ(r.out, text);
    }
    // An absent key gives exit code 1, distinct from the 2 used for bad usage.
    const Result missing = Prefs({"get", "LevelStar-2"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err, "");
}

TEST_F(PrefsCommandTest, BadUsageIsOneLineOnStderrAndExitTwo) {
    // Covers missing and extra arguments, an unknown type or verb, and values that do not fit
    // their type: 3000000000 is above the int maximum of 2147483647.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"dump", "extra"},
        {"get"},
        {"set", "k", "int"},
        {"set", "k", "decimal", "1"},
        {"set", "k", "int", "many"},
        {"set", "k", "int", "3000000000"},
        {"set", "k", "bool", "yes"},
        {"frobnicate"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const Result r = Prefs(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        // Guards the next check, which would hold for empty output because size() - 1 then equals
        // npos.
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    EXPECT_FALSE(fs::exists(data / "PlayerPrefs.txt")) << "nothing was stored";
}

TEST_F(PrefsCommandTest, SetReportsAFileItCannotWrite) {
    // A folder in the place of the store file makes the save fail even for root, whom permission
    // bits would not stop.
    fs::create_directory(data / "PlayerPrefs.txt");
    const Result r = Prefs({"set", "k", "int", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("PlayerPrefs::Flush() opening file for writing failed"), std::string::npos) << r.err;
}

}  // namespace
