#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// The persistent data folder as the saves use it. Open() makes it the
// game's data folder for this process:
//
//   - the path must name a folder (it is created when missing); an empty
//     path, a file or a folder that cannot be made is refused;
//   - a lock file (".lock", held until the process ends, a kill included)
//     keeps two running copies of the game from overwriting each other's
//     progress: the second copy is told, and its saves are refused;
//   - with the lock held, a group write cut short by a kill is finished and
//     the temporary files killed writers left behind are removed.
//
// The stores report every save that failed through ReportSaveFailure, so a
// command can end with an error and the window can say so.
class DataFolder {
public:
    enum class Status { Ready, Locked, Unusable };
    struct OpenResult {
        Status status = Status::Unusable;
        std::string message;  // one line for the player when not Ready
    };

    static OpenResult Open(const std::filesystem::path& path);
    // Lets go of the lock (a child process, or a test that opens another folder).
    static void Close();
    // True while another copy holds the folder opened last: saves are refused.
    static bool SavesBlocked();
    static const std::string& BlockedReason();

    // Called by a store whose save failed; message is one line.
    static void ReportSaveFailure(const std::string& message);
    static int SaveFailures();
    static const std::string& LastSaveFailure();
    static void ClearSaveFailures();
    // Told of every failure as it happens (the window shows it).
    static void SetSaveFailureListener(std::function<void(const std::string&)> listener);

    static constexpr const char* kLockName = ".lock";
};

}  // namespace engine
