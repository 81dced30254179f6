#include "services/jni/JniPlatform.h"

#include "services/jni/JavaVm.h"
#include "services/jni/SdkProxyClient.h"

namespace Velmora::Android {

std::shared_ptr<JniPlatform> JniPlatform::Start(const std::string& classPath, const std::vector<std::string>& options,
                                                std::string* error) {
    if (!JavaVm::Start(classPath, options, error)) return nullptr;
    return std::make_shared<JniPlatform>();
}

std::shared_ptr<Common::ISdkProxyClient> JniPlatform::MakeSdkProxyClient() {
    if (!JavaVm::Running()) return nullptr;
    return std::make_shared<SdkProxyClient>();
}

}  // namespace Velmora::Android
