#pragma once
#include <memory>
#include <string>
#include <vector>

#include "services/IPlatform.h"
#include "services/jni/JniHostActivity.h"

namespace Velmora::Android {

// The phone's platform: the SDK and the host over the process's JVM.
class JniPlatform : public Common::IPlatform {
public:
    // Starts the JVM on that class path (a tool or test on the desktop) and
    // makes the platform; null, with `error`, when no JVM starts.
    static std::shared_ptr<JniPlatform> Start(const std::string& classPath,
                                              const std::vector<std::string>& options = {},
                                              std::string* error = nullptr);

    std::string_view Name() const override { return "jni"; }
    // Null when no JVM runs.
    std::shared_ptr<Common::ISdkProxyClient> MakeSdkProxyClient() override;
    Common::IHostActivity* HostActivity() override { return &host_; }
    std::shared_ptr<Common::IBannerAdClient> MakeBannerAdClient() override;
    std::shared_ptr<Common::IInterstitialAdClient> MakeInterstitialAdClient() override;
    std::shared_ptr<Common::IFullScreenAdClient> MakeFullScreenAdClient() override;
    std::shared_ptr<Common::IRewardVideoAdClient> MakeRewardVideoAdClient() override;

private:
    JniHostActivity host_;
};

}  // namespace Velmora::Android
