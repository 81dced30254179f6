#pragma once
#include <string_view>

#include "services/ads/AdEvents.h"

namespace Velmora::Common {

// What a backend of a whole-screen ad (the interstitial, the full-screen ad)
// does. Operations are called on the game thread and events are raised
// there (see IBannerAdClient). A show that cannot start raises OnAdFailed,
// so a caller waiting for the ad to close goes on.
class IPageAdClient {
public:
    virtual ~IPageAdClient() = default;

    Api::AdEvents events;  // sender: the client

    virtual void Create(std::string_view adUnitId) = 0;
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() = 0;
    virtual void ShowAd() = 0;
    virtual void Destroy() = 0;
};

}  // namespace Velmora::Common
