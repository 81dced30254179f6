#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/bot/BotLevel.h"
#include "app/bot/BotPlanner.h"

// Chooses the bot's next move each time the shooter is ready.
//
// Headings from one side wall to the other are traced over the board as it
// stands (ShotTracer) and sorted by the cell they would land in. For the
// loaded colour, the waiting colour (a swap first) and each full lantern, a
// shortlist of those cells (the best by what the shot visibly does there,
// BoardSnapshot) is played for real, each in its own copy of the game
// (BotFork). Every copy reports what the shot did and how the
// board it leaves looks (BoardAssessment); the move with the best value is
// then played here.
class ShotPlanner : public BotPlanner {
public:
    struct Settings {
        // The sweep of headings, in degrees. The play area takes aims down to
        // about 4 degrees above the horizontal.
        float lowest = 10.0f;
        float highest = 170.0f;
        float step = 1.0f;
        // Wall bounces a swept heading may take.
        int maxBounces = 1;
        // Headings whose aim meets a bumper cannot be traced; at most this
        // many of them, spread over the sweep, are tried for real.
        int bumperTries = 6;
        // Landing cells tried for real, the best by the board's look first.
        int placements = 5;
        // Cells tried for a shot carrying a lantern's power, nearest the kids first.
        int poweredTries = 5;
        bool swaps = true;
        bool lanterns = true;
    };

    // A heading of the sweep and where it lands.
    struct Aim {
        float angle = 0;
        bool bumper = false;  // met a bumper: landing unknown
        int x = 0;
        int y = 0;
    };

    ShotPlanner() = default;
    explicit ShotPlanner(const Settings& settings) : settings_(settings) {}

    // The moves to play from here: a swap or a lantern tap, then one shot.
    std::vector<BotAction> Plan(BotLevel& level) override;

    // Traced landings checked against where the shot really went, and how
    // many of them were right.
    long tracesChecked() const override { return tracesChecked_; }
    long tracesRight() const override { return tracesRight_; }

    // How good a probed move is; higher is better. looks: how the landing
    // looked on the board beforehand (HumanPlanner::Value), when known.
    static double Value(const ProbeReport& report, std::optional<double> looks = std::nullopt);

    // A heading worth playing out, and how its landing looks.
    struct Candidate {
        float angle = 0;
        std::optional<double> looks;
    };

    // One heading per landing cell (the middle of its widest run), plus the
    // headings that meet bumpers, in sweep order.
    std::vector<Aim> Sweep(BotLevel& level) const;
    // The headings of aims worth playing for a shot of this colour.
    std::vector<Candidate> Shortlist(BotLevel& level, const std::vector<Aim>& aims, int colour, bool powered) const;

private:
    struct Tried {
        float angle = 0;
        ProbeReport report;
    };
    // Each heading played in its own copy of the game, from here.
    std::vector<Tried> TryAngles(BotLevel& level, const std::vector<float>& angles) const;
    void CheckTraces(const std::vector<Aim>& aims, const std::vector<Tried>& tried);
    // The moves of prefix played in a copy, then TryAngles there.
    std::vector<Tried> TryAfter(BotLevel& level, const std::vector<BotAction>& prefix,
                                const std::vector<float>& angles) const;

    static std::string Pack(const std::vector<Tried>& tried);
    static std::vector<Tried> Unpack(const std::string& bytes);

    Settings settings_;
    long tracesChecked_ = 0;
    long tracesRight_ = 0;
};
