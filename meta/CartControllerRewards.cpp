// Coins from reward videos and from rating the game. A reward is credited
// to the stored balance the moment the service grants it, exactly once,
// whether or not the scene that asked is still there; the shop then on
// screen (if any) shows it. A video that fails or is cancelled grants
// nothing and takes the waiting panel away.
#include <functional>
#include <memory>
#include <string>

#include "board/CoinManager.h"
#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "meta/CartController.h"
#include "meta/ShopServices.h"

namespace {
// The delayed video's coins show this long after it was watched.
constexpr float kDelayedVideoDisplay = 5.0f;
constexpr float kTimedBonusWait = 1.5f;

// Settles once: the service may call back twice, or both callbacks.
struct RewardTicket {
    bool settled = false;
    bool Settle() {
        if (settled) return false;
        settled = true;
        return true;
    }
};
}  // namespace

// Runs the shop's part of a reward that has already been credited.
class CartRewards {
public:
    static engine::Routine Display(CartController& cart, int from, int to, float delay) {
        if (delay > 0) co_await engine::WaitForSeconds{delay};
        cart.SetcoinNumber(from);
        if (cart.countUp_) cart.StopRoutine(cart.countUp_);
        cart.countUp_ = cart.StartRoutine(cart.CountUp(from, to));
        if (cart.pn) cart.pn->SetActive(false);
    }

    // `coins` is asked when the reward comes: a video may be worth what the
    // platform learnt while it played.
    static void PlayVideo(std::function<int()> coins, float displayDelay) {
        auto ticket = std::make_shared<RewardTicket>();
        ShopServices::Current().ShowRewardVideo(
            [ticket, coins, displayDelay] {
                if (ticket->Settle()) CartController::Reward(coins(), displayDelay);
            },
            [ticket] {
                if (ticket->Settle()) CartController::RewardFailed();
            });
    }
};

void CartController::Reward(int coins, float displayDelay) {
    const int old = Balance();
    const int now = LevelProgress::AddCoins(coins);
    CartController* cart = cartcontroller;
    if (!cart) return;
    cart->StartRoutine(CartRewards::Display(*cart, old, now, displayDelay));
}

void CartController::RewardFailed() {
    if (CartController* cart = cartcontroller; cart && cart->pn) cart->pn->SetActive(false);
}

void CartController::PlayVideo() {
    if (pn) pn->SetActive(true);
    CartRewards::PlayVideo([] { return ShopServices::Current().VideoRewardCoins(); }, 0);
}

void CartController::ShowVideoVungle() {
    if (!IsInternetConnection()) return;
    if (pn) pn->SetActive(true);
    CartRewards::PlayVideo([coins = coinVideoVL] { return coins; }, kDelayedVideoDisplay);
}

void CartController::ShowVideoCharBoot() {
    if (!IsInternetConnection()) return;
    if (pn) pn->SetActive(true);
    waitToDo(kTimedBonusWait, [this] {
        AddCoin(coinVideoCB);
        if (pn) pn->SetActive(false);
    });
}

void CartController::GetRewardRateApp() {
    if (!IsInternetConnection()) return;
    ShopServices& services = ShopServices::Current();
    services.OpenRatePage();
    // The reward is for rating the game, once; rating again pays nothing.
    if (!Utilities::PlayerPrefs::GetBool(LevelProgress::KEY_RATED, false)) AddCoin(services.RateRewardCoins());
    Utilities::PlayerPrefs::SetBool(LevelProgress::KEY_RATED, true);
    Utilities::PlayerPrefs::Flush();
    if (rateApp)
        if (auto* button = rateApp->GetComponent<engine::Button>()) button->interactable = false;
    const int scene = SceneIndex();
    const std::string label = scene == kHomeScene   ? "Home Rating"
                              : scene == kMapScene  ? "Level Rating"
                              : scene == kGameScene ? "Game Play Rating"
                                                    : "";
    services.SendEvent(label, std::string(CoinManager::RATING_CATEGORY), std::string(CoinManager::CLICK_ACTION));
}

void CartController::GetRate2() {
    if (!IsInternetConnection()) return;
    ShopServices::Current().OpenRatePage();
}
