// The shop in simulated levels: the extra-shots offer of a lost level and a
// lantern's refill, driven by script lines, seen in the event log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/SimScript.h"
#include "engine/PreferenceStore.h"
#include "tests/app/CliRun.h"
#include "tests/app/SimRun.h"
#include "tests/board/TempDataFolder.h"

namespace {

using nlohmann::ordered_json;

// Plays a level in process with a set number of coins and a script that uses the shop, then checks
// the popup, buy and coins events. Play() stores the coins before the simulator starts, so they
// are the balance the run begins with. OutOfShots() puts a script that uses up the shots in front
// of the shop lines, so that these meet the offer of a lost level. The last test only parses
// script lines and plays nothing.
class SimShopTest : public ::testing::Test {
protected:
    SimRun Play(const std::string& level, const std::string& script, int coins) const {
        engine::PreferenceStore::SetInt("coin", coins);
        engine::PreferenceStore::Save();
        SimOptions o;
        o.levelFile = cli::Fixture(level);
        o.script = SimScript::Parse(script);
        o.dataDir = data.path();
        // Ends the runs in which the level is still undecided after the script; they report a
        // timeout.
        o.maxSeconds = 40;
        return RunSim(std::move(o));
    }
    static std::vector<std::string> Popups(const SimRun& run) {
        std::vector<std::string> out;
        for (const auto* e : run.Named("popup"))
            out.push_back(((*e)["open"].get<bool>() ? "+" : "-") + (*e)["name"].get<std::string>());
        return out;
    }
    static std::string OutOfShots(const std::string& then) {
        return cli::ReadText(cli::ScriptFixture("out_of_shots.txt")) + then;
    }
    TempDataFolder data;
};

}  // namespace

TEST_F(SimShopTest, TooFewCoinsForTheOfferShowTheWarningAndTheLevelIsLost) {
    // One coin short of the price of 40.
    const SimRun run = Play("sim_out_of_shots.json", OutOfShots("press Buy10Extra\npress CloseWarning\n"), 39);
    EXPECT_EQ(Popups(run), (std::vector<std::string>{"+_10ExtraPopup", "-_10ExtraPopup", "+NotEnoughPopup",
                                                     "-NotEnoughPopup"}));
    EXPECT_TRUE(run.Named("buy").empty());
    EXPECT_TRUE(run.Named("coins").empty());
    EXPECT_EQ(run.result.outcome, "lost");
    EXPECT_EQ(run.result.coins, 39);
}

TEST_F(SimShopTest, BoughtShotsAreChargedOnceAndPlayGoesOn) {
    // The button is pressed twice on purpose. One buy event and a balance of 60 prove that the
    // second press cost nothing; two charges would have left 20.
    const SimRun run = Play("sim_out_of_shots.json",
                            OutOfShots("press Buy10Extra\npress Buy10Extra\npress CloseConfirmPopup\nshoot 90\n"), 100);
    const auto buys = run.Named("buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ((*buys[0])["item"], "_10EXTRA");
    EXPECT_EQ((*buys[0])["price"], 40);
    const auto coins = run.Named("coins");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ((*coins[0])["balance"], 60);
    const auto shots = run.Named("shot");
    ASSERT_EQ(shots.size(), 3u);
    // The first two shots emptied the launcher. Ten were bought and one of them is fired here,
    // which leaves nine.
    EXPECT_EQ((*shots[2])["shotsLeft"], 9);
    EXPECT_LT(run.IndexOf("buy"), static_cast<int>(run.events.size()) - 1);
    EXPECT_EQ(run.result.outcome, "timeout") << "nine shots still in hand";
}

TEST_F(SimShopTest, ALanternThatIsNotFullOffersItsRefillAndBuyingFillsIt) {
    // The lantern line opens the offer and the buy line accepts it, so their order matters. The 15
    // coins are exactly used up, as the final balance of 0 shows.
    const SimRun run = Play("sim_lantern.json", "lantern red\nbuy fill-red\nwait 1\nshoot 90\n", 15);
    EXPECT_EQ(Popups(run), (std::vector<std::string>{"+BuyBoosterPopup", "-BuyBoosterPopup"}));
    const auto buys = run.Named("buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ((*buys[0])["item"], "LANDTERNFILL_RED");
    const auto lanterns = run.Named("lantern");
    ASSERT_FALSE(lanterns.empty());
    EXPECT_EQ((*lanterns[0])["color"], "red");
    // A fill of 1 is a full lantern.
    EXPECT_EQ((*lanterns[0])["fill"], 1.0);
    EXPECT_EQ(run.result.coins, 0);
    ASSERT_FALSE(run.Named("shot").empty()) << "play goes on once the popup has closed";
}

TEST(ShopScriptTest, ShopLinesNameWhatTheyPressBuyOrUse) {
    const SimScript s =
        SimScript::Parse("press BuyRainbow\nbuy superaim\nbuy 10extra\nbuy fill-blue\nbooster DragonEgg\nUseBooster SuperSwap\n");
    ASSERT_EQ(s.commands.size(), 6u);
    // A press keeps its target as written, while buy turns the script's word into the item's name,
    // so 10extra becomes _10EXTRA. UseBooster is a second spelling and gives the same verb as
    // booster.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"press", "BuyRainbow"}, {"buy", "SUPERAIM"},  {"buy", "_10EXTRA"},
        {"buy", "LANDTERNFILL_BLUE"}, {"booster", "DragonEgg"}, {"booster", "SuperSwap"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(s.commands[i].kind, SimCommand::Kind::Shop);
        EXPECT_EQ(s.commands[i].verb, expected[i].first);
        EXPECT_EQ(s.commands[i].target, expected[i].second);
    }
    // In turn: no target, an item that does not exist, a booster under a name the command does not
    // know, and a word too many.
    for (const char* bad : {"press", "buy potion", "booster Rainbow", "buy rainbow now"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(SimScript::Parse(bad), SimScriptError);
    }
}
