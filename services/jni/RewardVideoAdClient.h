#pragma once
#include "services/ads/IRewardVideoAdClient.h"
#include "services/jni/AdClient.h"

namespace Velmora::Android {

// The phone's rewarded video. A reward is worth the amount of the first
// reward ever reported ("r_amount", see Common::RewardAmount).
class RewardVideoAdClient : public Common::IRewardVideoAdClient, private AdClient {
public:
    RewardVideoAdClient() : AdClient("the rewarded video") {}

    void Create(std::string_view) override {}
    void LoadAd() override;
    bool IsLoaded() override;
    void ShowAd() override;
    void SetUserId(std::string_view) override {}
    void Destroy() override;

private:
    void OnCallback(const Callback& c) override;
};

}  // namespace Velmora::Android
