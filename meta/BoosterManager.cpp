/*
 * Runs the bar of booster buttons: shows how many of each the player owns, chooses which of four
 * boosters gets the shared fourth slot, and carries out presses. Hazards have to be noted before
 * the first ShowBooster, which settles the slot and leaves the bar locked until
 * SetInteractable(true). UseBooster checks the button and the game state, acts through the
 * gameplay controller or its board, and takes one item from the store only after the effect was
 * applied. The counts kept here are copies, read again from the store before a booster is used.
 */
#include "meta/BoosterManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "board/Bubble.h"
#include "board/BubbleCatalogue.h"
#include "board/BubblePrefabManager.h"
#include "board/CoinManager.h"
#include "board/GlobalData.h"
#include "board/IBubbleBoard.h"
#include "board/MovingQueue.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "meta/CartController.h"
#include "meta/ShopCatalogue.h"
#include "meta/ShopEvents.h"
#include "meta/ShopStore.h"
#include "meta/TutorialSuis.h"
#include "play/ArrowController.h"
#include "play/Effect.h"
#include "play/GameplayController.h"

using Item = Configurations::BoosterItem;
using engine::GameObject;

namespace {
// Positions among a bar button's children; child 0 is the icon that SetInteractableButton dims.
constexpr int kBadgeChild = 1;
constexpr int kBuyMarkChild = 2;
constexpr int kCountChild = 3;
constexpr int kRainbowTemplate = 9;
constexpr int kDragonTemplate = 15;
constexpr int kRainbowEffect = 16;
constexpr int kDragonEffect = 15;
// The icon of a button that cannot be pressed is dimmed.
constexpr float kDimmedIcon = 0.45f;

// Null for a missing object or too few children, so a button laid out without a badge or a count
// still works.
GameObject* Child(GameObject* o, int i) {
    if (!o || o->transform().childCount() <= i) return nullptr;
    return &o->transform().GetChild(i)->gameObject();
}

std::string_view KeyOf(Item item) { return CoinManager::KeyOf(item); }

// Other names give nullopt, which lets ChooseFourthSlot go on to the next name and then to the
// hazards.
std::optional<Item> ProtectorOfSui(const std::string& sui) {
    if (sui == "AntiBandit") return Item::ANTI_BANDIT;
    if (sui == "AntiDeath") return Item::ANTI_DEATH;
    if (sui == "AntiLanternDrain") return Item::ANTI_LATERNDRAIN;
    return std::nullopt;
}
}  // namespace

void BoosterManager::Awake() {
    if (!gamePlayController) gamePlayController = GameplayController::Instance;
}

// Asks for the instance again when Awake found none, so a controller created after this component
// is still picked up. Null until there is one, which callers have to check.
GameplayController* BoosterManager::Controller() const {
    return gamePlayController ? gamePlayController : GameplayController::Instance;
}

CartController* BoosterManager::Shop() const { return shop ? shop : CartController::cartcontroller; }

GameObject* BoosterManager::ButtonOf(Item item) const {
    switch (item) {
        case Item::RAINBOW: return rainBow;
        case Item::SUPERAIM: return superAim;
        case Item::SUPERSWAP: return superSwap;
        case Item::DRAGONEGG: return dragonBubble;
        case Item::ANTI_BANDIT: return antiBandit;
        case Item::ANTI_DEATH: return antiDeath;
        case Item::ANTI_LATERNDRAIN: return antiLaternDrain;
        default: return nullptr;
    }
}

GameObject* BoosterManager::FourthSlotButton() const { return ButtonOf(fourthSlot_); }

// A reference has to refer to something, so any item without a case of its own lands on the
// lantern drain count, whereas ButtonOf answers null for it.
int& BoosterManager::CountOf(Item item) {
    switch (item) {
        case Item::RAINBOW: return rainBowCount;
        case Item::SUPERAIM: return superAimCount;
        case Item::SUPERSWAP: return superSwapCount;
        case Item::DRAGONEGG: return dragonEggCount;
        case Item::ANTI_BANDIT: return antiBanditCount;
        case Item::ANTI_DEATH: return antiDeathCount;
        default: return antiLaternDrainCount;
    }
}

// --- showing ---

void BoosterManager::LoadBooster2() {
    // Relies on the items shown on the bar having the values 0 to kBoosterCount - 1, as the index
    // is cast straight to an item.
    for (int i = 0; i < ShopCatalogue::kBoosterCount; ++i) {
        const auto item = static_cast<Item>(i);
        CountOf(item) = shopstore::Count(KeyOf(item));
    }
}

