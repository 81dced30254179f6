#pragma once
#include <string_view>

#include "services/ads/AdEvents.h"
#include "services/ads/AdPosition.h"

namespace Velmora::Common {

// One backend of the banner. Operations are called on the game thread and
// events are raised there: results the SDK reports on its own threads are
// posted to ListenerEventQueue::Main() first.
class IBannerAdClient {
public:
    virtual ~IBannerAdClient() = default;

    Api::AdEvents events;  // sender: the client

    // Remembers the position for LoadAd; the phone's SDK takes no unit id.
    virtual void Create(Api::AdPosition position, std::string_view adUnitId) = 0;
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() = 0;
    virtual void ShowAd() = 0;
    // Shows it there, once; the remembered position stays.
    virtual void ShowAd(Api::AdPosition position) = 0;
    virtual void HideAd() = 0;
    virtual void Destroy() = 0;
};

}  // namespace Velmora::Common
