/*
 * Builds the rows of the install list once, when the panel is enabled, and hides the panel when
 * stayOpen answers false.
 */
#include "services/promotion/InstallAppController.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "services/promotion/InstallAppItem.h"
#include "services/promotion/KorbLib.h"

namespace Korb {

void InstallAppController::OnEnable() {
    const KorbLib* korb = KorbLib::korbLib;
    if (built_ || !korb || !listParent) return;
    // Set only after the checks above, so showing the panel before KorbLib exists leaves the build
    // for a later showing.
    built_ = true;
    for (const InstallItem& entry : korb->InstallApp) {
        if (KorbLib::IsInstalled(entry.installUrl) || entry.coin <= 0) continue;
        engine::GameObject* o = world().Instantiate(itemTemplate, listParent);
        InstallAppItem* item = o ? o->GetComponent<InstallAppItem>() : nullptr;
        if (!item) break;
        // Placed by rows already made, so skipped apps leave no gap; the third row sits at -176.
        if (auto* rect = o->GetComponent<engine::RectTransform>())
            rect->setAnchoredPosition({0, -ROW * static_cast<float>(items_.size())});
        item->Set(entry);
        items_.push_back(item);
    }
}

void InstallAppController::Update() {
    if (stayOpen && !stayOpen()) gameObject().SetActive(false);
}

}  // namespace Korb
