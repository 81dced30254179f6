#include "services/desktop/DesktopPlatform.h"

#include <string>

#include "engine/Log.h"
#include "services/desktop/DesktopSdkProxyClient.h"
#include "services/desktop/ToastView.h"

namespace Velmora::Desktop {

DesktopPlatform::DesktopPlatform(const std::filesystem::path& dataFolder) : file_(SdkFile::Load(dataFolder)) {}
DesktopPlatform::DesktopPlatform(SdkFile file) : file_(std::move(file)) {}

std::shared_ptr<Common::ISdkProxyClient> DesktopPlatform::MakeSdkProxyClient() {
    return DesktopSdkProxyClient::Make(file_);
}

void DesktopPlatform::Call(std::string_view method) {
    if (method == "HideSplash") return;
    const std::string_view page = method == "OpenHelp"      ? "help"
                                  : method == "OpenPrivacy" ? "privacy"
                                  : method == "OpenTerms"   ? "terms"
                                                            : "";
    if (page.empty()) {
        engine::Log::Write("The desktop host has no method " + std::string(method));
        return;
    }
    DesktopSdkProxyClient::OpenPage(file_, page);
}

void DesktopPlatform::ShowShortToast(std::string_view msg) { ToastView::Show(msg); }

}  // namespace Velmora::Desktop
