/*
 * Traces evenly spaced headings and groups consecutive ones that land in the same cell into runs,
 * then reports the widest run of each cell. A cell can own several runs, since a direct path and a
 * bounced one may reach it from separate angles.
 */
#include "app/bot/AimSweep.h"

#include <cmath>
#include <map>
#include <utility>

#include "app/bot/BotLevel.h"
#include "app/bot/ShotTracer.h"

AimSweep AimSweep::Of(BotLevel& level, float lowest, float highest, float step, int maxBounces) {
    AimSweep out;
    BubbleBoard* board = level.board();
    if (!board) return out;
    const ShotTracer tracer(level.controller(), *board);
    const engine::Vector3 from = level.LaunchPoint();
    struct Run {
        float first = 0;
        float last = 0;
        int bounces = 0;
    };
    // The map is ordered by column and then row, which also fixes the order of the cells in the
    // answer.
    std::map<std::pair<int, int>, std::vector<Run>> runs;
    const std::pair<int, int> none{-1, -1};
    std::pair<int, int> previous = none;
    // Rounds to the nearest whole number of steps, so float error does not lose the last heading:
    // from -80 to 80 by 0.5 gives 320 steps and 321 headings. The step must not be zero.
    const int count = static_cast<int>(std::floor((highest - lowest) / step + 0.5f));
    for (int i = 0; i <= count; ++i) {
        const float a = lowest + step * static_cast<float>(i);
        const ShotTracer::Landing l = tracer.Trace(level.LaunchHeading(a), from);
        if (l.kind != ShotTracer::Landing::Kind::Cell || l.wallBounces > maxBounces) {
            if (l.kind == ShotTracer::Landing::Kind::Bumper) out.bumpers.push_back(a);
            // A heading that is left out ends the run, so the middle of a run never falls in a
            // gap.
            previous = none;
            continue;
        }
        const std::pair<int, int> cell{l.x, l.y};
        std::vector<Run>& list = runs[cell];
        if (previous == cell && !list.empty()) list.back().last = a;
        else list.push_back({a, a, l.wallBounces});
        previous = cell;
    }
    for (const auto& [cell, list] : runs) {
        const Run* best = &list.front();
        for (const Run& r : list)
            if (r.last - r.first > best->last - best->first) best = &r;
        // With a step of 1, a run from 10 to 12 gives angle 11 and width 3. Equal widths keep the
        // run met first, at the lower angle.
        out.cells.push_back({(best->first + best->last) / 2.0f, cell.first, cell.second, best->bounces,
                             best->last - best->first + step});
    }
    return out;
}
