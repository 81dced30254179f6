#pragma once
#include <vector>

class BotLevel;

// Headings swept from one side to the other, each traced over the board as
// it stands (ShotTracer), and sorted by the cell they land in: for every
// cell reached, the middle of the widest run of neighbouring headings that
// land there (the heading least likely to miss it). Headings that bounce off
// the walls more than maxBounces times are left out; those that meet a
// bumper are listed on their own.
struct AimSweep {
    struct Reach {
        float angle = 0;
        int x = 0;
        int y = 0;
        int bounces = 0;
        float width = 0;  // degrees of the run, one step counted for a lone heading
    };
    std::vector<Reach> cells;
    std::vector<float> bumpers;

    static AimSweep Of(BotLevel& level, float lowest, float highest, float step, int maxBounces);
};
