#include "services/ads/BannerAd.h"

#include "services/VelmoraClientFactory.h"
#include "services/ads/IBannerAdClient.h"

namespace Velmora::Api {

BannerAd::BannerAd(AdPosition position, std::string adUnitId)
    : adUnitId(std::move(adUnitId)), position(position), client_(VelmoraClientFactory::GetBannerAdClient()) {
    if (!client_) return;
    client_->Create(position, this->adUnitId);
    forwarders_ = client_->events.ForwardTo(events, this);
}

BannerAd::~BannerAd() {
    if (client_) client_->events.RemoveListeners(forwarders_);
}

void BannerAd::LoadAd() {
    if (client_) client_->LoadAd();
}
bool BannerAd::IsLoaded() { return client_ && client_->IsLoaded(); }
void BannerAd::ShowAd() {
    if (client_) client_->ShowAd();
}
void BannerAd::ShowAd(AdPosition where) {
    if (client_) client_->ShowAd(where);
}
void BannerAd::HideAd() {
    if (client_) client_->HideAd();
}
void BannerAd::Destroy() {
    if (client_) client_->Destroy();
}

}  // namespace Velmora::Api