void BoosterManager::ShowBooster() {
    LoadBooster2();
    // Shown for the intro, pressed only once play begins.
    SetInteractable(false);
    for (int i = 0; i < ShopCatalogue::kBoosterCount; ++i) {
        const auto item = static_cast<Item>(i);
        UpdateBoosterItem(ButtonOf(item), CountOf(item));
    }
    // Settled on the first call only: later calls refresh the counts but keep the slot, even if
    // more hazards were noted meanwhile.
    if (!slotDecided_) {
        slotDecided_ = true;
        ShowFourthSlot(ChooseFourthSlot());
    }
}

// With 3 owned the badge and the text "3" show; with 0 the badge goes, the text is emptied and the
// buy mark appears, matching UseBooster, which then opens the store.
void BoosterManager::UpdateBoosterItem(GameObject* button, int itemNumber) {
    if (!button) return;
    if (GameObject* badge = Child(button, kBadgeChild)) badge->SetActive(itemNumber >= 1);
    if (GameObject* mark = Child(button, kBuyMarkChild)) mark->SetActive(itemNumber < 1);
    if (GameObject* count = Child(button, kCountChild))
        if (auto* text = count->GetComponent<engine::Text>()) text->text = itemNumber >= 1 ? std::to_string(itemNumber) : "";
}

void BoosterManager::SetInteractable(bool enable) {
    for (int i = 0; i < ShopCatalogue::kBoosterCount; ++i) SetInteractableButton(ButtonOf(static_cast<Item>(i)), enable);
}

// Locks the button and dims its icon together, so what looks pressable is pressable. Only the
// icon's alpha changes; its colour stays.
void BoosterManager::SetInteractableButton(GameObject* button, bool status) {
    if (!button) return;
    if (auto* b = button->GetComponent<engine::Button>()) b->interactable = status;
    if (GameObject* iconObject = Child(button, 0))
        if (auto* iconImage = iconObject->GetComponent<engine::Image>()) iconImage->color.a = status ? 1.0f : kDimmedIcon;
}

// --- the fourth slot ---

void BoosterManager::SetActiveAntiBooster(int type) {
    // Every hazard is noted while the board is built; the slot is chosen
    // once from all of them, so the last one built does not decide it.
    hazards_.insert(type);
}

std::vector<std::string> BoosterManager::LevelSuis() const {
    const int level = GlobalData::GetCurrentLevel();
    // Worlds have ten levels, both counted from 1: level 10 is world 1, place 10, and level 11 is
    // world 2, place 1.
    const int world = (level + 9) / 10;
    const int inWorld = (level - 1) % 10 + 1;
    // A function set here replaces the built-in table entirely, also when it returns an empty
    // list.
    if (tutorialSuis) return tutorialSuis(world, inWorld);
    return TutorialSuis::Of(world, inWorld);
}

Item BoosterManager::ChooseFourthSlot() const {
    // A tutorial that teaches a protector shows that one.
    for (const std::string& sui : LevelSuis())
        if (std::optional<Item> protector = ProtectorOfSui(sui)) return *protector;
    // Otherwise the worst hazard on the board: a death bubble loses the
    // level, a bandit takes shots, a drain only empties lanterns.
    if (hazards_.count(BubbleCatalogue::ID_DEATH)) return Item::ANTI_DEATH;
    // The set holds bubble IDs and the bandit's subtype side by side, so these values have to stay
    // distinct.
    if (hazards_.count(BubbleCatalogue::SUBTYPE_BANDIT)) return Item::ANTI_BANDIT;
    if (hazards_.count(BubbleCatalogue::ID_LANTERN_DRAIN)) return Item::ANTI_LATERNDRAIN;
    return Item::DRAGONEGG;
}

// Of the four buttons sharing the slot only the chosen one stays active. UseBooster refuses
// inactive buttons, so the other three cannot be used by name either.
void BoosterManager::ShowFourthSlot(Item item) {
    fourthSlot_ = item;
    for (Item slot : {Item::DRAGONEGG, Item::ANTI_BANDIT, Item::ANTI_DEATH, Item::ANTI_LATERNDRAIN})
        if (GameObject* b = ButtonOf(slot)) b->SetActive(slot == item);
}

// --- using a booster ---

bool BoosterManager::LoadedAtRest() const {
    // The boosters that change or depend on the loaded bubble are refused while it moves, is being
    // thrown or is being swapped.
    const GameplayController* gc = Controller();
    const Bubble* loaded = gc ? gc->_loadedBubble : nullptr;
    return loaded && !loaded->isMoving && !gc->isThrowing && !gc->bubbleSwapping;
}

