#pragma once
#include <functional>
#include <memory>

#include "services/ISdkProxyClient.h"
#include "services/desktop/SdkFile.h"

namespace Velmora::Desktop {

// The SDK as the desktop has it: answers from sdk.json (see SdkFile), the
// game's own "Quit?" popup as the exit dialog, pages in the browser.
// Payments are not available: a purchase is answered as cancelled, a check
// as failed, never as paid. Results are raised through the listener event
// queue, as the phone's SDK raises them, never inside the call that asked.
class DesktopSdkProxyClient : public Common::ISdkProxyClient,
                              public std::enable_shared_from_this<DesktopSdkProxyClient> {
public:
    // Shows the game's exit question and calls exactly one of the two.
    using ExitDialog = std::function<void(std::function<void()> confirm, std::function<void()> cancel)>;
    // The game registers its popup here. Without one, Exit() counts as
    // confirmed: on the desktop the back key pressed twice already asked.
    static void SetExitDialog(ExitDialog dialog);

    explicit DesktopSdkProxyClient(SdkFile file);
    static std::shared_ptr<DesktopSdkProxyClient> Make(SdkFile file);

    const SdkFile& file() const { return file_; }

    void Init() override;
    std::string GetConfig() override;
    std::string GetChannel() override;
    void Pay(int payId, std::string_view payCode, std::string_view payName, int payPrice) override;
    void CheckPay(int payId, std::string_view payCode) override;
    void Exit() override;
    void ExCode() override;
    void ExCode(std::string_view code) override;
    Api::PayPoint GetPayPoint(int payId) override;
    std::vector<Api::PayPoint> GetPayPoints() override;
    void OpenTerms() override;
    void OpenPrivacy() override;
    std::string GetAppInfo(std::string_view k, std::string_view defVal) override;
    void OnMoreGames() override;
    std::string GetAppName() override;
    std::string GetPackageName() override;
    std::string GetVersionName() override;
    int GetVersionCode() override;
    void LogEvent(std::string_view name, std::string_view data) override;
    void ShowToast(std::string_view msg, int duration) override;
    void SetFloatAdPosition(int position) override;
    void ShowFloatAd(int position) override;
    void HideFloatAd() override;
    bool IsStartFromGameCenter() override;
    void StartFromGameCenter() override;

    // Opens the file's page of that name ("pages" in sdk.json) in the
    // browser, if it is an http or https address.
    static bool OpenPage(const SdkFile& file, std::string_view page);

private:
    template <class Arg>
    void Raise(Api::SdkEvent<Arg> Api::SdkProxyEvents::*event, Arg arg);
    SdkFile file_;
};

}  // namespace Velmora::Desktop
