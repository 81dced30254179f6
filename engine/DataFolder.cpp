/*
 * Keeps one process-wide record of the open data folder, its lock descriptor and the saves that
 * failed. Open settles the path, hands it to Application and then tries for the lock; only a lock
 * already held elsewhere blocks saving. The failure count, last message and listener are separate
 * from the folder and outlive closing or changing it.
 */
#include "engine/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::filesystem::path path;
    int lockFd = -1;
    bool blocked = false;
    std::string blockedReason;
    int failures = 0;
    std::string lastFailure;
    std::function<void(const std::string&)> listener;
};

State& S() {
    static State s;
    return s;
}

// The caller holds s.mutex, which is not recursive, so this must not lock it again.
void CloseLocked(State& s) {
    if (s.lockFd >= 0) ::close(s.lockFd);
    s.lockFd = -1;
    s.blocked = false;
    s.blockedReason.clear();
    s.path.clear();
}

}  // namespace

DataFolder::OpenResult DataFolder::Open(const std::filesystem::path& path) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (path.empty()) return {Status::Unusable, "the data folder is an empty path"};
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(path, ec);
    if (ec) return {Status::Unusable, "the data folder " + path.string() + " cannot be used: " + ec.message()};
    // Only a folder whose lock is held is left as it is. One that was blocked, or opened without a
    // lock, goes through the whole sequence again and may get the lock this time.
    if (s.lockFd >= 0 && s.path == absolute) return {Status::Ready, ""};
    CloseLocked(s);

    if (std::filesystem::exists(absolute, ec) && !std::filesystem::is_directory(absolute, ec))
        return {Status::Unusable, "the data folder " + path.string() + " is not a folder"};
    std::filesystem::create_directories(absolute, ec);
    if (ec || !std::filesystem::is_directory(absolute, ec))
        return {Status::Unusable, "the data folder " + path.string() + " cannot be made: " + ec.message()};
    Application::SetPersistentDataPath(absolute);
    s.path = absolute;

    const auto lockPath = absolute / kLockName;
    // A folder we cannot write is still readable; its saves fail on their own
    // and say so.
    s.lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // flock also works on a read-only descriptor, so a lock file that can be read but not written
    // still serves.
    if (s.lockFd < 0) s.lockFd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (s.lockFd < 0) return {Status::Ready, ""};
    if (::flock(s.lockFd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may overwrite errno.
        const bool held = errno == EWOULDBLOCK;
        ::close(s.lockFd);
        s.lockFd = -1;
        // A failure other than a lock held elsewhere leaves the folder usable without a lock, and
        // the recovery below is skipped.
        if (!held) return {Status::Ready, ""};
        s.blocked = true;
        s.blockedReason = "another copy of the game is using " + absolute.string() + "; nothing will be saved";
        Log::Write("DataFolder: " + s.blockedReason);
        return {Status::Locked, s.blockedReason};
    }
    // Reached only with the lock held: without it, an unfinished file could belong to a copy that
    // is still writing.
    AtomicFile::RecoverGroup(absolute);
    if (const int removed = AtomicFile::RemoveLeftovers(absolute); removed > 0)
        Log::Write("DataFolder: removed " + std::to_string(removed) + " unfinished temporary files from " +
                   absolute.string());
    return {Status::Ready, ""};
}

void DataFolder::Close() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
}

bool DataFolder::SavesBlocked() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // The block counts only while Application still points at the folder that was found locked.
    return s.blocked && s.path == Application::PersistentDataPath();
}

const std::string& DataFolder::BlockedReason() { return S().blockedReason; }

void DataFolder::ReportSaveFailure(const std::string& message) {
    State& s = S();
    std::function<void(const std::string&)> listener;
    {
        std::lock_guard lock(s.mutex);
        ++s.failures;
        s.lastFailure = message;
        // Copied so that it is called after the mutex is released: a listener may then ask for
        // SaveFailures or replace itself without a deadlock.
        listener = s.listener;
    }
    Log::Write(message);
    if (listener) listener(message);
}

int DataFolder::SaveFailures() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.failures;
}

const std::string& DataFolder::LastSaveFailure() { return S().lastFailure; }

void DataFolder::ClearSaveFailures() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.failures = 0;
    s.lastFailure.clear();
}

void DataFolder::SetSaveFailureListener(std::function<void(const std::string&)> listener) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.listener = std::move(listener);
}

}  // namespace engine
