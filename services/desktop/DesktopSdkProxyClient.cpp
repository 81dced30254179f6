#include "services/desktop/DesktopSdkProxyClient.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "services/JsonText.h"
#include "services/ListenerEventQueue.h"
#include "services/desktop/ToastView.h"

namespace Velmora::Desktop {
namespace {

DesktopSdkProxyClient::ExitDialog& Dialog() {
    static DesktopSdkProxyClient::ExitDialog dialog;
    return dialog;
}

constexpr std::string_view kNoPayments = "payments are not available on the desktop";

}  // namespace

void DesktopSdkProxyClient::SetExitDialog(ExitDialog dialog) { Dialog() = std::move(dialog); }

DesktopSdkProxyClient::DesktopSdkProxyClient(SdkFile file) : file_(std::move(file)) {}

std::shared_ptr<DesktopSdkProxyClient> DesktopSdkProxyClient::Make(SdkFile file) {
    auto client = std::make_shared<DesktopSdkProxyClient>(std::move(file));
    // Nothing to start on the desktop: ready as soon as it exists.
    client->Raise(&Api::SdkProxyEvents::OnInitSuccess, Api::EventArgs{});
    return client;
}

template <class Arg>
void DesktopSdkProxyClient::Raise(Api::SdkEvent<Arg> Api::SdkProxyEvents::*event, Arg arg) {
    Common::ListenerEventQueue::Main().Post([weak = weak_from_this(), event, arg = std::move(arg)] {
        if (auto self = weak.lock()) (self->events.*event).Invoke(self.get(), arg);
    });
}

void DesktopSdkProxyClient::Init() { Raise(&Api::SdkProxyEvents::OnInitSuccess, Api::EventArgs{}); }
std::string DesktopSdkProxyClient::GetConfig() { return file_.config; }
std::string DesktopSdkProxyClient::GetChannel() { return file_.channel; }

void DesktopSdkProxyClient::Pay(int payId, std::string_view, std::string_view, int) {
    engine::Log::Write("Pay " + std::to_string(payId) + ": " + std::string(kNoPayments));
    Raise(&Api::SdkProxyEvents::OnPayCanceled, Api::EventArgs{});
}

void DesktopSdkProxyClient::CheckPay(int payId, std::string_view) {
    engine::Log::Write("CheckPay " + std::to_string(payId) + ": " + std::string(kNoPayments));
    Raise(&Api::SdkProxyEvents::OnPayFailure, Api::FailedEventArgs{0, std::string(kNoPayments)});
}

void DesktopSdkProxyClient::Exit() {
    auto answered = std::make_shared<bool>(false);
    auto confirm = [weak = weak_from_this(), answered] {
        if (*answered) return;
        *answered = true;
        if (auto self = weak.lock()) self->Raise(&Api::SdkProxyEvents::OnExitConfirm, Api::EventArgs{});
    };
    auto cancel = [weak = weak_from_this(), answered] {
        if (*answered) return;
        *answered = true;
        if (auto self = weak.lock()) self->Raise(&Api::SdkProxyEvents::OnExitCancel, Api::EventArgs{});
    };
    if (Dialog()) Dialog()(confirm, cancel);
    else confirm();
}

// No code entry on the desktop: asking for one is cancelled.
void DesktopSdkProxyClient::ExCode() { Raise(&Api::SdkProxyEvents::OnExcodeCanceled, Api::EventArgs{}); }

void DesktopSdkProxyClient::ExCode(std::string_view code) {
    const auto it = file_.redeemCodes.find(code);
    if (it == file_.redeemCodes.end()) {
        Raise(&Api::SdkProxyEvents::OnExcodeFailure, Api::FailedEventArgs{0, "unknown code"});
        return;
    }
    Raise(&Api::SdkProxyEvents::OnExcodeSuccess, Api::Reward{"{\"award\":" + it->second + "}", 0});
}

Api::PayPoint DesktopSdkProxyClient::GetPayPoint(int payId) {
    for (const auto& p : file_.payPoints)
        if (p.id == payId) return p;
    return {};
}

std::vector<Api::PayPoint> DesktopSdkProxyClient::GetPayPoints() { return file_.payPoints; }

bool DesktopSdkProxyClient::OpenPage(const SdkFile& file, std::string_view page) {
    const auto it = file.pages.find(page);
    if (it == file.pages.end() || it->second.empty()) {
        engine::Log::Write("No " + std::string(page) + " page on the desktop");
        return false;
    }
    if (!engine::Application::IsOpenableUrl(it->second)) {
        engine::Log::Write("Refused to open the " + std::string(page) +
                           " page: not an http or https address: " + Common::JsonText::Excerpt(it->second));
        return false;
    }
    return engine::Application::OpenURL(it->second);
}

void DesktopSdkProxyClient::OpenTerms() { OpenPage(file_, "terms"); }
void DesktopSdkProxyClient::OpenPrivacy() { OpenPage(file_, "privacy"); }
void DesktopSdkProxyClient::OnMoreGames() { OpenPage(file_, "moreGames"); }

std::string DesktopSdkProxyClient::GetAppInfo(std::string_view k, std::string_view defVal) {
    const auto it = file_.appInfo.find(k);
    if (it == file_.appInfo.end() || it->second.empty()) return std::string(defVal);
    return it->second;
}

std::string DesktopSdkProxyClient::GetAppName() { return file_.appName; }
std::string DesktopSdkProxyClient::GetPackageName() { return file_.packageName; }
std::string DesktopSdkProxyClient::GetVersionName() { return file_.versionName; }
int DesktopSdkProxyClient::GetVersionCode() { return file_.versionCode; }

void DesktopSdkProxyClient::LogEvent(std::string_view name, std::string_view data) {
    engine::Log::Write("LogEvent " + std::string(name) + " " + std::string(data));
}

void DesktopSdkProxyClient::ShowToast(std::string_view msg, int) { ToastView::Show(msg); }
void DesktopSdkProxyClient::SetFloatAdPosition(int position) { ShowFloatAd(position); }
void DesktopSdkProxyClient::ShowFloatAd(int) {}
void DesktopSdkProxyClient::HideFloatAd() {}
bool DesktopSdkProxyClient::IsStartFromGameCenter() { return false; }
void DesktopSdkProxyClient::StartFromGameCenter() {}

}  // namespace Velmora::Desktop
