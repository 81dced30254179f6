/*
 * Reads the shop commands of a script and carries them out in the running scene. Parse fills a
 * SimCommand with a verb and a checked target, and Try later makes one attempt at it. Its result
 * tells whether the command is over, not whether it worked: a failure that waiting cannot mend
 * returns true with the reason in error, and only a press whose button cannot be reached returns
 * false. Waiting is left to the caller, who asks NeedsShooter whether to hold a command back until
 * the shooter is ready.
 */
#include "app/sim/ShopScript.h"

#include <algorithm>

#include "app/sim/SimScript.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "meta/BoosterManager.h"
#include "meta/CartController.h"
#include "meta/ShopCatalogue.h"
#include "play/GameplayController.h"

using Item = Configurations::BoosterItem;

namespace {

// Starts at o itself, so the root counts as being under itself.
bool Under(const engine::GameObject& o, const engine::GameObject* root) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

// The button a tap could reach now: shown, enabled, and while a shop popup
// shows, one of the shop's. The newest of several such buttons wins.
engine::Button* Reachable(engine::World& world, const std::string& name) {
    const CartController* cart = CartController::cartcontroller;
    // Stays null unless a shop popup is active, and a null shop lifts the limit to the shop's own
    // buttons.
    const engine::GameObject* shop = cart && cart->isActiveShop() ? cart->shop : nullptr;
    engine::Button* found = nullptr;
    // There is no early exit: a later match replaces an earlier one, so the order of
    // FindObjectsOfType decides which button wins.
    for (engine::Button* b : world.FindObjectsOfType<engine::Button>())
        if (b->gameObject().name() == name && b->interactable && b->enabled() && (!shop || Under(b->gameObject(), shop)))
            found = b;
    return found;
}

// Uses what is already open before it opens anything: the extra-shots offer, then the single-item
// popup if it shows this very item, then the store. Every path returns true, so a purchase is
// attempted once and not retried.
bool Buy(Item item, std::string& error) {
    CartController* cart = CartController::cartcontroller;
    if (!cart) {
        error = "there is no shop";
        return true;
    }
    if (item == Item::_10EXTRA && cart->IsOpen(cart->_10ExtraPopup)) {
        cart->Buy10Extra();
        return true;
    }
    if (cart->IsOpen(cart->BuyBoosterPopup) && cart->item == item) {
        cart->BuyBooster();
        return true;
    }
    // Tested after the single-item popup, so a fill whose own offer is open has already been
    // handled above.
    if (ShopCatalogue::ColourOfFill(item) >= 0) {
        error = "a lantern fill is bought from its lantern's offer (tap the lantern)";
        return true;
    }
    if (!cart->IsOpen(cart->StorePopup)) {
        if (cart->isActiveShop()) {
            error = "another shop popup is in the way of the store";
            return true;
        }
        cart->OpenStorePopup();
        // The call may leave the store shut, so its popup is checked again before buying from it.
        if (!cart->IsOpen(cart->StorePopup)) {
            error = "the store does not open now";
            return true;
        }
    }
    if (item == Item::_10EXTRA) cart->Buy10Extra();
    else cart->BuyItem(item);
    return true;
}

}  // namespace

bool ShopScript::Parse(int line, const std::vector<std::string_view>& words, SimCommand& out) {
    // words must hold at least one word; the caller skips blank lines.
    const std::string_view verb = words[0];
    const bool press = verb == "press", buy = verb == "buy", booster = verb == "booster" || verb == "UseBooster";
    if (!press && !buy && !booster) return false;
    if (words.size() != 2) throw SimScriptError(line, std::string(verb) + " needs one name");
    const std::string_view name = words[1];
    out.kind = SimCommand::Kind::Shop;
    out.target = std::string(name);
    if (press) {
        out.verb = "press";
    } else if (buy) {
        const std::optional<Item> item = ShopCatalogue::Find(name);
        if (!item) throw SimScriptError(line, "buy needs a shop item (rainbow, superaim, ..., 10extra, fill-blue ...)");
        out.verb = "buy";
        // Different spellings of an item end up as one enum name. Try looks that name up again and
        // dereferences the result, so Find has to accept every enumName in the catalogue.
        out.target = std::string(ShopCatalogue::Of(*item).enumName);
    } else {
        if (!ShopCatalogue::FromBarButtonName(name))
            throw SimScriptError(line, "booster needs a bar button: RainbowBubble, SuperAim, SuperSwap, DragonEgg, "
                                       "AntiBandit, AntiDeath or AntiLanternDrain");
        out.verb = "booster";
    }
    return true;
}

bool ShopScript::NeedsShooter(const SimCommand& command) {
    return command.kind == SimCommand::Kind::Shop && command.verb == "booster";
}

bool ShopScript::Try(const SimCommand& command, engine::World& world, std::string& error) {
    if (command.verb == "press") {
        engine::Button* b = Reachable(world, command.target);
        if (!b) return false;
        b->Click();
        return true;
    }
    if (command.verb == "buy") return Buy(*ShopCatalogue::Find(command.target), error);
    const GameplayController* level = GameplayController::Instance;
    // Null when there is no level, no booster object or no manager on it; all three end the
    // command with the same error.
    BoosterManager* bar = level && level->booster ? level->booster->GetComponent<BoosterManager>() : nullptr;
    if (!bar) {
        error = "the scene has no booster bar";
        return true;
    }
    bar->UseBooster(command.target);
    return true;
}
