#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace Korb {

// The rewarded video's coin counter: what one video is worth and the labels
// that count up when it pays.
class VungleController : public engine::Component {
public:
    // Coins a video gives until the SDK has reported a reward; from then on
    // a video is worth the amount of the first reward ("r_amount").
    int coinAddVL = 0;
    std::vector<engine::Text*> CoinText;

    // What the next video pays.
    int RewardCoins() const;
    // Pays a video: the coins at once, then the labels count up.
    void AddCoin(int coin);
    void MinusCoin(int coin);

private:
    engine::Routine CountUp(int from, int coins);
    void Show(int coins);
};

}  // namespace Korb
