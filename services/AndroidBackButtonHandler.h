#pragma once
#include <functional>

#include "engine/Component.h"

namespace Velmora::Utils {

// The back key twice: the first press shows a hint, a second one within
// 3 s asks the SDK for its exit dialog (which quits the game when the
// player confirms). Times come from a clock that never goes back, so a
// change of the system clock neither blocks nor fakes a second press.
//
// Enabled, it reads the back key itself every frame. A game whose scenes
// have their own back-key rules disables it and asks Press() from the rule
// that handles the press, so the key is still handled once.
class AndroidBackButtonHandler : public engine::Component {
public:
    static constexpr double CONFIRM_WINDOW_MS = 3000;
    static constexpr const char* HINT = "再按一次退出";

    // Milliseconds of the hint that was shown last.
    double lastTime = 0;
    // Milliseconds of a monotonic clock; tests replace it.
    std::function<double()> clock;

    void Update() override;

    // One press of the back key: true when it is the second, within 3 s of
    // the one that showed the hint; otherwise it shows the hint and answers
    // false. A second press does not move lastTime.
    bool Press();

    static double MonotonicMillis();

private:
    bool hintShown_ = false;
};

}  // namespace Velmora::Utils
