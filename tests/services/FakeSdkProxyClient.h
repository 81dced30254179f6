/*
 * Replaces the SDK, the host activity and the platform that joins them, so services can be tested
 * without a device. FakePlatform owns one client and one host, and a test fills in the client's
 * answers before or between steps. Calls end up as text in two separate lists, one on the client
 * and one on the host. Recording a call never raises an event by itself: the test sends results
 * with Post, and listeners hear them when the queue runs.
 */
#pragma once
// A scripted SDK client and platform for the tests of what sits above the
// clients: answers set by the test, every call written down, and results
// posted to the listener event queue the way a real SDK's threads post them.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/IHostActivity.h"
#include "services/IPlatform.h"
#include "services/ISdkProxyClient.h"
#include "services/ListenerEventQueue.h"

class FakeSdkProxyClient : public Velmora::Common::ISdkProxyClient,
                           public std::enable_shared_from_this<FakeSdkProxyClient> {
public:
    std::vector<std::string> calls;
    // The transparent std::less<> lets GetAppInfo search with a string_view without building a
    // string first.
    std::map<std::string, std::string, std::less<>> appInfo;
    // An empty JSON object by default, so a reader finds valid text with no keys in it.
    std::string config = "{}";
    std::string channel;
    std::vector<Velmora::Api::PayPoint> payPoints;

    // Posts one event as the SDK's own thread would.
    template <class Arg>
    void Post(Velmora::Api::SdkEvent<Arg> Velmora::Api::SdkProxyEvents::*event, Arg arg) {
        // Captures a shared pointer, so the client outlives the queued event even if the test lets
        // go of it. It has to be owned by a shared_ptr for this to work. The argument is stored by
        // value, so the caller's copy may go away.
        Velmora::Common::ListenerEventQueue::Main().Post([self = shared_from_this(), event, arg] {
            (self->events.*event).Invoke(self.get(), arg);
        });
    }

    void Init() override { calls.push_back("Init"); }
    std::string GetConfig() override { return config; }
    std::string GetChannel() override { return channel; }
    // Joins the arguments with spaces: id 3, code "c", name "Gem" and price 100 give "Pay 3 c Gem
    // 100". No payment result follows unless the test posts one.
    void Pay(int payId, std::string_view payCode, std::string_view payName, int payPrice) override {
        calls.push_back("Pay " + std::to_string(payId) + " " + std::string(payCode) + " " + std::string(payName) + " " +
                        std::to_string(payPrice));
    }
    void CheckPay(int payId, std::string_view payCode) override {
        calls.push_back("CheckPay " + std::to_string(payId) + " " + std::string(payCode));
    }
    void Exit() override { calls.push_back("Exit"); }
    void ExCode() override { calls.push_back("ExCode"); }
    // An empty code is recorded as "ExCode " with a trailing space, so it still differs from the
    // overload without arguments.
    void ExCode(std::string_view code) override { calls.push_back("ExCode " + std::string(code)); }
    // The first entry with the id wins, and an unknown id gives a default PayPoint rather than an
    // error.
    Velmora::Api::PayPoint GetPayPoint(int payId) override {
        for (const auto& p : payPoints)
            if (p.id == payId) return p;
        return {};
    }
    std::vector<Velmora::Api::PayPoint> GetPayPoints() override { return payPoints; }
    void OpenTerms() override { calls.push_back("OpenTerms"); }
    void OpenPrivacy() override { calls.push_back("OpenPrivacy"); }
    std::string GetAppInfo(std::string_view k, std::string_view defVal) override {
        const auto it = appInfo.find(k);
        // An empty stored value counts as missing: with "k" set to "" and a default of "x", the
        // answer is "x".
        return it == appInfo.end() || it->second.empty() ? std::string(defVal) : it->second;
    }
    void OnMoreGames() override { calls.push_back("OnMoreGames"); }
    std::string GetAppName() override { return "Fake"; }
    std::string GetPackageName() override { return "fake.package"; }
    std::string GetVersionName() override { return "9.9"; }
    int GetVersionCode() override { return 99; }
    void LogEvent(std::string_view name, std::string_view data) override {
        calls.push_back("LogEvent " + std::string(name) + " " + std::string(data));
    }
    void ShowToast(std::string_view msg, int duration) override {
        calls.push_back("ShowToast " + std::string(msg) + " " + std::to_string(duration));
    }
    void SetFloatAdPosition(int position) override {
        calls.push_back("SetFloatAdPosition " + std::to_string(position));
    }
    void ShowFloatAd(int position) override { calls.push_back("ShowFloatAd " + std::to_string(position)); }
    void HideFloatAd() override { calls.push_back("HideFloatAd"); }
    bool IsStartFromGameCenter() override { return true; }
    void StartFromGameCenter() override { calls.push_back("StartFromGameCenter"); }
};

class FakeHost : public Velmora::Common::IHostActivity {
public:
    std::vector<std::string> calls;
    void Call(std::string_view method) override { calls.emplace_back(method); }
    // The prefix tells a toast from Call, which stores the bare method name.
    void ShowShortToast(std::string_view msg) override { calls.push_back("Toast " + std::string(msg)); }
};

// Hands out one fake client per MakeSdkProxyClient and counts them.
class FakePlatform : public Velmora::Common::IPlatform {
public:
    std::shared_ptr<FakeSdkProxyClient> client = std::make_shared<FakeSdkProxyClient>();
    // Held by value, so the pointer from HostActivity is valid only as long as the platform is.
    FakeHost host;
    int made = 0;

    std::string_view Name() const override { return "fake"; }
    std::shared_ptr<Velmora::Common::ISdkProxyClient> MakeSdkProxyClient() override {
        // Each call returns the same client, so made can rise above 1 while there is still one
        // list of calls.
        ++made;
        return client;
    }
    Velmora::Common::IHostActivity* HostActivity() override { return &host; }
};
