/*
 * Runs the shop: it shows the coin balance, prices and booster counts, and sells items. The buying
 * methods meet in BuyItemFrom, which checks that the sale is allowed, has Pay take the coins and
 * raise the stored count, then reports the sale and delivers what is used at once. The source of a
 * purchase decides which popup must be open and what a shortage of coins shows. The saved balance
 * and counts are the truth; the cached fields and texts are refreshed from them after a change.
 */
#include "meta/CartController.h"

#include <algorithm>
#include <climits>
#include <string>

#include "board/CoinManager.h"
#include "board/LevelProgress.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "meta/BoosterManager.h"
#include "meta/ShopCatalogue.h"
#include "meta/ShopEvents.h"
#include "meta/ShopServices.h"
#include "meta/ShopStore.h"
#include "play/GameplayController.h"

using Item = Configurations::BoosterItem;

namespace {
// A gain of 20 coins therefore takes about two seconds to count up.
constexpr double kCountUpStep = 0.1;  // seconds per coin shown
constexpr int kExtraShots = 10;

int IndexOf(Item item) { return static_cast<int>(item); }
// Boosters come first in the item order, so one comparison tells them from the extra shots and
// lantern fills. The index must already be known not to be negative.
bool IsBooster(Item item) { return IndexOf(item) < ShopCatalogue::kBoosterCount; }

void SetText(engine::Text* t, const std::string& text) {
    if (t) t->text = text;
}

// The translation, or the text itself where the table has none.
std::string Localized(const std::string& key) {
    std::string t = engine::Localization::Get(key);
    return t.empty() ? key : t;
}
}  // namespace

engine::Text* BoosterTextCount::Of(int boosterIndex) const {
    // The order must match BoosterItem and CoinManager::KEYITEM, since SetTextItem uses one index
    // for all of them.
    engine::Text* const texts[] = {rainbowCount,    superaimCount,   superswapCount,      dragoneggCount,
                                   antiBanditCount, antiDeathCount,  antiLaternDrainCount};
    return boosterIndex >= 0 && boosterIndex < 7 ? texts[boosterIndex] : nullptr;
}

// --- life cycle ---

void CartController::Awake() {
    cartcontroller = this;
    if (shop) shop->SetActive(false);
}

void CartController::Start() {
    cartcontroller = this;
    // A first setting only: SetEnableButton, called further down, also shows these buttons when a
    // rewarded video can be offered.
    for (engine::GameObject* b : btnGetFreeCoin)
        if (b) b->SetActive(ShopServices::Current().FreeCoinAvailable());
    SetText(txt_coinVL, std::to_string(ShopServices::Current().VideoRewardCoins()));
    SetText(txt_coinCB, std::to_string(coinVideoCB));
    // The rate button: 1 its title, 2 what it gives, 3/0 the coins.
    if (rateApp && rateApp->transform().childCount() > 3) {
        const std::string amount = std::to_string(ShopServices::Current().RateRewardCoins());
        const auto text = [this](int child) {
            return rateApp->transform().GetChild(child)->gameObject().GetComponent<engine::Text>();
        };
        SetText(text(1), Localized("Rate App"));
        SetText(text(2), Localized("Rate App to get") + " " + amount + " " + Localized("coins"));
        if (engine::Transform* coins = rateApp->transform().GetChild(3); coins && coins->childCount() > 0)
            SetText(coins->GetChild(0)->gameObject().GetComponent<engine::Text>(), amount);
    }
    SetcoinNumber(Balance());
    SetItemPrices();
    SetEnableButton();
    SetTextItem();
}

void CartController::OnDestroy() {
    *alive_ = false;
    // Clears the shared pointer only if it still names this shop, so a shop that registered since
    // then stays reachable.
    if (cartcontroller == this) cartcontroller = nullptr;
}

int CartController::SceneIndex() const {
    // A positive sceneIndex overrides the active scene, and with it the choice of whether a level
    // is looked for.
    if (sceneIndex > 0) return sceneIndex;
    return world().scenes().activeSceneIndex();
}

// --- balance ---

int CartController::Balance() { return LevelProgress::GetCoins(); }

// The new balance is saved at once and only the display lags behind, so a purchase during the
// count already has the full amount to spend.
void CartController::AddCoin(int coin) {
    const int old = Balance();
    const int now = LevelProgress::AddCoins(coin);
    SetcoinNumber(old);
    // Two counts running together would write the same texts in turn, each with its own number.
    if (countUp_) StopRoutine(countUp_);
    countUp_ = StartRoutine(CountUp(old, now));
}

engine::Routine CartController::CountUp(int from, int to) {
    // Works in both directions, and ends without waiting when the two balances are equal.
    for (int shown = from; shown != to;) {
        co_await engine::WaitForSeconds{kCountUpStep};
        shown += to > shown ? 1 : -1;
        SetcoinNumber(shown);
    }
}

