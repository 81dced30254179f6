#include "app/platform/GamePlatform.h"

#include <memory>
#include <utility>

#include "app/platform/PlatformGameServices.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "meta/GameServices.h"
#include "meta/QuitDialog.h"
#include "services/AndroidBackButtonHandler.h"
#include "services/GameConfig.h"
#include "services/SdkProxyController.h"
#include "services/ServiceState.h"
#include "services/VelmoraClientFactory.h"
#include "services/desktop/DesktopPlatform.h"
#include "services/desktop/DesktopSdkProxyClient.h"

using Velmora::Utils::AndroidBackButtonHandler;
using Velmora::Utils::GameConfig;
using Velmora::Utils::SdkProxyController;

namespace {

constexpr const char* kObjectName = "Platform";

// The SDK's exit dialog on the desktop: the "Quit?" popup of the scene.
void AskWithQuitDialog(std::function<void()> confirm, std::function<void()> cancel) {
    if (QuitDialog* dialog = QuitDialog::instance) {
        dialog->Open(std::move(confirm), std::move(cancel));
        return;
    }
    // Never leave without asking: with nothing to ask with, the answer is no.
    engine::Log::Write("No exit dialog in this scene");
    if (cancel) cancel();
}

}  // namespace

std::optional<GamePlatform::Backend> GamePlatform::ParseBackend(std::string_view name) {
    if (name == "none") return Backend::None;
    if (name == "desktop") return Backend::Desktop;
    return std::nullopt;
}

void GamePlatform::Start(engine::World& world, Backend backend, const std::filesystem::path& dataFolder) {
    Velmora::ServiceState::Reset();
    if (backend == Backend::Desktop) {
        Velmora::VelmoraClientFactory::SetPlatform(std::make_shared<Velmora::Desktop::DesktopPlatform>(dataFolder));
        Velmora::Desktop::DesktopSdkProxyClient::SetExitDialog(AskWithQuitDialog);
    }
    // One object for the run (each component keeps itself across loads).
    engine::GameObject& kept = world.CreateObject(kObjectName);
    kept.AddComponent<SdkProxyController>();
    kept.AddComponent<GameConfig>();
    auto& back = kept.AddComponent<AndroidBackButtonHandler>();
    // The scenes' back-key dispatchers handle the key; the home screen's
    // asks the handler about a second press (GameServices::SecondBackPress).
    back.setEnabled(false);
    // Game time that is not scaled: 3 s of play, in the window or headless.
    back.clock = [&world] { return world.time().unscaledTime * 1000.0; };
    GameServices::Install(std::make_unique<PlatformGameServices>());
    world.focusChanged.AddListener([](bool focused) { FocusChanged(focused); });
}

void GamePlatform::FocusChanged(bool focused) {
    if (SdkProxyController* sdk = SdkProxyController::Instance()) sdk->OnApplicationPause(!focused);
}

void GamePlatform::Quitting() {
    if (SdkProxyController* sdk = SdkProxyController::Instance()) sdk->OnApplicationQuit();
}

void GamePlatform::Stop() {
    GameServices::Install(nullptr);
    Velmora::ServiceState::Reset();
}
