#pragma once
#include "services/ads/IPageAdClient.h"

namespace Velmora::Common {

// One backend of the interstitial.
class IInterstitialAdClient : public IPageAdClient {};

}  // namespace Velmora::Common