bool BoosterManager::HazardLeft(Item protector) const {
    const GameplayController* gc = Controller();
    IBubbleBoard* board = gc ? gc->GetBoard() : nullptr;
    const std::vector<Bubble*>* list = board ? board->GetBubbleList() : nullptr;
    if (!list) return false;
    // Death bubbles and lantern drains are recognised by ID, bandits by subID. The list may hold
    // null entries, which are skipped.
    return std::any_of(list->begin(), list->end(), [protector](const Bubble* b) {
        if (!b) return false;
        switch (protector) {
            case Item::ANTI_DEATH: return b->ID == BubbleCatalogue::ID_DEATH;
            case Item::ANTI_LATERNDRAIN: return b->ID == BubbleCatalogue::ID_LANTERN_DRAIN;
            default: return b->subID == BubbleCatalogue::SUBTYPE_BANDIT;
        }
    });
}

void BoosterManager::UseBooster(GameObject* booster) {
    if (booster) UseBooster(booster->name());
}

// Answers false only for a name that is no bar button. A refused press also answers true, since
// the name was recognised; the result does not tell whether the booster took effect.
bool BoosterManager::UseBooster(const std::string& name) {
    const std::optional<Item> found = ShopCatalogue::FromBarButtonName(name);
    if (!found) return false;
    const Item item = *found;
    GameObject* button = ButtonOf(item);
    GameplayController* gc = Controller();
    if (!gc || !button) return true;
    // Only what the player could press: a shown, enabled button during play.
    const auto* control = button->GetComponent<engine::Button>();
    // A button object without a Button component counts as enabled.
    if (!button->activeInHierarchy() || (control && !control->interactable)) return true;
    if (gc->State == 4 || gc->State == 5 || !gc->_flyingBubbles.empty()) return true;
    if (!gc->gameStarted || gc->gameEnded || gc->gamePaused) return true;

    const std::string key(KeyOf(item));
    int& cached = CountOf(item);
    // Read from the store again, because the count may have changed since the bar was last filled.
    cached = shopstore::Count(key);
    if (cached < 1) {
        ShowStorePopup();
        return true;
    }

    // Each booster is refused, free of charge, when it has nothing to act
    // on; only a booster that took effect is paid for.
    Bubble* loaded = gc->_loadedBubble;
    switch (item) {
        case Item::SUPERAIM:
            // A second press while the aim is already on is refused, so it is not paid for twice.
            if (gc->isSuperAim || !LoadedAtRest()) return true;
            gc->PowerUp(2);
            gc->isSuperAim = true;
            UpdateColor(loaded->ID, loaded->ShowingPart ? loaded->ShowingPart->name() : "", loaded->effectID);
            break;
        case Item::RAINBOW:
        case Item::DRAGONEGG: {
            // Rainbow and dragon egg share this state: once either is set, both are refused until
            // the controller's state changes.
            if (gc->State == static_cast<int>(Configurations::State::USINGBOOSTER) ||
                gc->State == static_cast<int>(Configurations::State::USINGLANTERN))
                return true;
            // The overlay overwrites effectID, so only a bubble that has no effect yet takes one.
            if (!LoadedAtRest() || loaded->effectID != 0) return true;
            const bool rainbow = item == Item::RAINBOW;
            ApplyOverlay(*loaded, rainbow ? kRainbowTemplate : kDragonTemplate, rainbow ? kRainbowEffect : kDragonEffect,
                         rainbow);
            gc->State = static_cast<int>(Configurations::State::USINGBOOSTER);
            gc->ReapplySuperAimTint();
            break;
        }
        case Item::SUPERSWAP:
            // ApplySuperSwap puts sprites[0] on the barrel, so a barrel showing it counts as a
            // swap already under way, even if the flag is not set.
            if (isBubbleQueue || (barrel && !sprites.empty() && barrel->sprite == sprites[0])) return true;
            if (!LoadedAtRest() || gc->GetQueueBubble().empty()) return true;
            // ApplySuperSwap can still refuse, for instance while a _postWaitingBubble exists;
            // returning here keeps the item unspent.
            if (!ApplySuperSwap()) return true;
            break;
        default: {
            if (!HazardLeft(item)) return true;
            IBubbleBoard* board = gc->GetBoard();
            if (!board) return true;
            // The first argument follows the split in HazardLeft: 0 goes with a bubble ID, 1 with
            // the bandit's subtype.
            if (item == Item::ANTI_DEATH) board->ResetBadBubbles(0, BubbleCatalogue::ID_DEATH);
            else if (item == Item::ANTI_LATERNDRAIN) board->ResetBadBubbles(0, BubbleCatalogue::ID_LANTERN_DRAIN);
            else board->ResetBadBubbles(1, BubbleCatalogue::SUBTYPE_BANDIT);
            // A protector clears its hazard in one go, so its button is locked until
            // SetInteractable opens the bar again.
            SetInteractableButton(button, false);
            break;
        }
    }
    // Reached only through a break, after an effect was applied. The count passed is the one
    // before use; SetBoosterItemCount does the subtraction.
    SetBoosterItemCount(cached, key, button);
    Applied(button);
    return true;
}

