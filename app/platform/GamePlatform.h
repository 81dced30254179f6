#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {
class World;
}  // namespace engine

// The platform services in the game. Start() picks the SDK backend, puts
// the SDK controller, the remote configuration and the back-press handler
// on one object that lives for the whole run, makes the screens' services
// (GameServices) answer from the SDK controller, and has the SDK's exit
// dialog shown as the game's own "Quit?" popup.
//
// Backends: "desktop" answers from <data folder>/sdk.json (docs/sdk-json.md);
// "none" is a game without an SDK: the facade's defaults, every service
// "not available", and the exit question asked by the "Quit?" popup
// directly. Ads and the cross-promotion library are not wired yet: their
// services still answer "not available".
class GamePlatform {
public:
    enum class Backend { None, Desktop };
    static constexpr std::string_view kBackends = "none|desktop";

    static std::optional<Backend> ParseBackend(std::string_view name);

    // Before the first scene loads, in the world that runs the game. The
    // platform's state of an earlier run in this process is dropped first.
    // From then on the world's focus changes reach FocusChanged.
    static void Start(engine::World& world, Backend backend, const std::filesystem::path& dataFolder);
    // The window got (true) or lost the player's attention: the SDK
    // controller records when the game went to the background.
    static void FocusChanged(bool focused);
    // The game is about to quit.
    static void Quitting();
    // Back to a game without platform services (the run is over).
    static void Stop();
};
