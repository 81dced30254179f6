#pragma once
#include <jni.h>

#include <cstdint>
#include <optional>

#include "services/ISdkProxyClient.h"
#include "services/jni/Jni.h"

namespace Velmora::Android {

// The phone's SDK, "com.velmora.sdkproxy.SdkProxy", reached over JNI.
//
// Each operation calls the SDK's static method of the same meaning with the
// host activity, which is read once when the client is made. A Java
// exception, or a class or method that is missing, is cleared and logged
// and the operation answers what the facade answers without an SDK
// ("{}" for GetConfig). A payment that cannot be started is answered as a
// failure (CALL_FAILED_CODE) so its request does not wait forever.
//
// Results come back through listener proxies (JavaListenerProxy) on the
// SDK's threads; they are queued and raised on the game thread by
// ListenerEventQueue::Main(), always on the client made last (instance()).
// A pay result is raised only for the latest Pay or CheckPay, and only
// once; an earlier request's late answer is dropped.
class SdkProxyClient : public Common::ISdkProxyClient {
public:
    static constexpr const char* SDK_CLASS = "com/velmora/sdkproxy/SdkProxy";
    // The engine's Android player class and its static field holding the
    // running activity.
    static constexpr const char* PLAYER_CLASS = "com/bubblelanterns/host/GameHost";
    static constexpr const char* ACTIVITY_FIELD = "currentActivity";
    static constexpr const char* ACTIVITY_TYPE = "Landroid/app/Activity;";
    static constexpr int CALL_FAILED_CODE = -1;

    SdkProxyClient();
    ~SdkProxyClient() override;
    SdkProxyClient(const SdkProxyClient&) = delete;
    SdkProxyClient& operator=(const SdkProxyClient&) = delete;

    // The client made last, or null. Game thread.
    static SdkProxyClient* instance();
    // Whether the SDK object could be made.
    bool connected() const { return sdk_ != nullptr; }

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

    // A pay listener's answer for request `serial`, on the game thread.
    enum class PayAnswer { Success, Failure, Canceled };
    void OnPayAnswer(std::int64_t serial, PayAnswer answer, const Api::FailedEventArgs& failure);

private:
    bool CallVoid(const char* method, std::initializer_list<Jni::Arg> args);
    // The text answer; nothing when the call failed, "" for null.
    std::optional<std::string> CallText(const char* method, std::initializer_list<Jni::Arg> args);
    Api::PayPoint ReadPayPoint(JNIEnv* env, jobject point);
    jobject Listener(JNIEnv* env, jclass listenerInterface, int kind, std::int64_t tag);
    std::int64_t StartPayRequest();
    void FailUnstarted(std::int64_t serial, const char* why);

    jobject activity_ = nullptr;  // global references
    jobject sdk_ = nullptr;
    jclass sdkClass_ = nullptr;
    jclass payListener_ = nullptr, excodeListener_ = nullptr, exitListener_ = nullptr;
    Jni::StaticMethods methods_{nullptr};
    std::int64_t paySerial_ = 0;
    bool payAnswered_ = true;
};

}  // namespace Velmora::Android
