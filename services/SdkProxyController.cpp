/*
 * Turns the SDK's events into one-shot callbacks for whoever made the request. A request stores
 * its callbacks in member slots and calls the facade; the facade's event later reaches a Handle
 * method, which empties the slot and runs the callback directly or through Later. Awake claims the
 * single instance, Start subscribes through Initialize, Update drains the queue that brings SDK
 * results to the game thread, and OnDestroy undoes the subscription. payPending_ ties the three
 * payment slots to one request, while the code and exit slots are simply refilled by a newer
 * request.
 */
#include "services/SdkProxyController.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "services/IHostActivity.h"
#include "services/ListenerEventQueue.h"
#include "services/SdkAnswers.h"
#include "services/SdkProxy.h"
#include "services/VelmoraClientFactory.h"

namespace Velmora::Utils {
namespace {

// Returned by reference so that Awake and OnDestroy can assign the pointer Instance() reads. It is
// null before the first Awake and again after the owner's OnDestroy.
SdkProxyController*& Slot() {
    static SdkProxyController* instance = nullptr;
    return instance;
}

// Fetched anew on every call and not cached, because ResetInstance can replace the facade during
// the run.
Api::SdkProxy& Sdk() { return Api::SdkProxy::Instance(); }

}  // namespace

SdkProxyController* SdkProxyController::Instance() { return Slot(); }

void SdkProxyController::Awake() {
    // A duplicate only asks for its object's destruction. Should the engine still call Start,
    // Update or OnDestroy on it, their own test of Slot() against this turns it away.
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
    // OnDestroy and OnApplicationPause store a time only once this is true, so a controller
    // destroyed before Start keeps the previous run's time.
    IsStart = true;
}

void SdkProxyController::Update() {
    if (Slot() == this) Common::ListenerEventQueue::Main().Drain();
}

void SdkProxyController::OnDestroy() {
    // A duplicate leaves here, so it can neither clear the owner's slot nor store a time.
    if (Slot() != this) return;
    if (IsStart) SetLastTime();
    // The listeners capture this as a raw pointer; left subscribed, the facade's next event would
    // call a destroyed controller.
    Unsubscribe();
    Slot() = nullptr;
}

void SdkProxyController::Initialize() {
    // A second pass would add a second set of listeners and overwrite the ids needed to remove the
    // first.
    if (IsInitialized) return;
    Subscribe();
    IsInitialized = true;
    // Comes after Subscribe, since the answer to the check arrives through those listeners.
    CheckPendingPay();
}

void SdkProxyController::Subscribe() {
    Api::SdkProxyEvents& e = Sdk().events;
    // Read after Sdk() has made the facade if there was none, so the count already includes it.
    subscribedFacade_ = Api::SdkProxy::Generation();
    // Subscribed in this order; the ids are kept in the events' own order.
    subscriptions_[3] =
        e.OnExcodeSuccess.AddListener([this](const void*, const Api::Reward& r) { HandleExcodeSuccess(r); });
    subscriptions_[4] =
        e.OnExcodeFailure.AddListener([this](const void*, const Api::FailedEventArgs& a) { HandleExcodeFailure(a); });
    subscriptions_[5] =
        e.OnExcodeCanceled.AddListener([this](const void*, const Api::EventArgs& a) { HandleExcodeCanceled(a); });
    subscriptions_[6] =
        e.OnExitConfirm.AddListener([this](const void*, const Api::EventArgs& a) { HandleExitConfirm(a); });
    subscriptions_[7] =
        e.OnExitCancel.AddListener([this](const void*, const Api::EventArgs& a) { HandleExitCancel(a); });
    // Places 0 to 2 are the pay events, 3 to 5 the code events, 6 and 7 exit, 8 init.
    // RemoveListeners takes the whole array, so an id must sit at its event's place whatever the
    // order of subscribing.
    subscriptions_[0] =
        e.OnPaySuccess.AddListener([this](const void*, const Api::EventArgs& a) { HandlePaySuccess(a); });
    subscriptions_[1] =
        e.OnPayFailure.AddListener([this](const void*, const Api::FailedEventArgs& a) { HandlePayFailure(a); });
    subscriptions_[2] =
        e.OnPayCanceled.AddListener([this](const void*, const Api::EventArgs& a) { HandlePayCanceled(a); });
    subscriptions_[8] =
        e.OnInitSuccess.AddListener([this](const void*, const Api::EventArgs& a) { HandleInitSuccess(a); });
}

void SdkProxyController::Unsubscribe() {
    // The facade may have been replaced (tests and tools reset it); its
    // successor never had these listeners.
    if (!IsInitialized || Api::SdkProxy::Generation() != subscribedFacade_) return;
    Sdk().events.RemoveListeners(subscriptions_);
}

// A purchase written down before the last run's "pay" call and never
// answered: the player may have paid. Ask the SDK how it ended.
void SdkProxyController::CheckPendingPay() {
    const auto pending = Common::PendingPayRecord::Read();
    if (!pending) return;
    engine::Log::Write("CheckPay for the payment left pending: payId=" + std::to_string(pending->payId));
    // The check uses the ordinary payment slots, so a Pay made before the SDK answers is refused
    // with PAY_BUSY_CODE. The callbacks copy what they need from pending, which is gone when they
    // run.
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
    // True tells the caller to stop. The waiting payment's slots stay untouched; only the refused
    // request's own failure callback hears of it.
    if (!payPending_) return false;
    engine::Log::Write(std::string(request) + " refused: " + std::string(PAY_BUSY_MESSAGE));
    if (onPayFailure) {
        // Captured by copy: the reference points to the caller's parameter, which no longer exists
        // when the delay ends.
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
    // Must precede the slot assignments, or the waiting payment's answer would go to this
    // request's callbacks.
    if (RefuseIfPayPending(onPayFailure, "Pay")) return;
    _OnPaySuccess = std::move(onPaySuccess);
    _OnPayFailure = std::move(onPayFailure);
    _OnPayCanceled = std::move(onPayCanceled);
    // Slots and flag are set before the SDK is called, so that even an answer arriving during the
    // call finds them; EndPayRequest drops any result that comes while the flag is false.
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
    // Shares the flag with Pay because both are answered by the same events, and the handlers have
    // no request id to tell them apart.
    payPending_ = true;
    Sdk().CheckPay(payId, payCode);
}

void SdkProxyController::Excode(std::string_view code, ExcodeAction onExcodeSuccess, FailAction onExcodeFailure,
                                Action onExcodeCanceled) {
    // Unlike a payment, a new request is accepted while another waits and takes over its slots.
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

// work is taken by value so that it lives in the routine across the wait; a reference would dangle
// once Later returns.
engine::Routine SdkProxyController::DeliverLater(Action work) {
    co_await engine::WaitForSecondsRealtime(DELIVERY_DELAY);
    work();
}

engine::Routine SdkProxyController::CloseSplash() {
    co_await engine::WaitForSecondsRealtime(SPLASH_DELAY);
    HostCall("HideSplash");
}

// A result ends the pending payment: its slots are emptied at once, so a
// repeated or late answer finds nothing to call.
std::optional<SdkProxyController::PaySlots> SdkProxyController::EndPayRequest(std::string_view answer) {
    if (!payPending_) {
        engine::Log::Write("Pay " + std::string(answer) + " with no payment waiting; dropped");
        return std::nullopt;
    }
    PaySlots slots{std::move(_OnPaySuccess), std::move(_OnPayFailure), std::move(_OnPayCanceled)};
    // A moved-from std::function has an unspecified value, so each slot is set to null explicitly.
    _OnPaySuccess = nullptr;
    _OnPayFailure = nullptr;
    _OnPayCanceled = nullptr;
    // Cleared before any callback runs, so a failure callback can retry with Pay at once without
    // being refused as busy.
    payPending_ = false;
    return slots;
}

void SdkProxyController::HandlePaySuccess(const Api::EventArgs&) {
    engine::Log::Write("HandlePaySuccess");
    // The callback leaves its slot now, not after the delay, so a new Pay within that 0.1 s can
    // fill the slots without disturbing it.
    if (auto slots = EndPayRequest("success"); slots && slots->success) Later(std::move(slots->success));
}

void SdkProxyController::HandlePayFailure(const Api::FailedEventArgs& e) {
    engine::Log::Write("HandlePayFailed " + e.Message);
    if (auto slots = EndPayRequest("failure"); slots && slots->failure)
        Later([failure = std::move(slots->failure), e] { failure(e); });
}

void SdkProxyController::HandlePayCanceled(const Api::EventArgs&) {
    engine::Log::Write("HandlePayCanceled");
    // Runs inside the event, but the slots are already empty, so the callback may start another
    // payment.
    if (auto slots = EndPayRequest("cancel"); slots && slots->canceled) slots->canceled();
}

void SdkProxyController::HandleExcodeSuccess(const Api::Reward& reward) {
    engine::Log::Write("HandleExcodeSuccess");
    // The award is worked out now, as the reference to reward need not outlive the event. The slot
    // is emptied only after the delay, so a repeated success within it finds nothing to run.
    Later([this, award = Common::SdkAnswers::ExcodeAward(reward.Type)] { RunOnce(_OnExcodeSuccess, award); });
}

void SdkProxyController::HandleExcodeFailure(const Api::FailedEventArgs& e) {
    Later([this, e] { RunOnce(_OnExcodeFailure, e); });
}

void SdkProxyController::HandleExcodeCanceled(const Api::EventArgs&) { RunOnce(_OnExcodeCanceled); }

void SdkProxyController::HandleExitConfirm(const Api::EventArgs&) {
    engine::Log::Write("HandleExitConfirm");
    Later([this] {
        // Tested before RunOnce, which does nothing on an empty slot and does not report it.
        if (_OnExitConfirm) RunOnce(_OnExitConfirm);
        else QuitGame();
    });
}

void SdkProxyController::HandleExitCancel(const Api::EventArgs&) {
    engine::Log::Write("HandleExitCancel");
    RunOnce(_OnExitCancel);
}

void SdkProxyController::HandleInitSuccess(const Api::EventArgs&) {
    engine::Log::Write("HandleInitSuccess");
    OnInitSuccess.Invoke(this, Api::EventArgs{});
}

// The player confirmed the SDK's exit dialog: everything is saved before
// the loop ends.
void SdkProxyController::QuitGame() {
    // SetLastTime only sets the value in the store, so it has to come before Save.
    SetLastTime();
    engine::PreferenceStore::Save();
    engine::Application::Quit();
}

// --- host ---

void SdkProxyController::HostCall(std::string_view method) {
    // Without a host activity the call is skipped.
    if (Common::IHostActivity* host = VelmoraClientFactory::GetHostActivity()) host->Call(method);
}

// The help, privacy and terms pages are opened by the host activity by method name; the calls from
// OnMoreGames on go through the facade.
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
    // Coming back (false) leaves the stored time alone, so GetOfflineTimeSpan can still measure
    // the time spent away.
    if (!paused || !IsStart) return;
    SetLastTime();
    engine::PreferenceStore::Save();
}

void SdkProxyController::OnApplicationQuit() {
    // After QuitGame this may store the time again, which just replaces it with the newer reading.
    SetLastTime();
    engine::PreferenceStore::Save();
}

}  // namespace Velmora::Utils
