/*
 * Picks the bot's next moves by ranking landings on a board snapshot and then playing the
 * promising ones in copies of the game. Plan sweeps the headings once; for each option (shoot as
 * is, swap first, tap a lantern first) Shortlist cuts them down and TryAngles or TryAfter plays
 * them. Each copy sends its report back as raw bytes, Value turns it into one number, and the
 * highest number wins. Plan only returns the moves; what lasts between calls is the settings and
 * the tally of checked traces.
 */
#include "app/bot/ShotPlanner.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>

#include "app/bot/AimSweep.h"
#include "app/bot/BoardSnapshot.h"
#include "app/bot/BotFork.h"
#include "app/bot/HumanPlanner.h"
#include "app/bot/LanternPanel.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleCatalogue.h"
#include "play/GameplayController.h"

namespace {

using Cat = BubbleCatalogue;

// Reports come back from a copy of the game as raw bytes and are rebuilt with memcpy, which is
// only defined for trivially copyable types.
static_assert(std::is_trivially_copyable_v<ProbeReport>);

// What the parts of a move's value weigh.
constexpr double kWin = 1e9;
constexpr double kKidFreed = 2500.0;
constexpr double kKidCost = 200.0;
// Clearing bubbles opens the board up, a little even where no kid is near;
// the way to the kids counts far more.
constexpr double kBubbleGone = 5.0;
constexpr double kPoint = 0.05;
// Counts per shot gained or lost beyond the one just spent: going from 10 shots to 9 adds nothing,
// to 11 adds 2 * 300, to 7 takes 600 off.
constexpr double kShotChange = 300.0;


}  // namespace

// Outcomes fall into bands far wider than the smaller terms: a win near 1e9, a game still going
// near zero, a timed-out or unfired probe at -5e8, a loss near -1e9. A loss still gains 2500 per
// freed kid, so among losing shots the one that frees more is preferred.
double ShotPlanner::Value(const ProbeReport& p, std::optional<double> looks) {
    if (p.outcome == ProbeReport::Won) return kWin + p.scoreGain;
    if (p.outcome == ProbeReport::Lost) return -kWin + kKidFreed * p.kidsFreed;
    if (p.outcome == ProbeReport::OutOfTime || !p.fired) return -kWin / 2;
    double v = kKidFreed * p.kidsFreed;
    // How the landing looked on the board before the shot, when it was
    // judged so; else what the copy of the game left behind.
    if (looks) v += *looks;
    else v += kBubbleGone * (p.pops + p.falls) - kKidCost * p.after.kidCost;
    v += kPoint * p.scoreGain;
    // A Bandit's "-2" costs shots, a "+2" gives them.
    v += kShotChange * (p.shotsLeft - (p.shotsLeftBefore - 1));
    return v;
}

std::vector<ShotPlanner::Aim> ShotPlanner::Sweep(BotLevel& level) const {
    std::vector<Aim> out;
    // Shots that bounce off the walls more than settings allow are left out:
    // they reach pockets that rarely pay, and cost tries.
    const AimSweep sweep = AimSweep::Of(level, settings_.lowest, settings_.highest, settings_.step, settings_.maxBounces);
    for (const AimSweep::Reach& r : sweep.cells) out.push_back({r.angle, false, r.x, r.y});
    const std::vector<float>& bumpers = sweep.bumpers;
    // Bumper headings, spread evenly over the ones found.
    const std::size_t tries = std::min(bumpers.size(), static_cast<std::size_t>(std::max(0, settings_.bumperTries)));
    for (std::size_t k = 0; k < tries; ++k) {
        // Takes the middle of each of tries equal slices: 10 bumper headings and 6 tries give
        // indices 0, 2, 4, 5, 7, 9. With no tries the loop is skipped, so the division never meets
        // zero.
        const std::size_t i = (2 * k + 1) * bumpers.size() / (2 * tries);
        out.push_back({bumpers[i], true, 0, 0});
    }
    std::sort(out.begin(), out.end(), [](const Aim& a, const Aim& b) { return a.angle < b.angle; });
    return out;
}

