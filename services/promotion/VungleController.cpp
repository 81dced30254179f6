/*
 * Works out what a rewarded video pays, credits the host's balance at once and leaves a coroutine
 * to bring the labels up coin by coin.
 */
#include "services/promotion/VungleController.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/Text.h"
#include "services/ads/RewardAmount.h"
#include "services/promotion/IKorbHost.h"
#include "services/promotion/KorbLib.h"

namespace Korb {

int VungleController::RewardCoins() const {
    const float stored = Velmora::Common::RewardAmount::Stored();
    if (stored == Velmora::Common::RewardAmount::ABSENT) return coinAddVL;
    // Written as a negation so that NaN, too, pays nothing.
    if (!(stored >= 0)) return 0;
    // Must come before the rounding: as a float the int maximum becomes 2147483648, which an int
    // cannot hold.
    if (stored >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(std::lround(stored));
}

void VungleController::Show(int coins) {
    for (engine::Text* t : CoinText)
        if (t) t->text = std::to_string(coins);
}

void VungleController::AddCoin(int coin) {
    IKorbHost& host = KorbLib::Host();
    const int old = host.Balance();
    host.Credit(coin);
    // The count starts from the balance read before the credit: from 100, three coins show 101,
    // 102 and 103.
    Show(old);
    if (coin > 0) StartRoutine(CountUp(old, coin));
}

void VungleController::MinusCoin(int coin) { Show(KorbLib::Host().Credit(-coin)); }

engine::Routine VungleController::CountUp(int from, int coins) {
    co_await engine::WaitForSeconds(0.5f);
    int shown = from;
    for (int i = 0; i < coins; ++i) {
        Show(++shown);
        co_await engine::WaitForSeconds(0.1f);
    }
}

}  // namespace Korb
