#pragma once
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/Configurations.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "meta/ShopSceneLink.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class BoosterManager;

// The seven count texts of the store popup.
struct BoosterTextCount {
    engine::Text* rainbowCount = nullptr;
    engine::Text* superaimCount = nullptr;
    engine::Text* superswapCount = nullptr;
    engine::Text* dragoneggCount = nullptr;
    engine::Text* antiBanditCount = nullptr;
    engine::Text* antiDeathCount = nullptr;
    engine::Text* antiLaternDrainCount = nullptr;
    engine::Text* Of(int boosterIndex) const;
};

// The shop of a scene: the coin balance and its displays, purchases, the
// rewards, and the seven popups with the order they open and close in. Every
// scene (home, map, game) has one; the newest is `cartcontroller`.
//
// The component sits on an object that stays active; the popups hang under
// `shop`, which is shown only while one of them is. Timed steps of the
// popup flows run on this component, so they go on while `shop` is hidden
// and end with the scene.
//
// The balance is the engine store's "coin" and the counts are the booster
// keys, read again before every decision and saved at once after every
// change. Scenes are told apart by build index: 1 home, 2 map, 3 game.
//
// The implementation is split by concern:
//   CartController.cpp         start, balance, buying, counts
//   CartControllerPopups.cpp   store, warning, buy coins, free coins
//   CartControllerOffers.cpp   extra shots, confirmation, single-item popup
//   CartControllerRewards.cpp  reward videos and the rating reward
class CartController : public engine::Component {
public:
    static inline CartController* cartcontroller = nullptr;

    static constexpr int kHomeScene = 1;
    static constexpr int kMapScene = 2;
    static constexpr int kGameScene = 3;

    // Where a warning or a coin popup chain started (IndexPopup).
    enum class PopupIndex : int {
        StorePopup = 0,
        ExtraPopup = 1,
        StartFromLevelSelect = 2,
        StartFromStorePopupInLevelSelect = 3,
        BuyCoins = 4,
        BuyBooster = 10,
    };

    // --- scene references (set by the template) ---
    int sceneIndex = 0;  // 0: the active scene's build index
    engine::GameObject* shop = nullptr;
    engine::GameObject* StorePopup = nullptr;
    engine::GameObject* GetFreeCoinPopup = nullptr;
    engine::GameObject* NotEnoughPopup = nullptr;
    engine::GameObject* _10ExtraPopup = nullptr;
    engine::GameObject* ConfirmPopup = nullptr;
    engine::GameObject* BuyBoosterPopup = nullptr;
    engine::GameObject* BuyCoinPopup = nullptr;
    // Free coins: rate, watch a video, install an app; the delayed video.
    engine::GameObject* rateApp = nullptr;
    engine::GameObject* watchVideo = nullptr;
    engine::GameObject* installApp = nullptr;
    engine::GameObject* watchVideoVL = nullptr;
    // The get-coins buttons (store, warning) and the free-coins buttons.
    std::vector<engine::GameObject*> btnGetCoins;
    std::vector<engine::GameObject*> btnGetFreeCoin;
    // Shown in the free-coins popup when none of its offers is available.
    engine::GameObject* noFreeCoins = nullptr;
    std::vector<engine::Text*> coinNumbers;
    std::array<engine::Text*, 12> ItemPrices{};
    // The store's ten-extra-shots button: only for sale inside a level.
    engine::Button* buy10ExtraButton = nullptr;
    BoosterTextCount boosterTextCount;
    BoosterManager* booster = nullptr;
    engine::Text* txt_coinVL = nullptr;
    engine::Text* txt_coinCB = nullptr;
    engine::Text* txtPrice10Extra = nullptr;
    // The single-item popup's item.
    engine::Image* icon = nullptr;
    engine::Text* price = nullptr;
    engine::Text* desc = nullptr;
    engine::Text* title = nullptr;
    // Waiting for a video reward.
    engine::GameObject* pn = nullptr;
    ShopSceneLink link;

    // --- state ---
    int rainbowCount = 0, superaimCount = 0, superswapCount = 0, dragoneggCount = 0;
    int antiBanditCount = 0, antiDeathCount = 0, antiLaternDrainCount = 0;
    Configurations::BoosterItem item = Configurations::BoosterItem::RAINBOW;
    int coinVideoVL = 5;
    int coinVideoCB = 3;
    // The coin tutorial's grant: the price of the item in the single-item
    // popup that the first purchase does not pay. It is never added to the
    // balance, so no coins exist that the player could spend elsewhere.
    int bonusCoin = 0;
    PopupIndex IndexPopup = PopupIndex::StorePopup;
    int popupidx = -1;

