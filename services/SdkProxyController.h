#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "services/PayPoint.h"
#include "services/PendingPayRecord.h"
#include "services/SdkEventArgs.h"

namespace Velmora::Utils {

// The component through which game code reaches the native SDK.
//
// One lives for the whole run: the first one made becomes Instance() and
// survives scene loads; a later copy destroys its own object. It subscribes
// once to the facade and keeps one callback slot per kind of request.
// Successes, failures and exit confirmations reach their callbacks 0.1 s of
// real time after the SDK reports them, in the frame loop; cancellations and
// init success are handed on as they arrive.
//
// Every frame it drains the listener event queue first, so results the SDK
// reports on its own threads reach game code on the game thread.
//
// Payments: one at a time. A Pay or CheckPay while another payment waits for
// the SDK is refused through its own failure callback (PAY_BUSY_CODE). A pay
// result belongs to the request that asked for it and is delivered once; the
// slots of a request are emptied by its result, so a late or repeated answer
// finds nothing to call.
class SdkProxyController : public engine::Component {
public:
    using Action = std::function<void()>;
    using FailAction = std::function<void(const Api::FailedEventArgs&)>;
    using ExcodeAction = std::function<void(const nlohmann::json& award)>;
    // Analytics data in the order given.
    using EventMap = std::vector<std::pair<std::string, std::string>>;

    static constexpr int PAY_BUSY_CODE = -100;
    static constexpr std::string_view PAY_BUSY_MESSAGE = "another payment is in progress";
    static constexpr double DELIVERY_DELAY = 0.1;  // seconds of real time
    static constexpr double SPLASH_DELAY = 0.1;    // seconds of real time
    static constexpr std::string_view LAST_TIME_KEY = "__last_time__";

    static SdkProxyController* Instance();

    bool IsInitialized = false;
    bool IsStart = false;
    engine::Event<const void*, const Api::EventArgs&> OnInitSuccess;  // sender: this controller
    // A purchase the last run left pending, which the SDK now confirms.
    engine::Event<const Common::PendingPayRecord::Entry&> OnPendingPayConfirmed;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Subscribes to the facade (once), then asks the SDK about a purchase
    // the last run left pending.
    void Initialize();

    // --- requests with callbacks; any callback may be empty ---
    void Pay(int payId, std::string_view payName, int payPrice, Action onPaySuccess, FailAction onPayFailure,
             Action onPayCanceled);
    void Pay(int payId, std::string_view payCode, std::string_view payName, int payPrice, Action onPaySuccess,
             FailAction onPayFailure, Action onPayCanceled);
    void CheckPay(int payId, Action onPaySuccess, FailAction onPayFailure);
    void CheckPay(int payId, std::string_view payCode, Action onPaySuccess, FailAction onPayFailure);
    // An empty code lets the SDK ask the player for one.
    void Excode(std::string_view code, ExcodeAction onExcodeSuccess, FailAction onExcodeFailure,
                Action onExcodeCanceled);
    // The SDK's exit confirmation. A confirmation with no callback quits the game.
    void Exit(Action onExitConfirm, Action onExitCancel);
    bool PayPending() const { return payPending_; }

    // --- host pages and calls ---
    void OpenHelp();
    void OpenPrivacy();
    void OpenTerms();
    void OnMoreGames();
    void ShowToast(std::string_view msg, int duration);
    void SetFloatAdPosition(int position);
    void StartFromGameCenter();
    bool IsStartFromGameCenter();

    // --- queries, answered by the facade ---
    std::string GetAppInfo(std::string_view k, std::string_view defVal);
    std::string GetConfig();
    std::string GetChannel();
    std::string GetAppName();
    std::string GetPackageName();
    std::string GetVersionName();
    int GetVersionCode();
    std::vector<Api::PayPoint> GetPayPoints();
    // The pay point as its JSON object.
    nlohmann::json GetPayPoint(int payId);
    // The listed pay point whose code is that of pay point payId.
    Api::PayPoint GetPayPointById(int payId);
    // The listed pay point with that product code.
    Api::PayPoint GetPayPoint(std::string_view productId);
    // The price in yuan: "6元" for 600, "6.50元" for 650, "0.99元" for 99.
    std::string FormatPrice(int payId);
    static std::string PriceText(int price);

