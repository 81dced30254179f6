/*
 * Answers the game's questions about its host and keeps the answers in one process-wide AppState,
 * reached through A(). DeviceUniqueIdentifier reads or creates its file in the data folder,
 * writing through AtomicFile, and caches the id until SetPersistentDataPath changes the folder.
 * Links must pass IsOpenableUrl before OpenURL records them and hands them to xdg-open.
 * Reachability and the quit request are plain stored values.
 */
#include "engine/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

extern char** environ;

namespace engine {
namespace {
struct AppState {
    std::filesystem::path dataPath;
    std::string deviceId;
    std::string lastUrl;
    bool urlsEnabled = true;
    bool quit = false;
    NetworkReachability reach = NetworkReachability::ViaLocalArea;
};
// Built on the first call, so it does not depend on the order in which globals are initialised.
AppState& A() {
    static AppState a;
    return a;
}
std::filesystem::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "bubble-lanterns";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "bubble-lanterns";
    return std::filesystem::current_path() / "bubble-lanterns-data";
}
}  // namespace

const std::filesystem::path& Application::PersistentDataPath() {
    auto& a = A();
    // The default is worked out once and kept, while the folder is created again on each call if
    // it has gone. Errors are dropped, so a returned path does not prove that the folder exists.
    if (a.dataPath.empty()) a.dataPath = DefaultDataPath();
    std::error_code ec;
    std::filesystem::create_directories(a.dataPath, ec);
    return a.dataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    A().dataPath = std::move(path);
    // The id belongs to the old folder; clearing it makes the next request read or create one in
    // the new folder.
    A().deviceId.clear();
}

const std::string& Application::DeviceUniqueIdentifier() {
    auto& a = A();
    if (!a.deviceId.empty()) return a.deviceId;
    const auto file = PersistentDataPath() / "device-id";
    // An id shorter than 8 characters is not accepted and gets replaced.
    if (std::ifstream in(file); in && std::getline(in, a.deviceId) && a.deviceId.size() >= 8) return a.deviceId;
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    // A rejected read may have left a short line here.
    a.deviceId.clear();
    for (int i = 0; i < 32; ++i) a.deviceId += hex[rd() % 16];
    // The encrypted save's key comes from this id: a cut file would lock the
    // player out of it, so it is replaced whole or not at all.
    if (!AtomicFile::Write(file, a.deviceId + '\n'))
        Log::Write("Application: cannot save the device id to " + file.string());
    return a.deviceId;
}

std::string Application::SystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && std::string_view(v).size() >= 2 && std::string_view(v) != "C" && std::string_view(v) != "POSIX")
            return std::string(v, 2);
    }
    return "en";
}

std::string Application::Platform() { return "Linux"; }
NetworkReachability Application::InternetReachability() { return A().reach; }
void Application::SetInternetReachability(NetworkReachability r) { A().reach = r; }

bool Application::IsOpenableUrl(std::string_view url) {
    const bool scheme = url.starts_with("http://") || url.starts_with("https://");
    if (!scheme) return false;
    // The cast keeps bytes from 0x80 up from turning negative where char is signed, which would
    // refuse links with UTF-8 in them.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) return false;
    // Recorded before the switch is checked, so LastOpenedUrl answers with opening disabled too.
    A().lastUrl = std::string(url);
    if (!A().urlsEnabled) return false;
    // xdg-open gets the link as one argument; no shell ever sees it.
    std::string u(url);
    char prog[] = "xdg-open";
    char* argv[] = {prog, u.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ) != 0) return false;
    return true;
}

const std::string& Application::LastOpenedUrl() { return A().lastUrl; }
void Application::SetUrlOpeningEnabled(bool enabled) { A().urlsEnabled = enabled; }
void Application::Quit() { A().quit = true; }
bool Application::QuitRequested() { return A().quit; }
void Application::ResetQuit() { A().quit = false; }

}  // namespace engine
