#pragma once
#include <string>

#include "services/jni/AdClient.h"

namespace Velmora::Android {

// The SDK's method names of one whole-screen format.
struct PageAdMethods {
    const char* what;
    const char* load;
    const char* isLoaded;
    const char* show;
    const char* destroy;
};

// The phone's interstitial and full-screen ad: the same four calls on the
// SDK's methods of their format. A show the SDK refuses raises OnAdFailed,
// so whoever waits for the ad to close goes on.
template <class Interface, const PageAdMethods& M>
class PageAdClient : public Interface, private AdClient {
public:
    PageAdClient() : AdClient(M.what) {}

    void Create(std::string_view) override {}
    void LoadAd() override { CallVoid(M.load, {Jni::Arg::Object(activity_), Jni::Arg::Object(listener_)}); }
    bool IsLoaded() override { return CallBool(M.isLoaded, {Jni::Arg::Object(activity_)}); }
    void ShowAd() override {
        if (!CallVoid(M.show, {Jni::Arg::Object(activity_)})) PostFailure(std::string(M.what) + " could not be shown");
    }
    void Destroy() override { CallVoid(M.destroy, {Jni::Arg::Object(activity_)}); }

private:
    void OnCallback(const Callback& c) override { RaiseCommon(this->events, this, c); }
};

}  // namespace Velmora::Android
