#if BL_HAVE_SDL
#include "engine/sdl/PointerGate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::InputEvent;
using engine::PointerGate;
using K = InputEvent::Kind;

InputEvent Ev(K kind, int finger = 0, engine::Vector2 at = {100, 100}) {
    InputEvent e;
    e.kind = kind;
    e.finger = finger;
    e.position = at;
    return e;
}

// What the steps of frames `first`.. receive, one string a step ("D" down,
// "U" up, "M" move, "B" began, "T" touch moved, "E" ended, "k" a key).
std::vector<std::string> Steps(PointerGate& gate, std::uint64_t first, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        std::vector<InputEvent> events;
        gate.Take(first + static_cast<std::uint64_t>(i), events);
        std::string s;
        for (const InputEvent& e : events) s += "DUMBTEkk"[static_cast<int>(e.kind)];
        out.push_back(s);
    }
    return out;
}

TEST(PointerGateTest, AClickThatBringsTheFocusBackIsNoTap) {
    PointerGate gate;
    gate.SetFocus(false, 10.0);
    EXPECT_FALSE(gate.Offer(Ev(K::PointerDown), 10.5)) << "nothing reaches the game while away";
    gate.SetFocus(true, 11.0);
    EXPECT_FALSE(gate.Offer(Ev(K::PointerDown), 11.05)) << "the press that came with the focus";
    EXPECT_FALSE(gate.Offer(Ev(K::PointerUp), 11.1)) << "its release: the game never saw the press";
    EXPECT_EQ(Steps(gate, 1, 1), std::vector<std::string>{""});
    // Past the grace a click is a click.
    EXPECT_TRUE(gate.Offer(Ev(K::PointerDown), 11.3));
    EXPECT_TRUE(gate.Offer(Ev(K::PointerUp), 11.32));
    EXPECT_EQ(Steps(gate, 2, 2), (std::vector<std::string>{"D", "U"}));
}

TEST(PointerGateTest, AfterTheFocusReturnsTheFirstPressOnlyEndsThePause) {
    // A click, a finger or a key: whichever comes first ends the pause and
    // reaches the game in no form; what follows it is play again.
    for (const K press : {K::PointerDown, K::TouchBegan, K::KeyDown}) {
        SCOPED_TRACE(static_cast<int>(press));
        PointerGate gate;
        gate.SetFocus(false, 10.0);
        EXPECT_FALSE(gate.attentive());
        gate.SetFocus(true, 11.0);
        EXPECT_TRUE(gate.focused());
        EXPECT_FALSE(gate.attentive()) << "the focus alone does not end the pause";
        EXPECT_FALSE(gate.Offer(Ev(K::PointerMove), 12.0)) << "moves before the press wait with the game";
        EXPECT_FALSE(gate.Offer(Ev(press), 12.0));
        EXPECT_TRUE(gate.attentive());
        const K release = press == K::PointerDown ? K::PointerUp : press == K::TouchBegan ? K::TouchEnded : K::KeyUp;
        if (release != K::KeyUp) {
            EXPECT_FALSE(gate.Offer(Ev(release), 12.05)) << "its release is not a tap either";
        }
        EXPECT_EQ(Steps(gate, 1, 1), std::vector<std::string>{""});
        EXPECT_TRUE(gate.Offer(Ev(K::PointerDown), 13.0));
        EXPECT_EQ(Steps(gate, 2, 1), std::vector<std::string>{"D"});
    }
}

TEST(PointerGateTest, KeyboardPlaysOwnFingerIsNotHeldByTheGrace) {
    PointerGate gate;
    gate.SetFocus(false, 0);
    gate.SetFocus(true, 1.0);
    EXPECT_FALSE(gate.Offer(Ev(K::TouchBegan, 3), 1.01));
    EXPECT_TRUE(gate.Offer(Ev(K::TouchBegan, 9), 1.01, true));
}

TEST(PointerGateTest, AReleaseWaitsForTheStepAfterItsPress) {
    PointerGate gate;
    // All of this arrives between two steps: a quick click, then the pointer moves on.
    ASSERT_TRUE(gate.Offer(Ev(K::PointerDown), 5));
    ASSERT_TRUE(gate.Offer(Ev(K::PointerUp), 5));
    ASSERT_TRUE(gate.Offer(Ev(K::PointerMove), 5));
    ASSERT_TRUE(gate.Offer(Ev(K::KeyDown), 5));
    // Keys do not wait; the move stays behind the release it followed.
    EXPECT_EQ(Steps(gate, 7, 3), (std::vector<std::string>{"Dk", "UM", ""}));
}

TEST(PointerGateTest, FingersAreGatedOneByOne) {
    PointerGate gate;
    ASSERT_TRUE(gate.Offer(Ev(K::TouchBegan, 0), 5));
    EXPECT_FALSE(gate.Offer(Ev(K::TouchBegan, 0), 5)) << "a second press of a finger that is down";
    EXPECT_FALSE(gate.Offer(Ev(K::TouchMoved, 1), 5)) << "a finger whose press was never seen";
    EXPECT_FALSE(gate.Offer(Ev(K::TouchEnded, 1), 5));
    EXPECT_EQ(Steps(gate, 1, 1), std::vector<std::string>{"B"});
    ASSERT_TRUE(gate.Offer(Ev(K::TouchMoved, 0), 5));
    ASSERT_TRUE(gate.Offer(Ev(K::TouchEnded, 0), 5));
    EXPECT_EQ(Steps(gate, 2, 2), (std::vector<std::string>{"TE", ""}));
}

TEST(PointerGateTest, LosingTheFocusDropsWhatWaits) {
    PointerGate gate;
    ASSERT_TRUE(gate.Offer(Ev(K::PointerDown), 5));
    ASSERT_TRUE(gate.Offer(Ev(K::PointerUp), 5));
    EXPECT_EQ(Steps(gate, 1, 1), std::vector<std::string>{"D"});
    gate.SetFocus(false, 6);
    gate.SetFocus(true, 7);
    EXPECT_EQ(Steps(gate, 2, 1), std::vector<std::string>{""});
    EXPECT_FALSE(gate.Offer(Ev(K::PointerUp), 8)) << "the press went with the focus";
}

}  // namespace
#endif
