/*
 * Hands out the JNI-backed ad and SDK clients, provided a JVM runs in the process. The Make
 * methods all go through one template that checks the JVM before building a client, so a call
 * gives a new, separate object or null. Nothing is cached here; the caller's shared_ptr keeps the
 * client alive.
 */
#include "services/jni/JniPlatform.h"

#include "services/jni/BannerAdClient.h"
#include "services/jni/FullScreenAdClient.h"
#include "services/jni/InterstitialAdClient.h"
#include "services/jni/JavaVm.h"
#include "services/jni/RewardVideoAdClient.h"
#include "services/jni/SdkProxyClient.h"

namespace Velmora::Android {
namespace {
// Every client needs the JVM; without one there is no SDK to reach.
template <class Client, class Interface>
std::shared_ptr<Interface> Make() {
    // Checked on every call, so the answer follows the JVM's state now, not when the platform was
    // made.
    if (!JavaVm::Running()) return nullptr;
    return std::make_shared<Client>();
}
}  // namespace

std::shared_ptr<JniPlatform> JniPlatform::Start(const std::string& classPath, const std::vector<std::string>& options,
                                                std::string* error) {
    if (!JavaVm::Start(classPath, options, error)) return nullptr;
    return std::make_shared<JniPlatform>();
}

std::shared_ptr<Common::ISdkProxyClient> JniPlatform::MakeSdkProxyClient() {
    // Listener answers go to the newest SdkProxyClient, so a second call here moves them away from
    // the first client.
    return Make<SdkProxyClient, Common::ISdkProxyClient>();
}
std::shared_ptr<Common::IBannerAdClient> JniPlatform::MakeBannerAdClient() {
    return Make<BannerAdClient, Common::IBannerAdClient>();
}
std::shared_ptr<Common::IInterstitialAdClient> JniPlatform::MakeInterstitialAdClient() {
    return Make<InterstitialAdClient, Common::IInterstitialAdClient>();
}
std::shared_ptr<Common::IFullScreenAdClient> JniPlatform::MakeFullScreenAdClient() {
    return Make<FullScreenAdClient, Common::IFullScreenAdClient>();
}
std::shared_ptr<Common::IRewardVideoAdClient> JniPlatform::MakeRewardVideoAdClient() {
    return Make<RewardVideoAdClient, Common::IRewardVideoAdClient>();
}

}  // namespace Velmora::Android
