/*
 * Picks the bot's next moves by scoring the cells it can aim at, without looking further ahead.
 * Plan gets the cells from Targets, rates them with Value for the loaded bubble and, where a swap
 * is possible, the waiting one, and sends the best heading through Aimed. A powered shot skips the
 * rating and goes by distance to the kids. Aimed leaves its traced cell in traced_ for the next
 * Landed call, which counts it and clears it.
 */
#include "app/bot/HumanPlanner.h"

#include <algorithm>
#include <cmath>

#include "app/bot/AimSweep.h"
#include "app/bot/BotLevel.h"
#include "app/bot/LanternPanel.h"
#include "app/bot/ShotTracer.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleCatalogue.h"
#include "play/GameplayController.h"

namespace {

// What the parts of a shot's value weigh.
constexpr double kWin = 1e6;
constexpr double kKidFreed = 3000.0;
constexpr double kBurst = 12.0;
constexpr double kFall = 25.0;
constexpr double kKidCost = 150.0;
constexpr double kBandit = 600.0;
constexpr double kPlus = 400.0;
constexpr double kSpiked = 100.0;
// A bubble put beside one of its colour, or among others.
constexpr double kPair = 10.0;
// The next bubble is taken only when it is clearly better.
constexpr double kSwapMargin = 1.0;

}  // namespace

double HumanPlanner::Value(const BoardSnapshot& board, int x, int y, int colour) {
    const int kids = board.KidsLeft();
    const BoardSnapshot::Result r = board.Resolve(x, y, colour);
    // Checked before the win, so a shot that sets off death is rated worst even if it would free
    // the last kids.
    if (r.deathBurst || r.deathTouched) return -kWin;
    if (kids > 0 && r.kidsFreed >= kids) return kWin;
    double v = kKidFreed * r.kidsFreed + kBurst * static_cast<double>(r.burst.size()) +
               kFall * static_cast<double>(r.falls.size());
    v -= kBandit * r.bandits;
    v += kPlus * r.pluses;
    if (r.spiked) v -= kSpiked;
    if (r.burst.empty() && !r.spiked) v += r.joined == 1 ? kPair : -kPair;
    // The cost is measured on the board as the shot leaves it, so opening a way to the kids raises
    // the value even when none is freed yet.
    v -= kKidCost * board.After(x, y, colour, r).Assess(-1, -1).kidCost;
    return v;
}

std::vector<HumanPlanner::Target> HumanPlanner::Targets(BotLevel& level) const {
    // Beyond one bounce the guide says nothing a player can go by.
    const AimSweep sweep = AimSweep::Of(level, settings_.lowest, settings_.highest, settings_.step, 1);
    std::vector<Target> out;
    for (const AimSweep::Reach& r : sweep.cells) out.push_back({r.angle, r.x, r.y, r.bounces, r.width});
    return out;
}

BotAction HumanPlanner::Aimed(BotLevel& level, float angle) {
    const double off = settings_.aimError > 0 ? settings_.aimError * hand_.Gaussian() : 0.0;
    const BotAction shot = BotAction::Shoot(static_cast<float>(std::clamp(static_cast<double>(angle) + off, 1.0, 179.0)));
    // Drops an unused trace, so a landing is not compared with an earlier shot's cell.
    traced_.reset();
    if (BubbleBoard* board = level.board()) {
        // Traces the heading with the error already in it, so an unsteady hand doesn't count as a
        // wrong trace.
        const ShotTracer::Landing l =
            ShotTracer(level.controller(), *board).Trace(level.LaunchHeading(shot.angle), level.LaunchPoint());
        if (l.kind == ShotTracer::Landing::Kind::Cell) traced_ = std::pair<int, int>{l.x, l.y};
    }
    return shot;
}

void HumanPlanner::Landed(int x, int y) {
    if (!traced_) return;
    ++tracesChecked_;
    if (traced_->first == x && traced_->second == y) ++tracesRight_;
    traced_.reset();
}

std::vector<BotAction> HumanPlanner::Plan(BotLevel& level) {
    std::vector<BotAction> moves;
    BubbleBoard* board = level.board();
    const GameplayController& c = level.controller();
    const Bubble* loaded = c._loadedBubble;
    if (!board || !loaded) return {BotAction::Shoot(90.0f)};
    const BoardSnapshot snap(*board);
    const std::vector<Target> targets = Targets(level);
    const auto aimed = [this, &level](float angle) { return Aimed(level, angle); };
    if (targets.empty()) return {aimed(90.0f)};

    // A powered shot goes where the kids are nearest.
    bool powered = loaded->effectID != 0;
    if (settings_.lanterns) {
        LanternPanel lanterns(level.controller());
        for (int i = 0; i < LanternPanel::kCount; ++i)
            if (lanterns.Ready(i)) {
                moves.push_back(BotAction::Lantern(i));
                powered = true;
            }
    }
    if (powered) {
        // With equal distances the earlier target stays, as only a strictly nearer one replaces
        // it.
        const Target* best = &targets.front();
        for (const Target& t : targets)
            if (snap.KidDistance(t.x, t.y) < snap.KidDistance(best->x, best->y)) best = &t;
        moves.push_back(aimed(best->angle));
        return moves;
    }

    // Returns the best value for a colour and sets pick to its target; on a tie the first target
    // found wins.
    const auto bestFor = [&](int colour, const Target*& pick) {
        double bestValue = -1e300;
        for (const Target& t : targets) {
            const double v = Value(snap, t.x, t.y, colour);
            if (v > bestValue) {
                bestValue = v;
                pick = &t;
            }
        }
        return bestValue;
    };
    const Target* pick = &targets.front();
    const double loadedValue = bestFor(loaded->ID, pick);
    const Bubble* waiting = c._waitingBubble;
    if (settings_.swaps && waiting && waiting->ID != loaded->ID && waiting->effectID == 0) {
        const Target* swapPick = pick;
        // If the loaded bubble's best is 36, the waiting one needs more than 37. Its target is
        // kept apart in swapPick, so pick still fits the loaded bubble when no swap is made.
        if (bestFor(waiting->ID, swapPick) > loadedValue + kSwapMargin) {
            moves.push_back(BotAction::Swap());
            pick = swapPick;
        }
    }
    moves.push_back(aimed(pick->angle));
    return moves;
}
