#pragma once
#include "services/ads/IBannerAdClient.h"
#include "services/jni/AdClient.h"

namespace Velmora::Android {

// The phone's banner: "loadBannerAd" with the position given at creation,
// the other calls on the SDK's banner methods.
class BannerAdClient : public Common::IBannerAdClient, private AdClient {
public:
    BannerAdClient() : AdClient("the banner") {}

    void Create(Api::AdPosition position, std::string_view adUnitId) override;
    void LoadAd() override;
    bool IsLoaded() override;
    void ShowAd() override;
    void ShowAd(Api::AdPosition position) override;
    void HideAd() override;
    void Destroy() override;

private:
    void OnCallback(const Callback& c) override;
    Api::AdPosition position_ = Api::AdPosition::Bottom;
};

}  // namespace Velmora::Android
