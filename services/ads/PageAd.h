#pragma once
#include <memory>
#include <string>

#include "services/ads/AdEvents.h"

namespace Velmora::Api {

// What an interstitial and a full-screen ad share: a client of their kind
// from the factory (MakeClient), created with the unit id, whose events
// this re-raises with itself as sender. Without a client it is never
// loaded and does nothing.
template <class Client>
class PageAd {
public:
    using MakeClient = std::shared_ptr<Client> (*)();

    PageAd(MakeClient make, std::string adUnitId) : adUnitId(std::move(adUnitId)), client_(make()) {
        if (!client_) return;
        client_->Create(this->adUnitId);
        forwarders_ = client_->events.ForwardTo(events, this);
    }
    ~PageAd() {
        if (client_) client_->events.RemoveListeners(forwarders_);
    }
    PageAd(const PageAd&) = delete;
    PageAd& operator=(const PageAd&) = delete;

    AdEvents events;  // sender: this ad
    const std::string adUnitId;

    void LoadAd() {
        if (client_) client_->LoadAd();
    }
    bool IsLoaded() { return client_ && client_->IsLoaded(); }
    void ShowAd() {
        if (client_) client_->ShowAd();
    }
    void Destroy() {
        if (client_) client_->Destroy();
    }
    bool HasClient() const { return client_ != nullptr; }

private:
    std::shared_ptr<Client> client_;
    AdEvents::ListenerIds forwarders_{};
};

}  // namespace Velmora::Api
