#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

// What the game asks of the host: folders, identity, language and links.
class Application {
public:
    // The persistent data folder: $XDG_DATA_HOME/bubble-lanterns, else
    // ~/.local/share/bubble-lanterns. Created on first use.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // A stable identifier of this installation, kept in the data folder.
    static const std::string& DeviceUniqueIdentifier();
    // Two-letter language from LANG / LC_ALL ("en" when unset).
    static std::string SystemLanguage();
    static std::string Platform();  // "Linux" on the desktop
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability r);

    // Opens an http(s) link in the desktop's browser without a shell.
    // Any other scheme is refused. Returns whether a browser was started.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    static const std::string& LastOpenedUrl();
    // Disables starting a browser (tests, headless runs): the URL is only recorded.
    static void SetUrlOpeningEnabled(bool enabled);

    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();
};

}  // namespace engine
