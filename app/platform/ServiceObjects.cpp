#include "app/platform/ServiceObjects.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "services/GameConfig.h"
#include "services/SdkProxyController.h"
#include "services/ads/AdsController.h"
#include "services/promotion/KorbLib.h"

void ServiceObjects::Ensure(engine::World& world) {
    const bool sdk = Velmora::Utils::SdkProxyController::Instance() != nullptr;
    const bool config = Velmora::Utils::GameConfig::Instance() != nullptr;
    const bool ads = Velmora::Utils::AdsController::Instance() != nullptr;
    const bool korb = Korb::KorbLib::korbLib != nullptr;
    if (sdk && config && ads && korb) return;
    engine::GameObject& o = world.CreateObject(OBJECT_NAME);
    // In this order: the ads and the promotion ask the SDK controller.
    if (!sdk) o.AddComponent<Velmora::Utils::SdkProxyController>();
    if (!config) o.AddComponent<Velmora::Utils::GameConfig>();
    if (!ads) o.AddComponent<Velmora::Utils::AdsController>();
    if (!korb) o.AddComponent<Korb::KorbLib>();
}
