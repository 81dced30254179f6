/*
 * Passes the screens' requests on to whichever service object exists at that moment. The pointers
 * are fetched anew on each call and not kept, so a service may come or go between calls. When one
 * is absent, queries answer false, 0 or an empty string and actions do nothing. RateCondition and
 * ShowExitDialog instead fall back to the GameServices base class.
 */
#include "app/platform/PlatformGameServices.h"

#include "engine/Application.h"
#include "services/AndroidBackButtonHandler.h"
#include "services/SdkProxy.h"
#include "services/SdkProxyController.h"
#include "services/ads/AdsController.h"
#include "services/promotion/KorbAdsController.h"
#include "services/promotion/KorbLib.h"

using Korb::KorbLib;
using Velmora::Utils::AdsController;
using Velmora::Utils::SdkProxyController;

bool PlatformGameServices::HelpAvailable() const {
    SdkProxyController* sdk = SdkProxyController::Instance();
    return sdk && sdk->IsHelp();
}

bool PlatformGameServices::PrivacyAvailable() const {
    SdkProxyController* sdk = SdkProxyController::Instance();
    // Either page is enough for the privacy entry to be offered.
    return sdk && (sdk->IsPrivacy() || sdk->IsProtocol());
}

void PlatformGameServices::OpenHelp() {
    if (SdkProxyController* sdk = SdkProxyController::Instance()) sdk->OpenHelp();
}

void PlatformGameServices::OpenPrivacy() {
    if (SdkProxyController* sdk = SdkProxyController::Instance()) sdk->OpenPrivacy();
}

bool PlatformGameServices::FreeCoinsAvailable() const {
    return KorbLib::korbLib && KorbLib::korbLib->CheckFreeCoinAvailable();
}

int PlatformGameServices::AppsToShow() const {
    return KorbLib::korbLib ? static_cast<int>(KorbLib::korbLib->MoreApp.size()) : 0;
}

void PlatformGameServices::ShowMoreApps() {
    if (Korb::KorbAdsController* panels = Korb::KorbAdsController::instance) panels->MoreAppShow();
}

void PlatformGameServices::HideMoreApps() {
    if (Korb::KorbAdsController* panels = Korb::KorbAdsController::instance) panels->MoreAppHide();
}

// Derived from the picture itself, so availability and picture follow the same rule.
bool PlatformGameServices::FullScreenPromotionAvailable() const { return !FullScreenPicture().empty(); }

std::string PlatformGameServices::FullScreenPicture() const {
    return KorbLib::korbLib ? KorbLib::korbLib->FullSceenImage : std::string();
}

void PlatformGameServices::OpenFullScreenPromotion() {
    // The link is separate from the picture that decides availability, so it gets its own check
    // for being empty.
    if (KorbLib* korb = KorbLib::korbLib; korb && !korb->dataInfo.appUrl.empty())
        engine::Application::OpenURL(korb->dataInfo.appUrl);
}

int PlatformGameServices::RateCondition() const {
    // Without the library the base class decides, which keeps the default condition in one place.
    return KorbLib::korbLib ? KorbLib::korbLib->RateCondition() : GameServices::RateCondition();
}

std::string PlatformGameServices::RatingUrl() const {
    return KorbLib::korbLib ? KorbLib::korbLib->RateURL : std::string();
}

void PlatformGameServices::ShowBanner() {
    if (AdsController* ads = AdsController::Instance()) ads->ShowBanner();
}

void PlatformGameServices::HideBanner() {
    if (AdsController* ads = AdsController::Instance()) ads->HideBanner();
}

void PlatformGameServices::LogEvent(const std::string& label, const std::string& category, const std::string& action) {
    if (KorbLib* korb = KorbLib::korbLib) korb->SendEvent(label, category, action);
}

void PlatformGameServices::LogScreen(const std::string& name) {
    if (KorbLib* korb = KorbLib::korbLib) korb->LogScreen(name);
}

void PlatformGameServices::ShowExitDialog(std::function<void()> confirm, std::function<void()> cancel) {
    // Without an SDK to ask, the game asks itself.
    SdkProxyController* sdk = SdkProxyController::Instance();
    // Both a controller and a client behind it are required. The callbacks are moved in only one
    // of the two branches, so the fallback still receives them intact.
    if (sdk && Velmora::Api::SdkProxy::Instance().HasClient()) sdk->Exit(std::move(confirm), std::move(cancel));
    else GameServices::ShowExitDialog(std::move(confirm), std::move(cancel));
}

bool PlatformGameServices::SecondBackPress() {
    SdkProxyController* sdk = SdkProxyController::Instance();
    // The handler is looked up on the SDK controller's own object. Without it the answer is false,
    // so a press does not count as the second.
    auto* back = sdk ? sdk->GetComponent<Velmora::Utils::AndroidBackButtonHandler>() : nullptr;
    // Asking has an effect: Press is called each time, so ask just once for each press of the key.
    return back && back->Press();
}
