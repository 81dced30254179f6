#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class BotLevel;
struct BotAction;

// Which player the bot stands in for.
enum class BotModel {
    // Sees what a player sees, aims with the guide or one wall bounce, with a
    // hand that is off by about a degree, and does not look ahead.
    Human,
    // Tries its best moves out in copies of the game before choosing.
    Expert,
};

std::string_view ModelName(BotModel model);
std::optional<BotModel> ModelNamed(std::string_view name);

// Chooses the bot's next moves each time the shooter is ready.
class BotPlanner {
public:
    virtual ~BotPlanner() = default;
    // The moves to play from here: a swap or lantern taps, then one shot.
    virtual std::vector<BotAction> Plan(BotLevel& level) = 0;
    // Where the last shot came to rest, as the board reported it.
    virtual void Landed(int /*x*/, int /*y*/) {}
    // Traced landings checked against where the shot really went, and how
    // many of them were right (a planner that checks none says 0).
    virtual long tracesChecked() const { return 0; }
    virtual long tracesRight() const { return 0; }

    // The planner of a model for one run; seed makes a human's hand.
    static std::unique_ptr<BotPlanner> Make(BotModel model, std::uint64_t seed, int level);

    // The expert's ways to play a level, tried in order until one wins:
    // the human's judgement with a perfect hand, then with hands off by half
    // a degree and by a degree on seeds of their own, and last the
    // look-ahead planner (ShotPlanner), which plays each shortlisted shot
    // out first.
    static constexpr int kExpertWays = 10;
    static std::unique_ptr<BotPlanner> MakeExpert(int way, std::uint64_t seed, int level);
};
