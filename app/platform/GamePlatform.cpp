/*
 * Plugs the game's answers into process-wide service hooks and takes them out again. Install
 * resets the service state before it sets the platform, then hands over the shop, screen and
 * promotion objects. Uninstall replaces those three with null and resets the state once more.
 */
#include "app/platform/GamePlatform.h"

#include "app/platform/GameKorbHost.h"
#include "app/platform/PlatformGameServices.h"
#include "app/platform/PlatformShopServices.h"
#include "meta/QuitDialog.h"
#include "services/IPlatform.h"
#include "services/SdkProxyController.h"
#include "services/ServiceState.h"
#include "services/VelmoraClientFactory.h"
#include "services/desktop/DesktopSdkProxyClient.h"
#include "services/promotion/KorbLib.h"

void GamePlatform::Install(std::shared_ptr<Velmora::Common::IPlatform> platform) {
    Velmora::ServiceState::Reset();
    Velmora::VelmoraClientFactory::SetPlatform(std::move(platform));
    // The desktop SDK's exit question is the game's own popup.
    Velmora::Desktop::DesktopSdkProxyClient::SetExitDialog(
        [](std::function<void()> confirm, std::function<void()> cancel) {
            // The dialog is looked up when the question is asked, not at install time. With none
            // on hand the exit is confirmed at once, so the request is not lost.
            if (QuitDialog* dialog = QuitDialog::instance) dialog->Open(std::move(confirm), std::move(cancel));
            else confirm();
        });
    ShopServices::Install(std::make_unique<PlatformShopServices>());
    GameServices::Install(std::make_unique<PlatformGameServices>());
    Korb::KorbLib::SetHost(std::make_unique<GameKorbHost>());
}

void GamePlatform::Uninstall() {
    ShopServices::Install(nullptr);
    GameServices::Install(nullptr);
    Korb::KorbLib::SetHost(nullptr);
    Velmora::ServiceState::Reset();
}

void GamePlatform::Quitting() {
    if (auto* sdk = Velmora::Utils::SdkProxyController::Instance()) sdk->OnApplicationQuit();
}
