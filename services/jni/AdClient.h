#pragma once
#include <jni.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "services/ads/AdEvents.h"
#include "services/ads/AdPosition.h"
#include "services/jni/Jni.h"

namespace Velmora::Android {

// What the phone's four ad clients share. Each has the host activity (read
// once, when it is made), its own "com.velmora.sdkproxy.SdkProxy" and one
// listener proxy implementing "com.velmora.sdkproxy.OnAdListener", which it
// hands to the SDK's load call as itself.
//
// The SDK calls the listener on its own threads: the call's arguments are
// read there and the event is posted to the game thread, where it reaches
// the client only if the client still exists.
class AdClient {
public:
    static constexpr const char* LISTENER_CLASS = "com/velmora/sdkproxy/OnAdListener";
    static constexpr const char* POSITION_CLASS = "com/velmora/sdkproxy/AdPosition";

    // One listener call, as read on the SDK's thread.
    struct Callback {
        std::string method;
        std::string text;   // onAdFailed's reason, onAdRewarded's type
        double amount = 0;  // onAdRewarded's amount
    };

    virtual ~AdClient();
    AdClient(const AdClient&) = delete;
    AdClient& operator=(const AdClient&) = delete;

    // The client of that id, if it still exists. Game thread.
    static AdClient* Find(std::uint64_t id);
    // Raises the event of a callback that every format has; false for others.
    static bool RaiseCommon(Api::AdEvents& e, const void* sender, const Callback& c);
    static bool RaiseCommon(Api::RewardVideoAdEvents& e, const void* sender, const Callback& c);

protected:
    explicit AdClient(const char* what);
    // A listener callback, on the game thread.
    virtual void OnCallback(const Callback& c) = 0;
    // An SDK call that returns nothing; false (logged) when it failed.
    bool CallVoid(const char* method, std::initializer_list<Jni::Arg> args);
    bool CallBool(const char* method, std::initializer_list<Jni::Arg> args);
    // Raises OnAdFailed on the game thread, after the current call.
    void PostFailure(std::string reason);
    // The SDK's constant for a position, a local reference; null (logged)
    // when there is none.
    static jobject PositionConstant(JNIEnv* env, Api::AdPosition position);

    jobject activity_ = nullptr;  // global references
    jobject listener_ = nullptr;
    const char* what_;

private:
    friend struct AdClientDispatch;
    std::uint64_t id_;
    jobject sdk_ = nullptr;
    jclass sdkClass_ = nullptr;
    Jni::StaticMethods methods_{nullptr};
};

}  // namespace Velmora::Android
