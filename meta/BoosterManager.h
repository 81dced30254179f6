#pragma once
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board/Configurations.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "play/IBoosterBar.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class Bubble;
class CartController;
class GameplayController;
class MovingQueue;

// The booster bar of the game scene: the owned boosters on seven buttons,
// the protective slot the level offers, applying a booster when its button
// is pressed, and the super-aim tint of the board.
//
// A bar button's children: 0 the icon, 1 the count badge, 2 the "buy" mark
// shown at a count of 0, 3 the count text. Each button object's name is its
// booster's name ("RainbowBubble", "SuperAim", ...). Four slots show: the
// rainbow, super aim, super swap and, in the fourth, either the dragon egg
// or one of the three protectors, decided once the board is built.
//
// The tint itself lives in BoosterManagerTint.cpp.
class BoosterManager : public IBoosterBar {
public:
    // --- scene references (set by the template) ---
    GameplayController* gamePlayController = nullptr;  // GameplayController::Instance when unset
    engine::GameObject* rainBow = nullptr;
    engine::GameObject* superSwap = nullptr;
    engine::GameObject* superAim = nullptr;
    engine::GameObject* dragonBubble = nullptr;
    engine::GameObject* antiBandit = nullptr;
    engine::GameObject* antiDeath = nullptr;
    engine::GameObject* antiLaternDrain = nullptr;
    // The shooter barrel; sprites[0] is the barrel with the extra slot.
    engine::SpriteRenderer* barrel = nullptr;
    std::vector<std::string> sprites;
    CartController* shop = nullptr;  // CartController::cartcontroller when unset
    MovingQueue* movingQueue = nullptr;

    // --- cached counts ---
    int rainBowCount = 0, superSwapCount = 0, superAimCount = 0, dragonEggCount = 0;
    int antiBanditCount = 0, antiDeathCount = 0, antiLaternDrainCount = 0;
    bool isBubbleQueue = false;

    // The `sui` values of the tutorials of a level (world 1.., level in
    // world 1..10). Unset: read from the tutorial list resource.
    std::function<std::vector<std::string>(int world, int levelInWorld)> tutorialSuis;

    void Awake() override;

    // --- IBoosterBar ---
    void ShowBooster() override;
    void SetInteractable(bool enable) override;
    void SetActiveAntiBooster(int type) override;
    void UpdateColor(int id, const std::string& name, int effectId) override;
    void ShowAddExtraBubblePopup() override;
    void DeclineAddExtraBubble() override;
    bool isActiveShop() const override;

    void LoadBooster2();
    // Shows n on the button: the badge and count from 1, the buy mark at 0.
    void UpdateBoosterItem(engine::GameObject* button, int itemNumber);
    // The bar button's handler.
    void UseBooster(engine::GameObject* booster);
    // By the button's name, for scripts and keys; false when no such button.
    bool UseBooster(const std::string& name);
    // Consumes one: count - 1 saved under keyItem, the button and the shop refreshed.
    void SetBoosterItemCount(int itemCount, const std::string& keyItem, engine::GameObject* boosterItem);
    void SetInteractableButton(engine::GameObject* button, bool status);
    bool IsBubbleQueue() const { return isBubbleQueue; }
    void ShowStorePopup();
    // Slides the bar (no follow-up, no delay).
    void moveTo(engine::Vector3 destination, float duration, engine::Vector3 manipulate);

    // The bar button of booster 0..6, or null.
    engine::GameObject* ButtonOf(Configurations::BoosterItem item) const;
    // The booster shown in the fourth slot.
    Configurations::BoosterItem FourthSlot() const { return fourthSlot_; }
    // The fourth slot's button (what the bar's fourth key presses).
    engine::GameObject* FourthSlotButton() const;

private:
    GameplayController* Controller() const;
    CartController* Shop() const;
    int& CountOf(Configurations::BoosterItem item);
    // Shows the dragon egg or one protector in the fourth slot.
    void ShowFourthSlot(Configurations::BoosterItem item);
    Configurations::BoosterItem ChooseFourthSlot() const;
    std::vector<std::string> LevelSuis() const;
    // The loaded bubble exists, has arrived in the launcher and no throw or
    // swap is under way.
    bool LoadedAtRest() const;
    bool HazardLeft(Configurations::BoosterItem protector) const;
    void ApplyOverlay(Bubble& loaded, int templateId, int effectId, bool rainbow);
    bool ApplySuperSwap();
    // Announces a booster that took effect.
    void Applied(engine::GameObject* button);

    std::set<int> hazards_;
    bool slotDecided_ = false;
    Configurations::BoosterItem fourthSlot_ = Configurations::BoosterItem::DRAGONEGG;
};
