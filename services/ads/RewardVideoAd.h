#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "services/ads/AdEvents.h"

namespace Velmora::Common {
class IRewardVideoAdClient;
}

namespace Velmora::Api {

// The rewarded video: a client from the factory, created with the unit id,
// whose eight events this re-raises with itself as sender. Without a client
// it is never loaded and does nothing.
class RewardVideoAd {
public:
    explicit RewardVideoAd(std::string adUnitId);
    ~RewardVideoAd();
    RewardVideoAd(const RewardVideoAd&) = delete;
    RewardVideoAd& operator=(const RewardVideoAd&) = delete;

    RewardVideoAdEvents events;  // sender: this ad
    const std::string adUnitId;

    void LoadAd();
    bool IsLoaded();
    void ShowAd();
    void Destroy();
    // The game keeps no user ids for the SDK.
    void SetUserId(std::string_view) {}
    bool HasClient() const { return client_ != nullptr; }

private:
    std::shared_ptr<Common::IRewardVideoAdClient> client_;
    RewardVideoAdEvents::ListenerIds forwarders_{};
};

}  // namespace Velmora::Api
