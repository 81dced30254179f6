/*
 * Fills one row of the install list and handles its button. Set keeps a copy of the entry and
 * calls LoadIcon, which shows a sprite found in KorbLib's IconInstallAppList or requests the
 * picture. InstallNow works from the same kept entry.
 */
#include "services/promotion/InstallAppItem.h"

#include <string>

#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "services/promotion/KorbLib.h"
#include "services/promotion/PromotionImages.h"
#include "services/promotion/PromotionText.h"

namespace Korb {

bool InstallAppItem::IsIconAddress(std::string_view url) {
    // The dot's index must be at least 3: "ab.png" is refused and "abc.png" passes.
    const auto dot = url.rfind('.');
    return dot != std::string_view::npos && dot > 2;
}

void InstallAppItem::Set(const InstallItem& entry) {
    entry_ = entry;
    hasEntry_ = true;
    if (nameText) nameText->text = PromotionText::Sanitize(entry.name);
    if (descriptionText) descriptionText->text = PromotionText::Sanitize(entry.description);
    if (coinText) coinText->text = std::to_string(entry.coin);
    if (getButton) getButton->interactable = !KorbLib::IsInstalled(entry.installUrl);
    LoadIcon();
}

void InstallAppItem::OnEnable() {
    // A picture that did not come last time is asked for again.
    if (hasEntry_) LoadIcon();
}

void InstallAppItem::LoadIcon() {
    KorbLib* korb = KorbLib::korbLib;
    if (!korb || !icon) return;
    if (const auto slot = korb->IconInstallAppList.find(entry_.id); slot != korb->IconInstallAppList.end()) {
        icon->sprite = slot->second;
        icon->gameObject().SetActive(true);
        if (loading) loading->SetActive(false);
        return;
    }
    // A refused address leaves the icon and loading marker as they are.
    if (!IsIconAddress(entry_.iconUrl)) return;
    guard_ = std::make_shared<InstallAppItem*>(this);
    korb->images().Request(entry_.iconUrl, [guard = guard_, id = entry_.id](const std::string& sprite) {
        if (sprite.empty()) return;  // the loading marker stays
        // Kept under the app's id before the row is touched, so the LoadIcon call below finds the
        // sprite and shows it instead of requesting it again.
        if (KorbLib* k = KorbLib::korbLib) k->IconInstallAppList[id] = sprite;
        if (InstallAppItem* self = *guard) self->LoadIcon();
    });
}

void InstallAppItem::InstallNow() {
    KorbLib* korb = KorbLib::korbLib;
    // Before Set there is no address to open and no entry to reward, so a press does nothing.
    if (!korb || !hasEntry_) return;
    engine::Application::OpenURL(entry_.installUrl);
    korb->RewardInstall(entry_);
    if (getButton) getButton->interactable = false;
    korb->SendEvent("More App Click", "More App", "Download");
}

void InstallAppItem::OnDestroy() {
    if (guard_) *guard_ = nullptr;
}

}  // namespace Korb