    // --- life cycle ---
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- balance ---
    // Stores balance + coin, then counts the displays up one coin per 0.1 s
    // from the old balance.
    void AddCoin(int coin);
    void MinusCoin(int coin);
    void SetcoinNumber(int coins);
    static int Balance();

    // --- buying ---
    void BuyItem(Configurations::BoosterItem item);
    void BuyRainbow();
    void BuySuperAim();
    void BuySuperSwap();
    void BuyDragon();
    void BuyAntiBandit();
    void BuyAntiDeath();
    void BuyAntiLaternDrain();
    void Buy10Extra();
    // The single-item popup's Buy.
    void BuyBooster();
    // An offer of the map's play dialog: bought at once.
    void BuyBooster(Configurations::BoosterItem offer);
    // Pays itemCost and adds one under keyItem ("none": no count). Refused,
    // with the buy-coins popup or the warning, when the balance is short.
    bool BuyChecker(int itemCost, std::string_view keyItem);
    void SetTextItem();
    void SetItemPrices();
    void SetEnableButton();
    static bool IsInternetConnection();

    // --- rewards (CartControllerRewards.cpp) ---
    void PlayVideo();
    void ShowVideoVungle();
    void ShowVideoCharBoot();
    void GetRewardRateApp();
    void GetRate2();

    // --- popups (CartControllerPopups.cpp, CartControllerOffers.cpp) ---
    void OpenStorePopup();
    void CloseStorePopup();
    void ClosePopup();
    void Warning();
    void CloseWarning();
    void OpenBuyCoinsPopup(int popupIndex);
    void CloseBuyCoinsPopup();
    void OpenFreeCoinPopup(int popupindex);
    void ShowFreeCoinPopup(int indx);
    void CloseFreeCoinPopup();
    void HideFreeCoinPopup();
    void ShowAddExtraBubblePopup();
    void CloseAddExtraBubble();
    void CloseConfirmPopup();
    void ShowBuyBoosterPopup(Configurations::BoosterItem item, int price, const std::string& icon,
                             const std::string& desc);
    void CloseBuyBoosterPopup(bool isInnsideBuyItemMethod);
    void StartAnnounceDefeated(float delayTime);
    // Cancels a pending delayed step, then runs next after delay seconds.
    void waitToDo(float delayTime, std::function<void()> next);

    // The back key: closes the innermost open popup as its close button
    // would. False when no popup was open.
    bool CloseOpenPopup();
    // The extra-shots offer is declined from outside the shop (a script
    // that ended): every popup closes and the level is lost.
    void DeclineExtraOffer();

    // The shop shows one of its popups.
    bool isActiveShop() const;
    // The popup shows and is not on its way out.
    bool IsOpen(const engine::GameObject* popup) const;
    // The open popup drawn on top (the one the keys work on), or null.
    engine::GameObject* TopPopup() const;
    int SceneIndex() const;

private:
    enum class Source { Store, Offer, Dialog };
    void BuyItemFrom(Configurations::BoosterItem item, Source source);
    bool Pay(int itemCost, std::string_view keyItem, Source source);
    void LogPurchase(Configurations::BoosterItem item) const;
    void RefreshBarButton(Configurations::BoosterItem item, int count);
    engine::Routine CountUp(int from, int to);
    engine::Routine Delayed(float delay, std::function<void()> next);

    void Show(engine::GameObject* popup);
    void AnimateOut(engine::GameObject* popup);
    void Hide(engine::GameObject* popup);
    void ShowShop();
    void HideShop();
    void FollowCamera();
    void SetHomeState(Configurations::State state) const;
    void HomeStateAfterDelay(Configurations::State state);
    // In the game scene while the extra-shots offer is unanswered: the offer
    // again when the balance now pays for it, else the level is lost.
    void BackToExtraOffer();
    bool ExtraOfferPending() const { return extraOfferPending_; }
    // Ten extra shots and lantern fills go into the level now being played.
    bool LevelTakesShots() const;
    // Credits a granted reward now; the shop on screen, if any, shows it
    // after displayDelay.
    static void Reward(int coins, float displayDelay);
    static void RewardFailed();
    friend class CartRewards;

    engine::Routine HideAfter(engine::GameObject* popup, float delay);
    engine::Routine AnnounceDefeated(float delay);

    // Shown popups, oldest first: the last open one is on top.
    std::vector<engine::GameObject*> shown_;
    // False once this shop is gone, for callbacks that may come later.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::set<const engine::GameObject*> closing_;
    // Popups whose Buy has not been used since they opened.
    std::set<const engine::GameObject*> armed_;
    engine::RoutineHandle pending_{};
    engine::RoutineHandle countUp_{};
    int shownBalance_ = 0;
    bool extraOfferPending_ = false;
    bool extraOfferDeclined_ = false;
};