    // --- feature flags, asked again on every read ---
    bool IsDemo();
    bool IsDemoAd();
    bool IsMoreAd();
    bool IsRewardVideo();
    bool IsAdFlag();
    bool IsIAP();
    bool IsExcode();
    bool IsHelp();
    bool IsPrivacy();
    bool IsProtocol();
    bool IsMore();
    bool IsOppo();
    bool IsVivo();
    bool IsTranssion();
    static bool IsInGameBannerAd();

    // --- analytics ---
    void LogEvent(std::string_view name, std::string_view data);
    void LogEvent(std::string_view name, const EventMap& data);
    // The map as one compact JSON object of texts; null gives "{}".
    static std::string EventJson(const EventMap* data);

    // --- offline time: UTC milliseconds under "__last_time__" ---
    static void SetLastTime();
    // The stored time, or now when nothing (readable) is stored.
    static std::int64_t GetLastTime();
    static void RemoveLastTime();
    // A stored "__last_time__": UTC milliseconds, or a file time (100 ns
    // since 1601) as older saves wrote it. Nothing for anything else.
    static std::optional<std::int64_t> ParseLastTime(std::string_view text);
    // Now minus the stored time, in 100-nanosecond ticks.
    static std::int64_t GetOfflineTimeSpan();
    static std::int64_t NowUtcMillis();

    // The host tells the game it goes to the background (true) or comes
    // back, and that it quits.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

private:
    void Subscribe();
    void Unsubscribe();
    void CheckPendingPay();
    bool RefuseIfPayPending(const FailAction& onPayFailure, std::string_view request);
    void HostCall(std::string_view method);
    bool AppInfoIs(std::string_view key, std::string_view expected);
    bool ChannelIs(std::string_view expected);
    void Later(Action work);
    engine::Routine DeliverLater(Action work);
    engine::Routine CloseSplash();
    void QuitGame();
    struct PaySlots {
        Action success;
        FailAction failure;
        Action canceled;
    };
    std::optional<PaySlots> EndPayRequest(std::string_view answer);
    // Empties the slot, then runs what it held, if anything.
    template <class Slot, class... Args>
    static void RunOnce(Slot& slot, const Args&... args) {
        if (!slot) return;
        Slot run = std::move(slot);
        slot = nullptr;
        run(args...);
    }

    void HandlePaySuccess(const Api::EventArgs&);
    void HandlePayFailure(const Api::FailedEventArgs& e);
    void HandlePayCanceled(const Api::EventArgs&);
    void HandleExcodeSuccess(const Api::Reward& reward);
    void HandleExcodeFailure(const Api::FailedEventArgs& e);
    void HandleExcodeCanceled(const Api::EventArgs&);
    void HandleExitConfirm(const Api::EventArgs&);
    void HandleExitCancel(const Api::EventArgs&);
    void HandleInitSuccess(const Api::EventArgs&);

    // The slots. A payment's three belong to the one pending request.
    Action _OnPaySuccess;
    FailAction _OnPayFailure;
    Action _OnPayCanceled;
    bool payPending_ = false;
    ExcodeAction _OnExcodeSuccess;
    FailAction _OnExcodeFailure;
    Action _OnExcodeCanceled;
    Action _OnExitConfirm;
    Action _OnExitCancel;

    Api::SdkProxyEvents::ListenerIds subscriptions_{};
    std::uint64_t subscribedFacade_ = 0;  // SdkProxy::Generation() when subscribed
};

}  // namespace Velmora::Utils
