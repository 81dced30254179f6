#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/bot/BoardSnapshot.h"
#include "app/bot/BotPlanner.h"
#include "app/bot/BotRandom.h"

// The bot as a player: it looks at the board, the loaded and the next
// bubble and the aim line, and picks one shot without playing anything out.
//
// The headings it considers are those a player can aim with the guide: the
// line runs straight to the board, or to a side wall and off it once
// (headings that bounce twice or meet a bumper are left alone). Each is
// traced over the board as it stands (ShotTracer, the game's own geometry)
// to the cell it lands in, and the cell is judged by what the shot would
// visibly do there (BoardSnapshot): kids freed, bubbles burst and dropped,
// how much digging is left to the kids, hazards set off. The next bubble
// is taken instead (a swap) when it does better; full lanterns are tapped
// and the powered shot goes where the kids are nearest. The hand is off:
// every shot leaves at the chosen heading plus a normally distributed error
// (aimError degrees), drawn from the run's own seed.
class HumanPlanner : public BotPlanner {
public:
    struct Settings {
        float lowest = 10.0f;
        float highest = 170.0f;
        float step = 0.5f;
        double aimError = 1.0;
        bool swaps = true;
        bool lanterns = true;
    };

    // A cell the player can aim at, and the heading that reaches it best
    // (the middle of the widest run of headings landing there).
    struct Target {
        float angle = 0;
        int x = 0;
        int y = 0;
        int bounces = 0;
        float width = 0;  // degrees of that run
    };

    HumanPlanner(std::uint64_t seed, const Settings& settings) : settings_(settings), hand_(seed) {}
    explicit HumanPlanner(std::uint64_t seed) : HumanPlanner(seed, Settings{}) {}

    std::vector<BotAction> Plan(BotLevel& level) override;
    // Checks where the shot landed against the trace of the heading it
    // really left at.
    void Landed(int x, int y) override;
    long tracesChecked() const override { return tracesChecked_; }
    long tracesRight() const override { return tracesRight_; }

    std::vector<Target> Targets(BotLevel& level) const;
    // How good a shot of colour landing in (x, y) looks; higher is better.
    static double Value(const BoardSnapshot& board, int x, int y, int colour);

private:
    // The shot as it leaves the hand, and the trace of where it lands.
    BotAction Aimed(BotLevel& level, float angle);

    Settings settings_;
    BotRandom hand_;
    std::optional<std::pair<int, int>> traced_;
    long tracesChecked_ = 0;
    long tracesRight_ = 0;
};
