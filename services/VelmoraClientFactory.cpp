/*
 * Holds the chosen platform in one process-wide state and hands out the clients that platform
 * makes. Every getter copes with having no platform by returning null, so callers must check what
 * they get. Only the SDK client is kept between calls.
 */
#include "services/VelmoraClientFactory.h"

#include "services/IPlatform.h"
#include "services/ISdkProxyClient.h"
#include "services/ads/IBannerAdClient.h"
#include "services/ads/IFullScreenAdClient.h"
#include "services/ads/IInterstitialAdClient.h"
#include "services/ads/IRewardVideoAdClient.h"

namespace Velmora {
namespace {

struct FactoryState {
    std::shared_ptr<Common::IPlatform> platform;
    std::shared_ptr<Common::ISdkProxyClient> sdkClient;
    // Kept apart from sdkClient so that a null answer is remembered too: once asked without a
    // platform, the factory goes on answering null until Reset().
    bool sdkClientMade = false;
};
// Built on first use, so it is ready even for code that runs during static initialization.
FactoryState& F() {
    static FactoryState f;
    return f;
}

}  // namespace

void VelmoraClientFactory::SetPlatform(std::shared_ptr<Common::IPlatform> platform) {
    F().platform = std::move(platform);
}

// The pointer is borrowed; replacing the platform or calling Reset() may destroy what it points
// to.
Common::IPlatform* VelmoraClientFactory::Platform() { return F().platform.get(); }

std::shared_ptr<Common::ISdkProxyClient> VelmoraClientFactory::GetSdkProxyClient() {
    FactoryState& f = F();
    if (!f.sdkClientMade) {
        // Set before the platform is called, so a nested request made while the client is being
        // built gets null instead of building a second one.
        f.sdkClientMade = true;
        if (f.platform) f.sdkClient = f.platform->MakeSdkProxyClient();
    }
    return f.sdkClient;
}

Common::IHostActivity* VelmoraClientFactory::GetHostActivity() {
    return F().platform ? F().platform->HostActivity() : nullptr;
}

std::shared_ptr<Common::IBannerAdClient> VelmoraClientFactory::GetBannerAdClient() {
    return F().platform ? F().platform->MakeBannerAdClient() : nullptr;
}

std::shared_ptr<Common::IInterstitialAdClient> VelmoraClientFactory::GetInterstitialAdClient() {
    return F().platform ? F().platform->MakeInterstitialAdClient() : nullptr;
}

std::shared_ptr<Common::IFullScreenAdClient> VelmoraClientFactory::GetFullScreenAdClient() {
    return F().platform ? F().platform->MakeFullScreenAdClient() : nullptr;
}

std::shared_ptr<Common::IRewardVideoAdClient> VelmoraClientFactory::GetRewardVideoAdClient() {
    return F().platform ? F().platform->MakeRewardVideoAdClient() : nullptr;
}

void VelmoraClientFactory::Reset() {
    FactoryState& f = F();
    f.sdkClient.reset();
    f.sdkClientMade = false;
    f.platform.reset();
}

}  // namespace Velmora
