#pragma once
// Scripted ad clients for the tests of the ads controller: each writes its
// calls down, answers IsLoaded as the test says, and raises its events
// through the listener event queue, as the phone's clients do.
#include <memory>
#include <string>
#include <vector>

#include "services/ListenerEventQueue.h"
#include "services/ads/IBannerAdClient.h"
#include "services/ads/IFullScreenAdClient.h"
#include "services/ads/IInterstitialAdClient.h"
#include "services/ads/IRewardVideoAdClient.h"
#include "tests/services/FakeSdkProxyClient.h"

// What every fake shares: the calls, the loaded answer, and posting an event.
template <class Interface>
class FakeAd : public Interface, public std::enable_shared_from_this<FakeAd<Interface>> {
public:
    std::vector<std::string> calls;
    bool loaded = false;

    // The queued function holds a shared pointer to the fake, which keeps it alive until the event
    // has been raised. The fake must therefore be owned by a shared_ptr, as the ones from
    // make_shared are; otherwise shared_from_this throws.
    template <class Event, class Arg>
    void Post(Event member, Arg arg) {
        Velmora::Common::ListenerEventQueue::Main().Post(
            [self = this->shared_from_this(), member, arg] { (self->events.*member).Invoke(self.get(), arg); });
    }
    // Not an override, because the banner's Create also takes a position. The page and reward
    // video fakes forward their own Create to it.
    void Create(std::string_view adUnitId) { calls.push_back("Create " + std::string(adUnitId)); }
    void LoadAd() override { calls.push_back("LoadAd"); }
    bool IsLoaded() override { return loaded; }
    void ShowAd() override { calls.push_back("ShowAd"); }
    void Destroy() override { calls.push_back("Destroy"); }
};

class FakeBanner : public FakeAd<Velmora::Common::IBannerAdClient> {
public:
    // The quotes make an empty id visible in the record, as in "Create <position> ''".
    void Create(Velmora::Api::AdPosition p, std::string_view id) override {
        calls.push_back("Create " + std::string(Velmora::Api::AdPositionName(p)) + " '" + std::string(id) + "'");
    }
    // Declaring this overload hides the inherited ShowAd without arguments, so the using line
    // below brings that one back.
    void ShowAd(Velmora::Api::AdPosition p) override {
        calls.push_back("ShowAd " + std::string(Velmora::Api::AdPositionName(p)));
    }
    using FakeAd::ShowAd;
    void HideAd() override { calls.push_back("HideAd"); }
};

template <class Interface>
class FakePage : public FakeAd<Interface> {
public:
    // The qualified name picks the base version; a plain Create(id) would call this method again
    // without end.
    void Create(std::string_view id) override { FakeAd<Interface>::Create(id); }
};
using FakeInterstitial = FakePage<Velmora::Common::IInterstitialAdClient>;
using FakeFullScreen = FakePage<Velmora::Common::IFullScreenAdClient>;

class FakeRewardVideo : public FakeAd<Velmora::Common::IRewardVideoAdClient> {
public:
    void Create(std::string_view id) override { FakeAd::Create(id); }
    // Leaves no entry in calls, so a test can't see whether a user id was set.
    void SetUserId(std::string_view) override {}
};

// The fake SDK platform with one client of each ad kind, counted as made.
class FakeAdPlatform : public FakePlatform {
public:
    std::shared_ptr<FakeBanner> banner = std::make_shared<FakeBanner>();
    std::shared_ptr<FakeInterstitial> interstitial = std::make_shared<FakeInterstitial>();
    std::shared_ptr<FakeFullScreen> fullScreen = std::make_shared<FakeFullScreen>();
    std::shared_ptr<FakeRewardVideo> rewardVideo = std::make_shared<FakeRewardVideo>();
    // Hides the int of the same name in FakePlatform, which still counts SDK clients. This one
    // lists the ad kinds in the order they were asked for, repeats included.
    std::vector<std::string> made;

    // Returns the same banner on every call, so a test can script it before the controller asks
    // for it.
    std::shared_ptr<Velmora::Common::IBannerAdClient> MakeBannerAdClient() override {
        made.push_back("banner");
        return banner;
    }
    std::shared_ptr<Velmora::Common::IInterstitialAdClient> MakeInterstitialAdClient() override {
        made.push_back("interstitial");
        return interstitial;
    }
    std::shared_ptr<Velmora::Common::IFullScreenAdClient> MakeFullScreenAdClient() override {
        made.push_back("fullScreen");
        return fullScreen;
    }
    std::shared_ptr<Velmora::Common::IRewardVideoAdClient> MakeRewardVideoAdClient() override {
        made.push_back("rewardVideo");
        return rewardVideo;
    }
};