// Bumper headings pass straight through with no look and do not count towards the limit; traced
// ones are ranked, stripped of repeats and cut to placements or poweredTries. Without a board the
// list is empty, which leaves the option with nothing to try.
std::vector<ShotPlanner::Candidate> ShotPlanner::Shortlist(BotLevel& level, const std::vector<Aim>& aims, int colour,
                                                          bool powered) const {
    std::vector<Candidate> out;
    BubbleBoard* board = level.board();
    if (!board) return out;
    // Every landing is judged on a copy of the board first, as a player would
    // judge it by eye; only the best few are played out in copies of the game.
    const BoardSnapshot snap(*board);
    struct Ranked {
        double rank = 0;
        float angle = 0;
        // What the shot visibly does there: landings that do the same are
        // one try.
        std::vector<int> does;
    };
    std::vector<Ranked> ranked;
    for (const Aim& a : aims) {
        if (a.bumper) {
            out.push_back({a.angle, std::nullopt});
            continue;
        }
        Ranked r;
        r.angle = a.angle;
        if (powered) {
            r.rank = -snap.KidDistance(a.x, a.y);
            r.does = {a.x, a.y};
        } else {
            r.rank = HumanPlanner::Value(snap, a.x, a.y, colour);
            const BoardSnapshot::Result res = snap.Resolve(a.x, a.y, colour);
            if (res.burst.empty()) r.does = {a.x, a.y};
            for (const auto& c : res.burst) r.does.insert(r.does.end(), {c.x, c.y});
            for (const auto& c : res.falls) r.does.insert(r.does.end(), {c.x, c.y});
            std::sort(r.does.begin(), r.does.end());
        }
        ranked.push_back(std::move(r));
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.rank > b.rank; });
    const int take = powered ? settings_.poweredTries : settings_.placements;
    std::vector<std::vector<int>> seen;
    for (const Ranked& r : ranked) {
        if (static_cast<int>(seen.size()) >= take) break;
        // Ranks descend here, so of several landings that do the same the best ranked is kept, and
        // the repeats use up no try.
        if (std::find(seen.begin(), seen.end(), r.does) != seen.end()) continue;
        seen.push_back(r.does);
        // A powered rank is a negated distance, not a look at the landing's worth, so it is
        // withheld and Value judges by the probe instead.
        out.push_back({r.angle, powered ? std::nullopt : std::optional<double>(r.rank)});
    }
    std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.angle < b.angle; });
    return out;
}

std::string ShotPlanner::Pack(const std::vector<Tried>& tried) {
    std::string bytes(tried.size() * sizeof(Tried), '\0');
    if (!tried.empty()) std::memcpy(bytes.data(), tried.data(), bytes.size());
    return bytes;
}

std::vector<ShotPlanner::Tried> ShotPlanner::Unpack(const std::string& bytes) {
    std::vector<Tried> tried(bytes.size() / sizeof(Tried));
    if (!tried.empty()) std::memcpy(tried.data(), bytes.data(), tried.size() * sizeof(Tried));
    return tried;
}

// Every heading starts from the same state because each probe runs in its own copy. Headings whose
// copy gave no usable report are left out, so the result can be shorter than angles and has to be
// matched by angle, not by index.
std::vector<ShotPlanner::Tried> ShotPlanner::TryAngles(BotLevel& level, const std::vector<float>& angles) const {
    std::vector<Tried> out;
    for (float a : angles) {
        const std::optional<std::string> bytes = BotFork::Run([&level, a] {
            const ProbeReport r = level.Probe({BotAction::Shoot(a)}, true);
            return std::string(reinterpret_cast<const char*>(&r), sizeof r);
        });
        if (!bytes || bytes->size() != sizeof(ProbeReport)) continue;
        Tried t;
        t.angle = a;
        std::memcpy(&t.report, bytes->data(), sizeof(ProbeReport));
        out.push_back(t);
        // Nothing beats freeing the last kid.
        if (t.report.outcome == ProbeReport::Won) break;
    }
    return out;
}

