/*
 * Puts the services' shared state back by resetting each owner in turn, the facade before the
 * factory whose client it listens to.
 */
#include "services/ServiceState.h"

#include "services/ListenerEventQueue.h"
#include "services/SdkProxy.h"
#include "services/Snowflake.h"
#include "services/VelmoraClientFactory.h"
#include "services/desktop/DesktopSdkProxyClient.h"
#include "services/promotion/KorbAdsController.h"
#include "services/promotion/LevelAdsController.h"

namespace Velmora {

void ServiceState::Reset() {
    Api::SdkProxy::ResetInstance();  // first: it holds the client's events
    VelmoraClientFactory::Reset();
    // Drops results still queued, so that they do not reach listeners added after the reset.
    Common::ListenerEventQueue::Main().Clear();
    Utils::Snowflake::Reset();
    Desktop::DesktopSdkProxyClient::SetExitDialog(nullptr);
    Korb::KorbAdsController::firstTime = true;
    Korb::LevelAdsController::isPopupLevelAds = false;
}

}  // namespace Velmora
