#pragma once
#include "engine/Component.h"

namespace Velmora::Utils {

// What older scene code calls for ads, forwarded to the AdsController. A
// scene that holds one shows the banner when it starts.
class Ads : public engine::Component {
public:
    static inline Ads* instance = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowBanner();
    // An interstitial, with nothing to run after it.
    void ShowInadsAdmob();
    void RequestAds();
    // The ads controller loads and hides its own ads; these stay for the
    // callers that still make them.
    void HideBanner() {}
    void RequestBanner() {}
    void RequestInterstitial() {}
};

}  // namespace Velmora::Utils
