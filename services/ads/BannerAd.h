#pragma once
#include <memory>
#include <string>

#include "services/ads/AdEvents.h"
#include "services/ads/AdPosition.h"

namespace Velmora::Common {
class IBannerAdClient;
}

namespace Velmora::Api {

// The game's banner: a client from the factory, created with the position
// and unit id, whose events this re-raises with itself as sender. Without a
// client (no SDK on this platform) it is never loaded and does nothing.
class BannerAd {
public:
    BannerAd(AdPosition position, std::string adUnitId);
    ~BannerAd();
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    AdEvents events;  // sender: this ad
    const std::string adUnitId;
    const AdPosition position;

    void LoadAd();
    bool IsLoaded();
    void ShowAd();
    void ShowAd(AdPosition where);
    void HideAd();
    void Destroy();
    bool HasClient() const { return client_ != nullptr; }

private:
    std::shared_ptr<Common::IBannerAdClient> client_;
    AdEvents::ListenerIds forwarders_{};
};

}  // namespace Velmora::Api