// Creates the overlay at the loaded bubble's position under its ShowingPart and keeps it in the
// rainbow or dragon slot. Without a visual or a ShowingPart that slot becomes null, but the effect
// is still set.
void BoosterManager::ApplyOverlay(Bubble& loaded, int templateId, int effectId, bool rainbow) {
    GameplayController* gc = Controller();
    int unknown = -1;
    const BubbleVisual visual = BubblePrefabManager::GetPrefab(templateId, unknown);
    GameObject* part = nullptr;
    if (visual && loaded.ShowingPart)
        part = world().Instantiate(visual.prefab, loaded.transform().position(), {0, 0, visual.angle},
                                   &loaded.ShowingPart->transform());
    (rainbow ? loaded._rainbowPart() : loaded._dragonPart()) = part;
    loaded.effectID = effectId;
    // Only the renderer is switched off, not the object, because the overlay hangs below it and
    // has to stay visible.
    if (loaded.ShowingPart)
        if (auto* sprite = loaded.ShowingPart->GetComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
    if (!rainbow)
        if (Effect* fx = Effect::instance) fx->CreateBird();
    if (gc && gc->_shootArrow) gc->_shootArrow->UpdateDotColor(loaded.ID, loaded.effectID);
}

// Turns the last bubble of the queue into the _postWaitingBubble: it is moved to the waiting
// position, scaled, recoloured and made active.
bool BoosterManager::ApplySuperSwap() {
    GameplayController* gc = Controller();
    IBubbleBoard* board = gc->GetBoard();
    std::vector<Bubble*>& queue = gc->GetQueueBubble();
    // Checked before the first change, so a refusal leaves the queue and the barrel as they were.
    if (!board || queue.empty() || gc->_postWaitingBubble) return false;
    if (barrel && !sprites.empty()) barrel->sprite = sprites[0];
    Bubble* b = queue.back();
    queue.pop_back();
    const int colour = board->GetRandomColor();
    if (gc->PosWaitingPosition) b->transform().setPosition(gc->PosWaitingPosition->position());
    // Follows the board's own scale: on a board scaled to 0.5 the bubble gets half of
    // BUBBLE_SCALE.
    const float s = board->transform().localScale().x * Bubble::BUBBLE_SCALE;
    b->transform().setLocalScale({s, s, 1});
    // Captures the controller as a plain pointer, so the controller has to live as long as the
    // bubble may call this.
    b->MotionDelegate() = [gc](engine::Vector3 p, Bubble* bubble) { return gc->onBubbleMove(p, bubble); };
    b->SetBubbleColor(colour, 0, false, 0, -1);
    b->UpdateEffectID(colour);
    b->gameObject().setTag("flyingbubble");
    b->gameObject().SetActive(true);
    gc->_postWaitingBubble = b;
    // This flag makes UseBooster refuse another swap; the controller gets its own copy in
    // bubbleQueueActive.
    isBubbleQueue = true;
    gc->bubbleQueueActive = true;
    gc->needUpdateRemainBubble = true;
    gc->needUpdateHUD = true;
    return true;
}

// Takes the count before use and stores one less, never below 0: 3 becomes 2, and 0 stays 0.
// Store, button and shop text are updated together.
void BoosterManager::SetBoosterItemCount(int itemCount, const std::string& keyItem, GameObject* boosterItem) {
    const int left = std::max(0, itemCount - 1);
    shopstore::SetCount(keyItem, left);
    UpdateBoosterItem(boosterItem, left);
    if (CartController* cart = Shop()) cart->SetTextItem();
}

// Refused presses and those that open the store do not get here, so the hook hears only of
// boosters that were used.
void BoosterManager::Applied(GameObject* button) {
    if (auto& onBooster = ShopEvents::Current().onBooster; onBooster && button) onBooster(button->name());
}

// --- the shop behind the bar ---

void BoosterManager::ShowStorePopup() {
    // Without a shop in the scene this and the calls below do nothing.
    if (CartController* cart = Shop()) cart->OpenStorePopup();
}

void BoosterManager::ShowAddExtraBubblePopup() {
    if (CartController* cart = Shop()) cart->ShowAddExtraBubblePopup();
}

void BoosterManager::DeclineAddExtraBubble() {
    if (CartController* cart = Shop()) cart->DeclineExtraOffer();
}

bool BoosterManager::isActiveShop() const {
    // No shop counts as a closed one.
    const CartController* cart = Shop();
    return cart && cart->isActiveShop();
}

void BoosterManager::moveTo(engine::Vector3 destination, float duration, engine::Vector3 manipulate) {
    // This component's own routines end even when there is no movingQueue to take over the move.
    StopAllRoutines();
    if (movingQueue) movingQueue->moveTo(destination, duration, manipulate);
}