// A negative amount is taken as 0, so this can never add coins.
void CartController::MinusCoin(int coin) { SetcoinNumber(LevelProgress::AddCoins(-std::max(coin, 0))); }

void CartController::SetcoinNumber(int coins) {
    shownBalance_ = coins;
    for (engine::Text* t : coinNumbers) SetText(t, std::to_string(coins));
}

// --- counts, prices, buttons ---

void CartController::SetTextItem() {
    // Same order as in BoosterTextCount::Of: entry i receives the count saved under KEYITEM[i].
    int* cached[] = {&rainbowCount,    &superaimCount,  &superswapCount,      &dragoneggCount,
                     &antiBanditCount, &antiDeathCount, &antiLaternDrainCount};
    for (int i = 0; i < ShopCatalogue::kBoosterCount; ++i) {
        const int n = shopstore::Count(CoinManager::KEYITEM[static_cast<std::size_t>(i)]);
        *cached[i] = n;
        SetText(boosterTextCount.Of(i), std::to_string(n));
        if (booster) booster->UpdateBoosterItem(booster->ButtonOf(static_cast<Item>(i)), n);
    }
}

void CartController::SetItemPrices() {
    for (std::size_t i = 0; i < ItemPrices.size(); ++i)
        SetText(ItemPrices[i], std::to_string(CoinManager::BOOSTER_PRICE[i]));
}

bool CartController::IsInternetConnection() { return ShopServices::Current().IsInternetConnection(); }

void CartController::SetEnableButton() {
    const bool online = IsInternetConnection();
    for (engine::GameObject* b : btnGetCoins)
        if (b) b->SetActive(online);
    // The video buttons show only when online and when the video pays something; whether one is
    // loaded decides only if they can be pressed.
    const bool video = online && ShopServices::Current().VideoRewardCoins() > 0;
    // A video that cannot play now (none loaded; the desktop never has one)
    // shows its button disabled.
    const bool ready = ShopServices::Current().RewardVideoReady();
    for (engine::GameObject* b : {watchVideo, watchVideoVL}) {
        if (!b) continue;
        b->SetActive(video);
        if (auto* button = b->GetComponent<engine::Button>()) button->interactable = ready;
    }
    // Rating has its own prompt after wins; the free-coins list does not
    // offer it.
    if (rateApp) rateApp->SetActive(false);
    const bool offers = ShopServices::Current().FreeCoinAvailable();
    const bool installs = online && ShopServices::Current().InstallOffersAvailable();
    if (installApp) installApp->SetActive(installs);
    for (engine::GameObject* b : btnGetFreeCoin)
        if (b) b->SetActive(offers || video);
    if (noFreeCoins) noFreeCoins->SetActive(!video && !installs);
    // Reflects the level at the time of this call; BuyItemFrom tests again when the button is
    // pressed.
    if (buy10ExtraButton) buy10ExtraButton->interactable = LevelTakesShots();
}

// --- buying ---

void CartController::BuyRainbow() { BuyItem(Item::RAINBOW); }
void CartController::BuySuperAim() { BuyItem(Item::SUPERAIM); }
void CartController::BuySuperSwap() { BuyItem(Item::SUPERSWAP); }
void CartController::BuyDragon() { BuyItem(Item::DRAGONEGG); }
void CartController::BuyAntiBandit() { BuyItem(Item::ANTI_BANDIT); }
void CartController::BuyAntiDeath() { BuyItem(Item::ANTI_DEATH); }
void CartController::BuyAntiLaternDrain() { BuyItem(Item::ANTI_LATERNDRAIN); }

void CartController::Buy10Extra() {
    // The offer's Buy when the offer is up, the store's button otherwise.
    BuyItemFrom(Item::_10EXTRA, IsOpen(_10ExtraPopup) ? Source::Offer : Source::Store);
}

void CartController::BuyItem(Item it) { BuyItemFrom(it, Source::Store); }

void CartController::BuyBooster() {
    // The popup sells whatever item holds, so that field means something here only while the popup
    // is open.
    if (!IsOpen(BuyBoosterPopup)) return;
    BuyItemFrom(item, Source::Offer);
}

// A Dialog purchase needs no open popup of the shop, but is refused like a store purchase when
// coins are short.
void CartController::BuyBooster(Item offer) { BuyItemFrom(offer, Source::Dialog); }

bool CartController::BuyChecker(int itemCost, std::string_view keyItem) { return Pay(itemCost, keyItem, Source::Store); }

