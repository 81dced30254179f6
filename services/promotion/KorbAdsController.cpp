/*
 * Opens and closes the home screen's two promotion panels, skipping scene references that are not
 * set.
 */
#include "services/promotion/KorbAdsController.h"

#include "engine/GameObject.h"
#include "services/promotion/KorbLib.h"
#include "services/promotion/MoreApp.h"

namespace Korb {

void KorbAdsController::Awake() { instance = this; }

void KorbAdsController::OnDestroy() {
    // A newer controller may already hold the slot, so only the current holder clears it.
    if (instance == this) instance = nullptr;
}

void KorbAdsController::Start() {
    const KorbLib* korb = KorbLib::korbLib;
    // Calling an empty std::function throws, so an unset check counts as locked. While a condition
    // fails, firstTime stays true and a later Start can still show the panel.
    const bool unlocked = levelTwoUnlocked && levelTwoUnlocked();
    if (firstTime && unlocked && korb && !korb->smartMoreApps.empty()) {
        firstTime = false;
        ShowSmartMoreApps();
    }
}

void KorbAdsController::MoreAppShow() {
    if (moreAppPanel) moreAppPanel->SetActive(true);
    if (moreApp) moreApp->ShowMoreApp();
}

void KorbAdsController::MoreAppHide() {
    if (moreApp) moreApp->HideMoreApp();
    if (moreAppPanel) moreAppPanel->SetActive(false);
}

bool KorbAdsController::MoreAppShowing() const { return moreAppPanel && moreAppPanel->activeSelf(); }

void KorbAdsController::ShowSmartMoreApps() {
    if (smartMoreAppPanel) smartMoreAppPanel->SetActive(true);
}

void KorbAdsController::HideSmartMoreApps() {
    if (smartMoreAppPanel) smartMoreAppPanel->SetActive(false);
}

}  // namespace Korb
