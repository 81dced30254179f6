#include "services/ads/RewardVideoAd.h"

#include "services/VelmoraClientFactory.h"
#include "services/ads/IRewardVideoAdClient.h"

namespace Velmora::Api {

RewardVideoAd::RewardVideoAd(std::string adUnitId)
    : adUnitId(std::move(adUnitId)), client_(VelmoraClientFactory::GetRewardVideoAdClient()) {
    if (!client_) return;
    client_->Create(this->adUnitId);
    forwarders_ = client_->events.ForwardTo(events, this);
}

RewardVideoAd::~RewardVideoAd() {
    if (client_) client_->events.RemoveListeners(forwarders_);
}

void RewardVideoAd::LoadAd() {
    if (client_) client_->LoadAd();
}
bool RewardVideoAd::IsLoaded() { return client_ && client_->IsLoaded(); }
void RewardVideoAd::ShowAd() {
    if (client_) client_->ShowAd();
}
void RewardVideoAd::Destroy() {
    if (client_) client_->Destroy();
}

}  // namespace Velmora::Api
