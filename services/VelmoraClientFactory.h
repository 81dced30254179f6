#pragma once
#include <memory>

namespace Velmora {

namespace Common {
class IBannerAdClient;
class IFullScreenAdClient;
class IHostActivity;
class IInterstitialAdClient;
class IPlatform;
class IRewardVideoAdClient;
class ISdkProxyClient;
}  // namespace Common

// The one place that decides which platform clients exist.
//
// The game picks a platform at start (the desktop's, the phone's over JNI,
// or none); everything above the clients runs the same on each. The SDK
// client is made once, on first use, and every later call answers the same
// one: a second client would take the SDK's callbacks away from the first.
// Ad clients are made anew on every call; each ad object owns its own.
class VelmoraClientFactory {
public:
    // Null means no SDK: the facade answers its defaults. Takes effect for
    // clients not made yet; call it before the game first uses the SDK.
    static void SetPlatform(std::shared_ptr<Common::IPlatform> platform);
    static Common::IPlatform* Platform();

    static std::shared_ptr<Common::ISdkProxyClient> GetSdkProxyClient();
    static Common::IHostActivity* GetHostActivity();
    // A new client of the platform, or null (no platform, or no ads of that kind).
    static std::shared_ptr<Common::IBannerAdClient> GetBannerAdClient();
    static std::shared_ptr<Common::IInterstitialAdClient> GetInterstitialAdClient();
    static std::shared_ptr<Common::IFullScreenAdClient> GetFullScreenAdClient();
    static std::shared_ptr<Common::IRewardVideoAdClient> GetRewardVideoAdClient();

    // Forgets the platform and the client (tests, tools).
    static void Reset();
};

}  // namespace Velmora
