/*
 * Fills the widgets of a booster offer, skipping those not set; the owned count is read from the
 * preferences on each Show, so a changed count appears only after another Show.
 */
#include "meta/BoosterItem.h"

#include "board/CoinManager.h"
#include "engine/Image.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"

void BoosterItem::Show(Configurations::BoosterItem which, const std::string& sprite, const std::string& description) {
    item = which;
    desc = description;
    if (icon) icon->sprite = sprite;
    if (price) price->text = std::to_string(CoinManager::PriceOf(which));
    if (descText) descText->text = description;
    if (onShown) onShown(which);
    if (count) count->text = "x" + std::to_string(engine::PreferenceStore::GetInt(CoinManager::KeyOf(which), 0));
}
