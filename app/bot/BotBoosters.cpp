/*
 * Sets the stored booster counts and chooses which booster the bot plays, at most one per call.
 * Next tries its rules in a fixed order, and a rule whose booster is already in used_ falls
 * through to the following one, so repeated calls can bring out several boosters in turn. It only
 * reads the level; the returned action has to be carried out by the caller.
 */
#include "app/bot/BotBoosters.h"

#include <algorithm>

#include "board/Bubble.h"
#include "board/BubbleCatalogue.h"
#include "board/BubbleBoard.h"
#include "board/CoinManager.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "meta/BoosterManager.h"
#include "meta/ShopCatalogue.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"

using Item = Configurations::BoosterItem;

namespace {
constexpr int kRainbowFrom = 3;  // shots left
constexpr int kDragonAt = 1;

// An item other than the two named here is taken as the protector against Bandits, so the caller
// has to rule out the dragon egg first.
bool HazardOf(const BubbleBoard& board, Item protector) {
    return std::any_of(board._bubbleList.begin(), board._bubbleList.end(), [protector](const Bubble* b) {
        if (!b) return false;
        if (protector == Item::ANTI_DEATH) return b->ID == BubbleCatalogue::ID_DEATH;
        if (protector == Item::ANTI_LATERNDRAIN) return b->ID == BubbleCatalogue::ID_LANTERN_DRAIN;
        return b->subID == BubbleCatalogue::SUBTYPE_BANDIT;
    });
}
}  // namespace

void BotBoosters::Stock() {
    // Sets each count rather than adding to it, so calling this again leaves the same stock.
    for (int i = 0; i < ShopCatalogue::kBoosterCount; ++i)
        engine::PreferenceStore::SetInt(CoinManager::KEYITEM[static_cast<std::size_t>(i)], kStock);
    engine::PreferenceStore::Save();
}

std::optional<BotAction> BotBoosters::Next(const BotLevel& level) {
    const GameplayController& c = level.controller();
    const auto* bar = c.booster ? c.booster->GetComponent<BoosterManager>() : nullptr;
    const BubbleBoard* board = level.board();
    const GameManager* gm = c.gameManager();
    if (!bar || !board || !gm || !c._loadedBubble) return std::nullopt;

    const auto use = [this](Item item) -> std::optional<BotAction> {
        const std::string name(ShopCatalogue::BarButtonName(item));
        if (used_.count(name)) return std::nullopt;
        // Noted when the booster is offered, not when it has worked, so one that could not be
        // played is not offered again and cannot hold up the bot.
        used_.insert(name);
        BotAction a;
        a.kind = BotAction::Kind::Booster;
        // For a booster action, the lantern field carries the item's number.
        a.lantern = static_cast<int>(item);
        return a;
    };
    const Item fourth = bar->FourthSlot();
    if (fourth != Item::DRAGONEGG && HazardOf(*board, fourth))
        if (auto a = use(fourth)) return a;
    if (c.SHOOT_COUNT == 0 && !c.lstQueueBubble.empty())
        if (auto a = use(Item::SUPERSWAP)) return a;
    const bool kidsLeft = gm->result < gm->targetKid;
    // A loaded bubble that already has an effect keeps its turn; neither of the two shot boosters
    // below is spent over it.
    const bool plain = c._loadedBubble->effectID == 0 && c.State != 100 && c.State != 101;
    // With one shot left both this rule and the next can apply; the rainbow goes first, and the
    // dragon egg has to wait for a later call.
    if (kidsLeft && plain && level.ShotsLeft() <= kRainbowFrom)
        if (auto a = use(Item::RAINBOW)) return a;
    if (kidsLeft && plain && fourth == Item::DRAGONEGG && level.ShotsLeft() <= kDragonAt)
        if (auto a = use(Item::DRAGONEGG)) return a;
    return std::nullopt;
}
