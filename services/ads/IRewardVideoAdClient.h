#pragma once
#include <string_view>

#include "services/ads/AdEvents.h"

namespace Velmora::Common {

// One backend of the rewarded video. Operations are called on the game
// thread and events are raised there (see IBannerAdClient). OnAdRewarded
// carries the amount of the first reward ever reported (RewardAmount), so
// a video is worth the same every time.
class IRewardVideoAdClient {
public:
    virtual ~IRewardVideoAdClient() = default;

    Api::RewardVideoAdEvents events;  // sender: the client

    virtual void Create(std::string_view adUnitId) = 0;
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() = 0;
    virtual void ShowAd() = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void Destroy() = 0;
};

}  // namespace Velmora::Common
