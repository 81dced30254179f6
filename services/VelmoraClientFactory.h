#pragma once
#include <memory>

namespace Velmora {

namespace Common {
class IHostActivity;
class IPlatform;
class ISdkProxyClient;
}  // namespace Common

// The one place that decides which platform clients exist.
//
// The game picks a platform at start (the desktop's, the phone's over JNI,
// or none); everything above the clients runs the same on each. The SDK
// client is made once, on first use, and every later call answers the same
// one: a second client would take the SDK's callbacks away from the first.
class VelmoraClientFactory {
public:
    // Null means no SDK: the facade answers its defaults. Takes effect for
    // clients not made yet; call it before the game first uses the SDK.
    static void SetPlatform(std::shared_ptr<Common::IPlatform> platform);
    static Common::IPlatform* Platform();

    static std::shared_ptr<Common::ISdkProxyClient> GetSdkProxyClient();
    static Common::IHostActivity* GetHostActivity();

    // Forgets the platform and the client (tests, tools).
    static void Reset();
};

}  // namespace Velmora
