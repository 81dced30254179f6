#pragma once
#include <memory>
#include <string_view>

namespace Velmora::Common {

class IBannerAdClient;
class IFullScreenAdClient;
class IHostActivity;
class IInterstitialAdClient;
class IRewardVideoAdClient;
class ISdkProxyClient;

// Where the platform's clients come from: one per backend (desktop, JNI).
// VelmoraClientFactory asks it; game code never sees it.
class IPlatform {
public:
    virtual ~IPlatform() = default;
    virtual std::string_view Name() const = 0;
    // A new SDK client, or null when this platform cannot reach its SDK.
    virtual std::shared_ptr<ISdkProxyClient> MakeSdkProxyClient() = 0;
    // The host, owned by the platform; null when there is none.
    virtual IHostActivity* HostActivity() = 0;

    // New ad clients, one per call; null where the platform shows no ads of
    // that kind (the desktop shows none), and the ad objects then answer
    // "not loaded".
    virtual std::shared_ptr<IBannerAdClient> MakeBannerAdClient() { return nullptr; }
    virtual std::shared_ptr<IInterstitialAdClient> MakeInterstitialAdClient() { return nullptr; }
    virtual std::shared_ptr<IFullScreenAdClient> MakeFullScreenAdClient() { return nullptr; }
    virtual std::shared_ptr<IRewardVideoAdClient> MakeRewardVideoAdClient() { return nullptr; }
};

}  // namespace Velmora::Common
