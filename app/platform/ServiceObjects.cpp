#include "app/platform/ServiceObjects.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "services/AndroidBackButtonHandler.h"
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
    if (!sdk) {
        o.AddComponent<Velmora::Utils::SdkProxyController>();
        // The scenes' back-key dispatchers handle the key; the home screen
        // asks this handler whether a press is the second (SecondBackPress).
        auto& back = o.AddComponent<Velmora::Utils::AndroidBackButtonHandler>();
        back.setEnabled(false);
        // Game time that is not scaled: 3 s of play, in the window or headless.
        back.clock = [&world] { return world.time().unscaledTime * 1000.0; };
        // The SDK controller records when the game goes to the background.
        world.focusChanged.AddListener([](bool focused) {
            if (auto* c = Velmora::Utils::SdkProxyController::Instance()) c->OnApplicationPause(!focused);
        });
    }
    if (!config) o.AddComponent<Velmora::Utils::GameConfig>();
    if (!ads) o.AddComponent<Velmora::Utils::AdsController>();
    if (!korb) o.AddComponent<Korb::KorbLib>();
}
