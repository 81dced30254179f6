#pragma once
#include <string>

#include "services/VelmoraClientFactory.h"
#include "services/ads/IInterstitialAdClient.h"
#include "services/ads/PageAd.h"

namespace Velmora::Api {

// The interstitial: a whole-screen ad between two screens.
class InterstitialAd : public PageAd<Common::IInterstitialAdClient> {
public:
    explicit InterstitialAd(std::string adUnitId)
        : PageAd(&VelmoraClientFactory::GetInterstitialAdClient, std::move(adUnitId)) {}
};

}  // namespace Velmora::Api
