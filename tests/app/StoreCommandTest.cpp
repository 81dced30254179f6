// `store`: the engine store from the command line, and a purchase and its
// use seen through it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/CliRun.h"

namespace {

using Result = cli::CliResult;

// All calls in one test go through the same folder, so what a `set` or a simulator run writes is
// there for the next `get`. That shared state is what the purchase test relies on.
class StoreCommandTest : public ::testing::Test {
protected:
    // The arguments come by value because the global option and the subcommand are put in front of
    // them: {"get", "coin"} runs as --data-dir <folder> store get coin.
    Result Store(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--data-dir", dir_.data().string(), "store"});
        return dir_.Run(args);
    }
    // `sim` on level 1 of the shipped content with this data folder.
    Result Sim(const std::string& script, const std::string& seconds) const {
        return dir_.Run({"--data-dir", dir_.data().string(), "sim", "--level", "1", "--script", "-", "--max-seconds",
                         seconds},
                        script);
    }
    static std::vector<nlohmann::json> Events(const Result& r, const std::string& name) {
        std::vector<nlohmann::json> out;
        for (const std::string& line : r.OutLines()) {
            // With exceptions off, a line that isn't JSON parses to a discarded value, which is
            // not an object and is skipped. An object without an "event" key gets a null there,
            // which matches no name.
            nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
            if (e.is_object() && e["event"] == name) out.push_back(e);
        }
        return out;
    }
    cli::CliFolder dir_;
};

}  // namespace

TEST_F(StoreCommandTest, SetGetAndDumpWorkOnTypedValues) {
    // Only the first element spells out its type; the type of the whole list is deduced from it,
    // and the other braces convert to it.
    for (const std::vector<std::string>& set :
         {std::vector<std::string>{"set", "coin", "int", "300"}, {"set", "volume", "float", "0.25"},
          {"set", "payName", "string", "a b"}}) {
        const Result r = Store(set);
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
    EXPECT_EQ(Store({"get", "coin"}).out, "300\n");
    EXPECT_EQ(Store({"get", "volume"}).out, "0.25\n");
    EXPECT_EQ(Store({"get", "payName"}).out, "a b\n");
    const nlohmann::json dump = nlohmann::json::parse(Store({"dump"}).out);
    EXPECT_EQ(dump["coin"], (nlohmann::json{{"type", "int"}, {"value", 300}}));
    EXPECT_EQ(dump["volume"]["type"], "float");
    EXPECT_EQ(dump["payName"]["value"], "a b");
}

TEST_F(StoreCommandTest, AMissingKeyAndBadInputFail) {
    // Nothing has set this key in the test's folder, so the failure comes from the key alone. The
    // empty output matters to callers: a missing key can't be mistaken for a value.
    const Result missing = Store({"get", "superaim"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    // Exit code 2 stands for a command that can't be carried out as written, as against 1 for a
    // well-formed `get` whose key is absent.
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // In turn: a value that is no number, a type name that isn't accepted, a float that isn't
    // finite, a missing key argument and an unknown verb.
    for (const Case& c : {Case{{"set", "coin", "int", "lots"}, 2}, Case{{"set", "coin", "bool", "1"}, 2},
                          Case{{"set", "coin", "float", "nan"}, 2}, Case{{"get"}, 2}, Case{{"wipe"}, 2}}) {
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(Store(c.args).exitCode, c.code);
    }
    EXPECT_EQ(Store({"get", "coin"}).exitCode, 1) << "nothing was written";
}

TEST_F(StoreCommandTest, SuperAimBoughtWithThreeHundredCoinsIsCountedThenUsedUp) {
    ASSERT_EQ(Store({"set", "coin", "int", "300"}).exitCode, 0);
    // The run has to save what it changed before it exits, since the balance and the count are
    // read back by separate `store` commands: 300 - 25 = 275 coins and one superaim.
    const Result bought = Sim("buy superaim\npress CloseStorePopup\n", "4");
    ASSERT_EQ(bought.exitCode, 0) << bought.err;
    const auto buys = Events(bought, "buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0]["item"], "SUPERAIM");
    EXPECT_EQ(buys[0]["price"], 25);
    const auto coins = Events(bought, "coins");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]["balance"], 275);
    EXPECT_EQ(Store({"get", "coin"}).out, "275\n");
    EXPECT_EQ(Store({"get", "superaim"}).out, "1\n");

    const Result used = Sim("booster SuperAim\nshoot 95\n", "12");
    ASSERT_EQ(used.exitCode, 0) << used.err;
    const auto boosters = Events(used, "booster");
    ASSERT_EQ(boosters.size(), 1u);
    EXPECT_EQ(boosters[0]["name"], "SuperAim");
    EXPECT_EQ(Events(used, "shot").size(), 1u);
    // Using the last one leaves the key in place with the value 0. A removed key would print
    // nothing and fail, as in the missing-key test.
    EXPECT_EQ(Store({"get", "superaim"}).out, "0\n");
    EXPECT_EQ(Store({"get", "coin"}).out, "275\n");
}
