/*
 * Passes ad calls on to the AdsController and KorbLib singletons, and does nothing when the one it
 * needs is absent.
 */
#include "services/ads/Ads.h"

#include "services/ads/AdsController.h"
#include "services/promotion/KorbLib.h"

namespace Velmora::Utils {

void Ads::Awake() { instance = this; }

void Ads::Start() { ShowBanner(); }

void Ads::OnDestroy() {
    // A newer Ads may have replaced this one in Awake, and its pointer must survive.
    if (instance == this) instance = nullptr;
}

void Ads::ShowBanner() {
    if (AdsController* ads = AdsController::Instance()) ads->ShowBanner();
}

void Ads::ShowInadsAdmob() {
    if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitial(nullptr);
}

void Ads::RequestAds() {
    ShowBanner();
    if (Korb::KorbLib* korb = Korb::KorbLib::korbLib) korb->RequestInterstitial();
}

}  // namespace Velmora::Utils
