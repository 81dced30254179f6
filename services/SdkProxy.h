#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/PayPoint.h"
#include "services/SdkEventArgs.h"

namespace Velmora::Common {
class ISdkProxyClient;
}

namespace Velmora::Api {

// What game code uses to reach the native SDK. It forwards every operation
// to the client the factory gives and re-raises the client's nine events
// with itself as sender. Without a client (a build or a machine with no
// SDK) it answers defaults: "" for texts, the default for app info, 0,
// false, an empty pay point, an empty list; everything else does nothing.
//
// Game thread only; its events are raised in the frame loop.
class SdkProxy {
public:
    static SdkProxy& Instance();
    // Drops the instance; the next Instance() takes a client from the
    // factory again (tests, tools).
    static void ResetInstance();
    // Counts the facades made so far, so a subscriber can tell whether the
    // one it subscribed to is still the live one.
    static std::uint64_t Generation();

    SdkProxyEvents events;  // sender: this facade

    bool HasClient() const { return client_ != nullptr; }

    void Init();
    std::string GetConfig();
    std::string GetChannel();
    void Pay(int payId, std::string_view payCode, std::string_view payName, int payPrice);
    void Pay(int payId, std::string_view payName, int payPrice) { Pay(payId, "", payName, payPrice); }
    void CheckPay(int payId, std::string_view payCode);
    void CheckPay(int payId) { CheckPay(payId, ""); }
    void Exit();
    void ExCode();
    void ExCode(std::string_view code);
    PayPoint GetPayPoint(int payId);
    std::vector<PayPoint> GetPayPoints();
    void OpenTerms();
    void OpenPrivacy();
    std::string GetAppInfo(std::string_view k, std::string_view defVal);
    void OnMoreGames();
    std::string GetAppName();
    std::string GetPackageName();
    std::string GetVersionName();
    int GetVersionCode();
    void LogEvent(std::string_view name, std::string_view data);
    void ShowToast(std::string_view msg, int duration);
    void SetFloatAdPosition(int position);
    void ShowFloatAd(int position);
    void HideFloatAd();
    bool IsStartFromGameCenter();
    void StartFromGameCenter();

    ~SdkProxy();
    SdkProxy(const SdkProxy&) = delete;
    SdkProxy& operator=(const SdkProxy&) = delete;

private:
    SdkProxy();
    void Forward();
    std::shared_ptr<Common::ISdkProxyClient> client_;
    SdkProxyEvents::ListenerIds subscriptions_{};  // on the client's events
};

}  // namespace Velmora::Api
