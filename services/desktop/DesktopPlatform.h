#pragma once
#include <filesystem>
#include <memory>

#include "services/IHostActivity.h"
#include "services/IPlatform.h"
#include "services/desktop/SdkFile.h"

namespace Velmora::Desktop {

// The desktop: the SDK's answers from <data folder>/sdk.json, pages in the
// browser, toasts drawn in the game's window.
class DesktopPlatform : public Common::IPlatform, public Common::IHostActivity {
public:
    // Reads sdk.json of the data folder once, now.
    explicit DesktopPlatform(const std::filesystem::path& dataFolder);
    explicit DesktopPlatform(SdkFile file);

    std::string_view Name() const override { return "desktop"; }
    std::shared_ptr<Common::ISdkProxyClient> MakeSdkProxyClient() override;
    Common::IHostActivity* HostActivity() override { return this; }

    // The host's pages: "OpenHelp", "OpenPrivacy", "OpenTerms" open the
    // matching page of sdk.json; "HideSplash" has no splash to hide.
    void Call(std::string_view method) override;
    void ShowShortToast(std::string_view msg) override;

    const SdkFile& file() const { return file_; }

private:
    SdkFile file_;
};

}  // namespace Velmora::Desktop
