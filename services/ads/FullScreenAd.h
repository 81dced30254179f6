#pragma once
#include <string>

#include "services/VelmoraClientFactory.h"
#include "services/ads/IFullScreenAdClient.h"
#include "services/ads/PageAd.h"

namespace Velmora::Api {

// The full-screen ad, the SDK's second whole-screen format.
class FullScreenAd : public PageAd<Common::IFullScreenAdClient> {
public:
    explicit FullScreenAd(std::string adUnitId)
        : PageAd(&VelmoraClientFactory::GetFullScreenAdClient, std::move(adUnitId)) {}
};

}  // namespace Velmora::Api
