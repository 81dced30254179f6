/*
 * Tests the back key's two-step exit: a first press shows a hint and a second one soon after opens
 * the exit dialog. The fixture installs a fake platform, starts the controller and gives the
 * handler a clock that reads the test's own now. Tests move now by hand and call PressBack, then
 * count toasts on the fake host and Exit calls on the fake client.
 */
#include "services/AndroidBackButtonHandler.h"

#include <gtest/gtest.h>

#include "tests/services/FakeSdkProxyClient.h"
#include "tests/services/ServicesTest.h"

namespace {

using Velmora::Utils::AndroidBackButtonHandler;

class AndroidBackButtonHandlerTest : public ServicesTest {
protected:
    AndroidBackButtonHandlerTest() {
        UsePlatform(platform);
        StartController();
        handler = &AddOnObject<AndroidBackButtonHandler>("Back");
        // The lambda reads the fixture's now at each call, so changing now is enough to move time,
        // and no test has to wait.
        handler->clock = [this] { return now; };
        world().Step();
    }
    // The back key goes down in one frame and comes up in the next.
    void PressBack() {
        world().input().Queue(engine::InputEvent::OfKey(engine::InputEvent::Kind::KeyDown, engine::Key::Escape));
        world().Step();
        world().input().Queue(engine::InputEvent::OfKey(engine::InputEvent::Kind::KeyUp, engine::Key::Escape));
        world().Step();
    }
    int Count(const std::vector<std::string>& calls, const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
    AndroidBackButtonHandler* handler = nullptr;
    double now = 0;
};

TEST_F(AndroidBackButtonHandlerTest, ASecondPressWithinThreeSecondsOpensTheExitDialog) {
    const std::string hint = std::string("Toast ") + AndroidBackButtonHandler::HINT;
    // The limit is exclusive: a gap of 2999 ms gives one hint and one exit, while 3000 ms counts
    // as a new first press and gives two hints.
    const struct {
        double gapMs;
        int hints, exits;
    } cases[] = {{2999, 1, 1}, {3000, 2, 0}, {10, 1, 1}};
    for (const auto& k : cases) {
        platform->host.calls.clear();
        platform->client->calls.clear();
        now += 100000;  // far from any earlier press
        PressBack();
        now += k.gapMs;
        PressBack();
        EXPECT_EQ(Count(platform->host.calls, hint), k.hints) << k.gapMs;
        EXPECT_EQ(Count(platform->client->calls, "Exit"), k.exits) << k.gapMs;
    }
}

TEST_F(AndroidBackButtonHandlerTest, TheFirstPressShowsTheHintEvenAtTheClocksStart) {
    now = 5;  // a monotonic clock may start near 0, where lastTime also starts
    PressBack();
    EXPECT_EQ(platform->host.calls.back(), std::string("Toast ") + AndroidBackButtonHandler::HINT);
    EXPECT_TRUE(platform->client->calls.empty());
    // The press that opens the dialog does not move lastTime.
    now = 1000;
    PressBack();
    now = 2900;
    PressBack();
    EXPECT_EQ(std::count(platform->client->calls.begin(), platform->client->calls.end(), "Exit"), 2);
    // The gaps from 5 are 995 and 2895, both under 3000. Had the press at 1000 been stored, the
    // gap of 1900 would open the dialog too, so only this check shows that lastTime stayed.
    EXPECT_EQ(handler->lastTime, 5);
}

}  // namespace
