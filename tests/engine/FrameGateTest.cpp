#include "engine/FrameGate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::FrameGate;
constexpr double kStep = 1.0 / 60;

// Plays `steps` display frames of one step from `now` with the same counts
// and says which of them worked their frame out (and were shown, changing
// pixels or not as `changing`).
std::string Play(FrameGate& gate, double& now, int steps, FrameGate::Changes changes, bool changing, bool ambient = false) {
    std::string built;
    for (int i = 0; i < steps; ++i, now += kStep) {
        gate.Stepped();
        const bool want = gate.WantFrame(now, true, changes);
        built += want ? 'B' : '.';
        if (!want) continue;
        gate.Built(changes);
        gate.Shown(now, changing, ambient);
    }
    return built;
}

TEST(FrameGate, WorksFramesOutWhileBusyAndOnlyOnChangesOnceQuietOrSettled) {
    FrameGate gate;
    double now = 10;
    const FrameGate::Changes same{5, 7};

    // Right after input, every step, whether or not the counts move, while it draws.
    gate.Busy(now);
    EXPECT_EQ(Play(gate, now, 3, same, true), "BBB");
    // A frame that changed no pixel: from then on only the counts, or every fourth step.
    EXPECT_EQ(Play(gate, now, 1, same, false), "B");
    EXPECT_EQ(Play(gate, now, 8, same, false), "...B...B");
    // Either count moving works the next frame out at once.
    EXPECT_EQ(Play(gate, now, 1, {6, 7}, true), "B");
    EXPECT_EQ(Play(gate, now, 2, {6, 7}, false), "B.");  // it drew: the next step too, which changes nothing
    EXPECT_EQ(Play(gate, now, 1, {6, 8}, false), "B");  // a text says something new
    EXPECT_EQ(Play(gate, now, 2, {6, 8}, false), "..");

    // Changes of ambient looks alone do not make it busy: a tenth of a second
    // after the last input, frames follow the counts or every fourth step.
    gate.Busy(now);
    EXPECT_EQ(Play(gate, now, 6, same, true, true), "BBBBBB");
    EXPECT_EQ(Play(gate, now, 8, same, true, true), "...B...B");
    // A change that is not ambient, once shown, makes every step count again.
    EXPECT_EQ(Play(gate, now, 1, {7, 8}, true), "B");
    EXPECT_EQ(Play(gate, now, 4, {7, 8}, true), "BBBB");
}

TEST(FrameGate, OutOfFocusEveryStepIsAskedAndRestComesAfterASecond) {
    FrameGate gate;
    double now = 3;
    gate.Busy(now);
    gate.Built({1, 1});
    gate.Shown(now, false, false);
    gate.Stepped();
    EXPECT_FALSE(gate.WantFrame(now + kStep, true, {1, 1}));
    EXPECT_TRUE(gate.WantFrame(now + kStep, false, {1, 1}));

    EXPECT_FALSE(gate.Resting(now + 0.9, true));
    EXPECT_TRUE(gate.Resting(now + 1.1, true));
    EXPECT_FALSE(gate.Resting(now + 1.1, false));
    gate.Shown(now + 1.2, true, true);  // ambient: still at rest
    EXPECT_TRUE(gate.Resting(now + 1.3, true));
    gate.Shown(now + 1.3, true, false);
    EXPECT_FALSE(gate.Resting(now + 1.4, true));
}

}  // namespace
