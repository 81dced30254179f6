#include "app/platform/PlatformGameServices.h"

#include <utility>

#include "engine/GameObject.h"
#include "services/AndroidBackButtonHandler.h"
#include "services/SdkProxyController.h"
#include "services/VelmoraClientFactory.h"

using Velmora::Utils::AndroidBackButtonHandler;
using Velmora::Utils::SdkProxyController;

namespace {
SdkProxyController* Sdk() { return SdkProxyController::Instance(); }
}  // namespace

bool PlatformGameServices::HelpAvailable() const { return Sdk() && Sdk()->IsHelp(); }

bool PlatformGameServices::PrivacyAvailable() const { return Sdk() && (Sdk()->IsPrivacy() || Sdk()->IsProtocol()); }

void PlatformGameServices::OpenHelp() {
    if (Sdk()) Sdk()->OpenHelp();
}

void PlatformGameServices::OpenPrivacy() {
    if (Sdk()) Sdk()->OpenPrivacy();
}

void PlatformGameServices::ShowExitDialog(std::function<void()> confirm, std::function<void()> cancel) {
    // Without an SDK nobody would ask: the game's own popup does.
    if (!Sdk() || !Velmora::VelmoraClientFactory::GetSdkProxyClient()) {
        GameServices::ShowExitDialog(std::move(confirm), std::move(cancel));
        return;
    }
    Sdk()->Exit(std::move(confirm), std::move(cancel));
}

bool PlatformGameServices::SecondBackPress() {
    AndroidBackButtonHandler* back = Sdk() ? Sdk()->GetComponent<AndroidBackButtonHandler>() : nullptr;
    return back && back->Press();
}