// Copies are nested: the prefix is played once in an outer copy, and each heading then runs in a
// copy of that one. The results come back packed in a single string.
std::vector<ShotPlanner::Tried> ShotPlanner::TryAfter(BotLevel& level, const std::vector<BotAction>& prefix,
                                                      const std::vector<float>& angles) const {
    const std::optional<std::string> bytes = BotFork::Run([this, &level, &prefix, &angles] {
        const ProbeReport r = level.Probe(prefix);
        // The prefix must leave the game running with no shot fired; otherwise the empty string
        // unpacks to no tries and the option drops out.
        if (r.outcome != ProbeReport::Playing || r.fired) return std::string();
        return Pack(TryAngles(level, angles));
    });
    return bytes ? Unpack(*bytes) : std::vector<Tried>{};
}

void ShotPlanner::CheckTraces(const std::vector<Aim>& aims, const std::vector<Tried>& tried) {
    for (const Tried& t : tried) {
        if (!t.report.landed) continue;
        const auto aim = std::find_if(aims.begin(), aims.end(), [&t](const Aim& a) { return a.angle == t.angle; });
        if (aim == aims.end() || aim->bumper) continue;
        ++tracesChecked_;
        if (aim->x == t.report.landX && aim->y == t.report.landY) ++tracesRight_;
    }
}

std::vector<BotAction> ShotPlanner::Plan(BotLevel& level) {
    struct Option {
        std::vector<BotAction> prefix;
        int colour = -1;
        bool powered = false;
    };
    const GameplayController& c = level.controller();
    const Bubble* loaded = c._loadedBubble;
    const Bubble* waiting = c._waitingBubble;
    std::vector<Option> options;
    options.push_back({{}, loaded ? loaded->ID : -1, loaded && loaded->effectID != 0});
    // A swap is tried only when the two bubbles differ in ID or effect; equal ones would repeat
    // the shots of the first option.
    if (settings_.swaps && loaded && waiting && (loaded->ID != waiting->ID || loaded->effectID != waiting->effectID))
        options.push_back({{BotAction::Swap()}, waiting->ID, waiting->effectID != 0});
    if (settings_.lanterns) {
        const LanternPanel lanterns(level.controller());
        for (int i = 0; i < LanternPanel::kCount; ++i)
            if (lanterns.Ready(i)) options.push_back({{BotAction::Lantern(i)}, -1, true});
    }

    const std::vector<Aim> aims = Sweep(level);
    std::vector<BotAction> best;
    double bestValue = -1e300;
    for (const Option& o : options) {
        const std::vector<Candidate> candidates = Shortlist(level, aims, o.colour, o.powered);
        std::vector<float> angles;
        for (const Candidate& cand : candidates) angles.push_back(cand.angle);
        const std::vector<Tried> tried =
            o.prefix.empty() ? TryAngles(level, angles) : TryAfter(level, o.prefix, angles);
        if (o.prefix.empty()) CheckTraces(aims, tried);
        for (const Tried& t : tried) {
            const auto cand = std::find_if(candidates.begin(), candidates.end(),
                                           [&t](const Candidate& cd) { return cd.angle == t.angle; });
            const double v = Value(t.report, cand != candidates.end() ? cand->looks : std::nullopt);
            // Ties keep the earlier option, and the plain shot comes first, so a swap or lantern
            // has to be strictly better to be used.
            if (v <= bestValue) continue;
            bestValue = v;
            best = o.prefix;
            best.push_back(BotAction::Shoot(t.angle));
        }
        if (bestValue >= kWin) break;
    }
    // Nothing could be tried (no copy of the game could be made): shoot straight up.
    if (best.empty()) best.push_back(BotAction::Shoot(90.0f));
    return best;
}
