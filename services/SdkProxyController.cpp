#include "services/SdkProxyController.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "services/IHostActivity.h"
#include "services/SdkAnswers.h"
#include "services/ListenerEventQueue.h"
#include "services/SdkProxy.h"
#include "services/VelmoraClientFactory.h"

namespace Velmora::Utils {
namespace {

SdkProxyController*& Slot() {
    static SdkProxyController* instance = nullptr;
    return instance;
}

Api::SdkProxy& Sdk() { return Api::SdkProxy::Instance(); }

}  // namespace

SdkProxyController* SdkProxyController::Instance() { return Slot(); }

void SdkProxyController::Awake() {
    if (Slot() && Slot() != this) {
        world().Destroy(&gameObject());
        return;
    }
    Slot() = this;
    world().DontDestroyOnLoad(&gameObject());
}

void SdkProxyController::Start() {
    if (Slot() != this) return;
    StartRoutine(CloseSplash());
    Initialize();
    IsStart = true;
}

void SdkProxyController::Update() {
    if (Slot() == this) Common::ListenerEventQueue::Main().Drain();
}

void SdkProxyController::OnDestroy() {
    if (Slot() != this) return;
    if (IsStart) SetLastTime();
    Unsubscribe();
    Slot() = nullptr;
}

void SdkProxyController::Initialize() {
    if (IsInitialized) return;
    Subscribe();
    IsInitialized = true;
    CheckPendingPay();
}

void SdkProxyController::Subscribe() {
    Api::SdkProxyEvents& e = Sdk().events;
    subscribedFacade_ = Api::SdkProxy::Generation();
    subscriptions_ = {
        e.OnExcodeSuccess.AddListener([this](const void*, const Api::Reward& r) { HandleExcodeSuccess(r); }),
        e.OnExcodeFailure.AddListener([this](const void*, const Api::FailedEventArgs& a) { HandleExcodeFailure(a); }),
        e.OnExcodeCanceled.AddListener([this](const void*, const Api::EventArgs& a) { HandleExcodeCanceled(a); }),
        e.OnExitConfirm.AddListener([this](const void*, const Api::EventArgs& a) { HandleExitConfirm(a); }),
        e.OnExitCancel.AddListener([this](const void*, const Api::EventArgs& a) { HandleExitCancel(a); }),
        e.OnPaySuccess.AddListener([this](const void*, const Api::EventArgs& a) { HandlePaySuccess(a); }),
        e.OnPayFailure.AddListener([this](const void*, const Api::FailedEventArgs& a) { HandlePayFailure(a); }),
        e.OnPayCanceled.AddListener([this](const void*, const Api::EventArgs& a) { HandlePayCanceled(a); }),
        e.OnInitSuccess.AddListener([this](const void*, const Api::EventArgs& a) { HandleInitSuccess(a); }),
    };
}

void SdkProxyController::Unsubscribe() {
    // The facade may have been replaced (tests and tools reset it); its
    // successor never had these listeners.
    if (subscriptions_.size() != 9 || Api::SdkProxy::Generation() != subscribedFacade_) return;
    Api::SdkProxyEvents& e = Sdk().events;
    const std::uint64_t* id = subscriptions_.data();
    e.OnExcodeSuccess.RemoveListener(*id++);
    e.OnExcodeFailure.RemoveListener(*id++);
    e.OnExcodeCanceled.RemoveListener(*id++);
    e.OnExitConfirm.RemoveListener(*id++);
    e.OnExitCancel.RemoveListener(*id++);
    e.OnPaySuccess.RemoveListener(*id++);
    e.OnPayFailure.RemoveListener(*id++);
    e.OnPayCanceled.RemoveListener(*id++);
    e.OnInitSuccess.RemoveListener(*id);
    subscriptions_.clear();
}

// A purchase written down before the last run's "pay" call and never
// answered: the player may have paid. Ask the SDK how it ended.
void SdkProxyController::CheckPendingPay() {
    const auto pending = Common::PendingPayRecord::Read();
    if (!pending) return;
    engine::Log::Write("CheckPay for the payment left pending: payId=" + std::to_string(pending->payId));
    CheckPay(
        pending->payId, pending->payCode,
        [this, entry = *pending] {
            engine::Log::Write("Pending payment confirmed: payId=" + std::to_string(entry.payId));
            OnPendingPayConfirmed.Invoke(entry);
        },
        [payId = pending->payId](const Api::FailedEventArgs& e) {
            engine::Log::Write("Pending payment not confirmed: payId=" + std::to_string(payId) +
                               " code=" + std::to_string(e.Code) + " " + e.Message);
        });
}

// --- requests ---

bool SdkProxyController::RefuseIfPayPending(const FailAction& onPayFailure, std::string_view request) {
    if (!payPending_) return false;
    engine::Log::Write(std::string(request) + " refused: " + std::string(PAY_BUSY_MESSAGE));
    if (onPayFailure) {
        Later([onPayFailure] { onPayFailure(Api::FailedEventArgs{PAY_BUSY_CODE, std::string(PAY_BUSY_MESSAGE)}); });
    }
    return true;
}

void SdkProxyController::Pay(int payId, std::string_view payName, int payPrice, Action onPaySuccess,
                             FailAction onPayFailure, Action onPayCanceled) {
    Pay(payId, "", payName, payPrice, std::move(onPaySuccess), std::move(onPayFailure), std::move(onPayCanceled));
}

void SdkProxyController::Pay(int payId, std::string_view payCode, std::string_view payName, int payPrice,
                             Action onPaySuccess, FailAction onPayFailure, Action onPayCanceled) {
    if (RefuseIfPayPending(onPayFailure, "Pay")) return;
    _OnPaySuccess = std::move(onPaySuccess);
    _OnPayFailure = std::move(onPayFailure);
    _OnPayCanceled = std::move(onPayCanceled);
    payPending_ = true;
    Sdk().Pay(payId, payCode, payName, payPrice);
}

void SdkProxyController::CheckPay(int payId, Action onPaySuccess, FailAction onPayFailure) {
    CheckPay(payId, "", std::move(onPaySuccess), std::move(onPayFailure));
}

void SdkProxyController::CheckPay(int payId, std::string_view payCode, Action onPaySuccess, FailAction onPayFailure) {
    if (RefuseIfPayPending(onPayFailure, "CheckPay")) return;
    // A check cannot be cancelled by the player; no earlier request's
    // cancel callback stays behind to receive it.
    _OnPaySuccess = std::move(onPaySuccess);
    _OnPayFailure = std::move(onPayFailure);
    _OnPayCanceled = nullptr;
    payPending_ = true;
    Sdk().CheckPay(payId, payCode);
}

void SdkProxyController::Excode(std::string_view code, ExcodeAction onExcodeSuccess, FailAction onExcodeFailure,
                                Action onExcodeCanceled) {
    _OnExcodeSuccess = std::move(onExcodeSuccess);
    _OnExcodeFailure = std::move(onExcodeFailure);
    _OnExcodeCanceled = std::move(onExcodeCanceled);
    if (code.empty()) Sdk().ExCode();
    else Sdk().ExCode(code);
}

void SdkProxyController::Exit(Action onExitConfirm, Action onExitCancel) {
    _OnExitConfirm = std::move(onExitConfirm);
    _OnExitCancel = std::move(onExitCancel);
    Sdk().Exit();
}

// --- delivery ---

void SdkProxyController::Later(Action work) { StartRoutine(DeliverLater(std::move(work))); }

engine::Routine SdkProxyController::DeliverLater(Action work) {
    co_await engine::WaitForSecondsRealtime(DELIVERY_DELAY);
    work();
}

engine::Routine SdkProxyController::CloseSplash() {
    co_await engine::WaitForSecondsRealtime(SPLASH_DELAY);
    HostCall("HideSplash");
}

void SdkProxyController::HandlePaySuccess(const Api::EventArgs&) {
    engine::Log::Write("HandlePaySuccess");
    if (!payPending_) {
        engine::Log::Write("Pay success with no payment waiting; dropped");
        return;
    }
    Action success = std::move(_OnPaySuccess);
    _OnPaySuccess = nullptr;
    _OnPayFailure = nullptr;
    _OnPayCanceled = nullptr;
    payPending_ = false;
    if (success) Later(std::move(success));
}

void SdkProxyController::HandlePayFailure(const Api::FailedEventArgs& e) {
    engine::Log::Write("HandlePayFailed " + e.Message);
    if (!payPending_) {
        engine::Log::Write("Pay failure with no payment waiting; dropped");
        return;
    }
    FailAction failure = std::move(_OnPayFailure);
    _OnPaySuccess = nullptr;
    _OnPayFailure = nullptr;
    _OnPayCanceled = nullptr;
    payPending_ = false;
    if (failure) Later([failure = std::move(failure), e] { failure(e); });
}

void SdkProxyController::HandlePayCanceled(const Api::EventArgs&) {
    engine::Log::Write("HandlePayCanceled");
    if (!payPending_) {
        engine::Log::Write("Pay cancel with no payment waiting; dropped");
        return;
    }
    Action canceled = std::move(_OnPayCanceled);
    _OnPaySuccess = nullptr;
    _OnPayFailure = nullptr;
    _OnPayCanceled = nullptr;
    payPending_ = false;
    if (canceled) canceled();
}

void SdkProxyController::HandleExcodeSuccess(const Api::Reward& reward) {
    engine::Log::Write("HandleExcodeSuccess");
    nlohmann::json award = Common::SdkAnswers::ExcodeAward(reward.Type);
    Later([this, award = std::move(award)] {
        if (!_OnExcodeSuccess) return;
        ExcodeAction run = std::move(_OnExcodeSuccess);
        _OnExcodeSuccess = nullptr;
        run(award);
    });
}

void SdkProxyController::HandleExcodeFailure(const Api::FailedEventArgs& e) {
    Later([this, e] {
        if (!_OnExcodeFailure) return;
        FailAction run = std::move(_OnExcodeFailure);
        _OnExcodeFailure = nullptr;
        run(e);
    });
}

void SdkProxyController::HandleExcodeCanceled(const Api::EventArgs&) {
    if (!_OnExcodeCanceled) return;
    Action run = std::move(_OnExcodeCanceled);
    _OnExcodeCanceled = nullptr;
    run();
}

void SdkProxyController::HandleExitConfirm(const Api::EventArgs&) {
    engine::Log::Write("HandleExitConfirm");
    Later([this] {
        if (!_OnExitConfirm) {
            QuitGame();
            return;
        }
        Action run = std::move(_OnExitConfirm);
        _OnExitConfirm = nullptr;
        run();
    });
}

void SdkProxyController::HandleExitCancel(const Api::EventArgs&) {
    engine::Log::Write("HandleExitCancel");
    if (!_OnExitCancel) return;
    Action run = std::move(_OnExitCancel);
    _OnExitCancel = nullptr;
    run();
}

void SdkProxyController::HandleInitSuccess(const Api::EventArgs&) {
    engine::Log::Write("HandleInitSuccess");
    OnInitSuccess.Invoke(this, Api::EventArgs{});
}

// The player confirmed the SDK's exit dialog: everything is saved before
// the loop ends.
void SdkProxyController::QuitGame() {
    SetLastTime();
    engine::PreferenceStore::Save();
    engine::Application::Quit();
}

// --- host ---

void SdkProxyController::HostCall(std::string_view method) {
    if (Common::IHostActivity* host = VelmoraClientFactory::GetHostActivity()) host->Call(method);
}

void SdkProxyController::OpenHelp() { HostCall("OpenHelp"); }
void SdkProxyController::OpenPrivacy() { HostCall("OpenPrivacy"); }
void SdkProxyController::OpenTerms() { HostCall("OpenTerms"); }
void SdkProxyController::OnMoreGames() { Sdk().OnMoreGames(); }
void SdkProxyController::ShowToast(std::string_view msg, int duration) { Sdk().ShowToast(msg, duration); }
void SdkProxyController::SetFloatAdPosition(int position) { Sdk().SetFloatAdPosition(position); }
void SdkProxyController::StartFromGameCenter() { Sdk().StartFromGameCenter(); }
bool SdkProxyController::IsStartFromGameCenter() { return Sdk().IsStartFromGameCenter(); }

// Going to the background may be the last the game sees of this run.
void SdkProxyController::OnApplicationPause(bool paused) {
    if (!paused || !IsStart) return;
    SetLastTime();
    engine::PreferenceStore::Save();
}

void SdkProxyController::OnApplicationQuit() {
    SetLastTime();
    engine::PreferenceStore::Save();
}

}  // namespace Velmora::Utils