// Returns false with nothing taken when the balance is too low; a balance equal to the cost is
// enough. On success the coins and the count are both saved before it returns.
bool CartController::Pay(int itemCost, std::string_view keyItem, Source source) {
    const int balance = Balance();
    if (balance < itemCost) {
        SetcoinNumber(balance);
        // From the store (and the map's dialog) the way to more coins opens;
        // a single offer says first why it was refused.
        if (source == Source::Offer) Warning();
        else OpenBuyCoinsPopup(2);
        return false;
    }
    SetcoinNumber(LevelProgress::AddCoins(-itemCost));
    // The last key has no stored count: its purchase is only paid for here and delivered by the
    // caller.
    if (keyItem != CoinManager::KEYITEM.back()) {
        const int n = shopstore::Count(keyItem);
        // The count stops at INT_MAX instead of overflowing.
        shopstore::SetCount(keyItem, n < INT_MAX ? n + 1 : n);
        SetTextItem();
    }
    return true;
}

void CartController::BuyItemFrom(Item it, Source source) {
    const int index = IndexOf(it);
    // Must come before the price lookup below, which uses index directly.
    if (index < 0 || index >= ShopCatalogue::kItemCount) return;
    GameplayController* level = SceneIndex() == kGameScene ? GameplayController::Instance : nullptr;
    // A popup that closes on its purchase buys once per opening: a second
    // tap during its closing animation finds it disarmed.
    engine::GameObject* offerPopup = nullptr;
    if (source == Source::Offer) {
        offerPopup = it == Item::_10EXTRA ? _10ExtraPopup : BuyBoosterPopup;
        if (!IsOpen(offerPopup) || !armed_.count(offerPopup)) return;
    } else if (source == Source::Store && !IsOpen(StorePopup)) {
        // The store's buttons work while it shows; scripts and keys reach
        // them only then too.
        return;
    }
    // Shots and lantern fills are used up at once: without a level to put
    // them in they are refused before anything is paid.
    const int fillColour = ShopCatalogue::ColourOfFill(it);
    if ((it == Item::_10EXTRA || fillColour >= 0) && !LevelTakesShots()) {
        engine::Log::Write("Shop: " + std::string(ShopCatalogue::Of(it).title) + " is only sold during a level");
        return;
    }

    // The coin tutorial's grant pays the single-item popup's first purchase.
    const int listPrice = CoinManager::BOOSTER_PRICE[static_cast<std::size_t>(index)];
    // With a price of 100 and a grant of 30, 70 is charged; a grant of 150 brings it to 0, never
    // below.
    const int charged = offerPopup == BuyBoosterPopup ? std::max(0, listPrice - bonusCoin) : listPrice;
    if (!Pay(charged, CoinManager::KeyOf(it), source)) return;
    // Disarming and spending the grant wait until Pay has succeeded, so a refused purchase leaves
    // both for another try. What the grant had beyond the price is dropped.
    if (offerPopup) armed_.erase(offerPopup);
    if (offerPopup == BuyBoosterPopup) bonusCoin = 0;

    if (IsBooster(it)) RefreshBarButton(it, shopstore::Count(CoinManager::KeyOf(it)));
    LogPurchase(it);
    // Listeners get the coins really charged, which may be less than the list price.
    if (auto& onBuy = ShopEvents::Current().onBuy) onBuy(std::string(ShopCatalogue::Of(it).enumName), charged);

    if (it == Item::_10EXTRA) {
        extraOfferPending_ = false;
        GameplayController::AddExtraShoot(kExtraShots);
        // The confirmation takes the place of whatever sold the shots.
        engine::GameObject* from = IsOpen(_10ExtraPopup) ? _10ExtraPopup : StorePopup;
        // The popup is chosen before its closing animation starts and captured, so the delayed
        // step hides the same one and only then shows the confirmation.
        AnimateOut(from);
        waitToDo(CoinManager::POPUP_DELAY_TIME, [this, from] {
            Hide(from);
            Show(ConfirmPopup);
        });
    } else if (fillColour >= 0) {
        // level is not null here: LevelTakesShots found the same instance before payment.
        level->UpdateBottleStatus(fillColour, true);
        CloseBuyBoosterPopup(true);
    } else if (offerPopup == BuyBoosterPopup) {
        // A booster bought from its own popup is what the popup was for.
        CloseBuyBoosterPopup(true);
    }
}

bool CartController::LevelTakesShots() const {
    const GameplayController* level = SceneIndex() == kGameScene ? GameplayController::Instance : nullptr;
    // An ended level still takes shots while its extra-shot offer is open, or that offer could not
    // be bought.
    return level && (!level->gameEnded || level->extraShotOfferOpen);
}

void CartController::RefreshBarButton(Item it, int count) {
    // Without a booster bar there is no button to refresh; the saved count is unaffected.
    if (!booster) return;
    booster->UpdateBoosterItem(booster->ButtonOf(it), count);
}

void CartController::LogPurchase(Item it) const {
    ShopServices::Current().SendEvent("Buy Item " + std::string(ShopCatalogue::Of(it).logName),
                                      std::string(CoinManager::SHOP_CATELORY), std::string(CoinManager::BUY_ACTION));
}
