/*
 * Gives the game one lazily made front for the SDK client. Calls go down to the client, and the
 * client's events come back up through relays that name the facade as sender. If the factory gives
 * no client, commands do nothing and queries answer with empty or default values, so callers need
 * no check of their own. Resetting the instance drops the relays, and the next Instance() call
 * asks the factory again.
 */
#include "services/SdkProxy.h"

#include "services/ISdkProxyClient.h"
#include "services/VelmoraClientFactory.h"

namespace Velmora::Api {
namespace {

std::unique_ptr<SdkProxy>& Slot() {
    static std::unique_ptr<SdkProxy> instance;
    return instance;
}
// Counts the facades built and is not lowered by a reset. Generation() thus goes 1 for the first
// facade, 0 after a reset, then 2 for the next one, which lets a holder notice that its facade was
// replaced.
std::uint64_t& Made() {
    static std::uint64_t made = 0;
    return made;
}

// Re-raises one client event on the facade, with the facade as sender.
template <class Arg>
std::uint64_t Relay(SdkEvent<Arg>& from, SdkEvent<Arg>& to, const SdkProxy* facade) {
    // The handler keeps a reference to the facade's event and a raw pointer to the facade, so it
    // must not stay registered after the facade is gone.
    return from.AddListener([&to, facade](const void*, const Arg& arg) { to.Invoke(facade, arg); });
}

}  // namespace

SdkProxy& SdkProxy::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new SdkProxy());
    return *slot;
}

// References obtained from Instance() dangle after this, and listeners registered on the old
// facade's events are gone with it.
void SdkProxy::ResetInstance() { Slot().reset(); }
std::uint64_t SdkProxy::Generation() { return Slot() ? Made() : 0; }

SdkProxy::SdkProxy() : client_(VelmoraClientFactory::GetSdkProxyClient()) {
    ++Made();
    if (client_) Forward();
}

SdkProxy::~SdkProxy() {
    // Takes the relays off the client, which could otherwise still raise events into a destroyed
    // facade.
    if (client_) client_->events.RemoveListeners(subscriptions_);
}

void SdkProxy::Forward() {
    SdkProxyEvents& from = client_->events;
    // The order must match SdkProxyEvents::RemoveListeners, which pairs ids with events by
    // position: the fifth id, ids[4], is taken off OnExcodeFailure. A swapped pair would leave
    // relays registered.
    subscriptions_ = {
        Relay(from.OnPaySuccess, events.OnPaySuccess, this),
        Relay(from.OnPayFailure, events.OnPayFailure, this),
        Relay(from.OnPayCanceled, events.OnPayCanceled, this),
        Relay(from.OnExcodeSuccess, events.OnExcodeSuccess, this),
        Relay(from.OnExcodeFailure, events.OnExcodeFailure, this),
        Relay(from.OnExcodeCanceled, events.OnExcodeCanceled, this),
        Relay(from.OnExitConfirm, events.OnExitConfirm, this),
        Relay(from.OnExitCancel, events.OnExitCancel, this),
        Relay(from.OnInitSuccess, events.OnInitSuccess, this),
    };
}

void SdkProxy::Init() {
    if (client_) client_->Init();
}
// The empty text given without a client is one that GameConfig::OnGetConfig ignores, so its
// switches keep their values.
std::string SdkProxy::GetConfig() { return client_ ? client_->GetConfig() : ""; }
std::string SdkProxy::GetChannel() { return client_ ? client_->GetChannel() : ""; }
// Without a client the request is dropped and the facade raises no pay event, so a caller waiting
// for a result gets none from here.
void SdkProxy::Pay(int payId, std::string_view payCode, std::string_view payName, int payPrice) {
    if (client_) client_->Pay(payId, payCode, payName, payPrice);
}
void SdkProxy::CheckPay(int payId, std::string_view payCode) {
    if (client_) client_->CheckPay(payId, payCode);
}
void SdkProxy::Exit() {
    if (client_) client_->Exit();
}
void SdkProxy::ExCode() {
    if (client_) client_->ExCode();
}
void SdkProxy::ExCode(std::string_view code) {
    if (client_) client_->ExCode(code);
}
PayPoint SdkProxy::GetPayPoint(int payId) { return client_ ? client_->GetPayPoint(payId) : PayPoint{}; }
std::vector<PayPoint> SdkProxy::GetPayPoints() { return client_ ? client_->GetPayPoints() : std::vector<PayPoint>{}; }
void SdkProxy::OpenTerms() {
    if (client_) client_->OpenTerms();
}
void SdkProxy::OpenPrivacy() {
    if (client_) client_->OpenPrivacy();
}
// The caller's default is handed to the client too; here it is the answer when there is no client.
std::string SdkProxy::GetAppInfo(std::string_view k, std::string_view defVal) {
    return client_ ? client_->GetAppInfo(k, defVal) : std::string(defVal);
}
void SdkProxy::OnMoreGames() {
    if (client_) client_->OnMoreGames();
}
std::string SdkProxy::GetAppName() { return client_ ? client_->GetAppName() : ""; }
std::string SdkProxy::GetPackageName() { return client_ ? client_->GetPackageName() : ""; }
std::string SdkProxy::GetVersionName() { return client_ ? client_->GetVersionName() : ""; }
// The 0 given without a client is also what SdkAnswers::VersionCode returns for text it cannot
// read.
int SdkProxy::GetVersionCode() { return client_ ? client_->GetVersionCode() : 0; }
void SdkProxy::LogEvent(std::string_view name, std::string_view data) {
    if (client_) client_->LogEvent(name, data);
}
void SdkProxy::ShowToast(std::string_view msg, int duration) {
    if (client_) client_->ShowToast(msg, duration);
}
void SdkProxy::SetFloatAdPosition(int position) {
    if (client_) client_->SetFloatAdPosition(position);
}
void SdkProxy::ShowFloatAd(int position) {
    if (client_) client_->ShowFloatAd(position);
}
void SdkProxy::HideFloatAd() {
    if (client_) client_->HideFloatAd();
}
bool SdkProxy::IsStartFromGameCenter() { return client_ && client_->IsStartFromGameCenter(); }
void SdkProxy::StartFromGameCenter() {
    if (client_) client_->StartFromGameCenter();
}

}  // namespace Velmora::Api
