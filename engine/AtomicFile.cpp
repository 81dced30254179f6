/*
 * Replaces files by way of flushed temporary files and renames. WriteTemp prepares the new bytes
 * beside the target and Write renames them into place. WriteGroup prepares all its files first,
 * puts down a journal with Write, does the renames and then removes the journal. At start,
 * RecoverGroup must run before RemoveLeftovers, which would otherwise delete the temporary files
 * that a journal still names. No state is held in memory between calls; the folder carries it.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::string_view kJournalEnd = "end";

// A bare name such as save.dat has an empty parent, which open() would refuse, so it becomes the
// current folder.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
    auto dir = path.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write() may take only part of the bytes, so the loop goes on from where it stopped. A
        // signal that arrives before any byte was taken just means another try.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot flush a folder at all; that is not a failure
    // of the write, there is just nothing more we can do.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    ::close(fd);
    return ok;
}

// A flushed temporary file beside `path` holding `bytes`, or nothing. The
// file takes the mode the target has (mkstemp makes it private).
std::optional<std::string> WriteTemp(const std::filesystem::path& path, std::string_view bytes) {
    const auto dir = FolderOf(path);
    // For save.dat this gives .save.dat.tmp-XXXXXX, the form IsTemporaryName recognises. mkostemp
    // overwrites the six X in place, hence the writable, zero-terminated copy.
    const std::string pattern = (dir / ("." + path.filename().string() + std::string(kTempMark) + "XXXXXX")).string();
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat old {};
    // The mask drops the file type and keeps the mode bits. A new file gets 0644 whatever the
    // umask, which fchmod ignores.
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released even after a failure, and its own
    // error counts too.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.data());
        return std::nullopt;
    }
    return std::string(temp.data());
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    // Sixteen characters without colons, which sort by name in order of time.
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    const auto temp = WriteTemp(path, bytes);
    if (!temp) return false;
    if (::rename(temp->c_str(), path.c_str()) != 0) {
        ::unlink(temp->c_str());
        return false;
    }
    return SyncFolder(FolderOf(path));
}

bool AtomicFile::WriteGroup(const std::vector<Entry>& entries) {
    if (entries.empty()) return true;
    if (entries.size() == 1) return Write(entries[0].path, entries[0].bytes);
    const auto dir = FolderOf(entries[0].path);
    std::vector<std::string> temps;
    const auto dropTemps = [&temps] {
        for (const std::string& t : temps) ::unlink(t.c_str());
    };
    std::string journal;
    for (const Entry& e : entries) {
        // The journal holds bare names, so files of different folders cannot share one.
        if (FolderOf(e.path) != dir) {
            dropTemps();
            return false;
        }
        auto temp = WriteTemp(e.path, e.bytes);
        if (!temp) {
            dropTemps();
            return false;
        }
        // Names only: the journal moves with the folder.
        journal += std::filesystem::path(*temp).filename().string() + '\t' + e.path.filename().string() + '\n';
        temps.push_back(std::move(*temp));
    }
    journal += kJournalEnd;
    journal += '\n';
    const auto journalPath = dir / std::string(kJournalName);
    if (!Write(journalPath, journal)) {
        dropTemps();
        return false;
    }
    // From here on the group is decided: what this process does not finish,
    // the next start does.
    bool ok = true;
    // The rename stands before ok in the condition, so one failure does not keep the later renames
    // from being tried.
    for (std::size_t i = 0; i < entries.size(); ++i)
        ok = ::rename(temps[i].c_str(), entries[i].path.c_str()) == 0 && ok;
    // The renames are flushed before the journal goes. The other way round, a power cut could
    // leave a half-renamed group with nothing to finish it.
    ok = SyncFolder(dir) && ok;
    return Remove(journalPath) && ok;
}

void AtomicFile::RecoverGroup(const std::filesystem::path& folder) {
    const auto journalPath = folder / std::string(kJournalName);
    std::ifstream in(journalPath, std::ios::binary);
    if (!in) return;
    std::vector<std::pair<std::string, std::string>> moves;
    bool complete = false;
    for (std::string line; std::getline(in, line);) {
        if (line == kJournalEnd) {
            complete = true;
            break;
        }
        const std::size_t tab = line.find('\t');
        // A malformed line ends the reading with complete still false, so no rename is made at
        // all.
        if (tab == std::string::npos) break;
        const std::string from = line.substr(0, tab), to = line.substr(tab + 1);
        // Only plain names of this folder: a journal never points elsewhere.
        if (from.find('/') != std::string::npos || to.find('/') != std::string::npos || to.empty()) break;
        moves.emplace_back(from, to);
    }
    in.close();
    // The journal is put in place whole, so an incomplete one is not ours.
    if (complete)
        for (const auto& [from, to] : moves) {
            const auto source = folder / from;
            // A missing source means its rename was already done, so recovery can itself be cut
            // short and run again.
            if (::access(source.c_str(), F_OK) == 0) ::rename(source.c_str(), (folder / to).c_str());
        }
    SyncFolder(folder);
    Remove(journalPath);
}

bool AtomicFile::IsTemporaryName(std::string_view name) {
    const std::size_t mark = name.rfind(kTempMark);
    // For .a.tmp-abc123 the mark is at 2 and the size is 2 + 5 + 6 = 13. A mark at 1 would leave
    // no name after the dot.
    return name.starts_with('.') && mark != std::string_view::npos && mark > 1 &&
           name.size() == mark + kTempMark.size() + 6;
}

int AtomicFile::RemoveLeftovers(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTemporaryName(name) || !it->is_regular_file(ec)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    if (removed > 0) SyncFolder(folder);
    return removed;
}

bool AtomicFile::Remove(const std::filesystem::path& path) {
    // ENOENT counts as success and needs no flush, as nothing changed.
    if (::unlink(path.c_str()) != 0) return errno == ENOENT;
    return SyncFolder(FolderOf(path));
}

std::optional<std::filesystem::path> AtomicFile::KeepAside(const std::filesystem::path& path) {
    const std::string base = path.string() + ".unreadable-" + UtcStamp();
    std::filesystem::path target = base;
    // Two in one second get a number rather than one replacing the other.
    for (int n = 2; ::access(target.c_str(), F_OK) == 0; ++n) target = base + "-" + std::to_string(n);
    // A hard link gives the same data a second name. Write replaces a file by rename and not in
    // place, so the kept name goes on holding the old bytes. If linking fails, a regular file is
    // copied instead.
    if (::link(path.c_str(), target.c_str()) != 0) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
        try {
            std::ifstream in(path, std::ios::binary);
            if (!in) return std::nullopt;
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (in.bad() || !Write(target, bytes)) return std::nullopt;
        } catch (const std::exception&) {
            // The stream buffer throws on a read error rather than setting a flag.
            return std::nullopt;
        }
    }
    if (!SyncFolder(FolderOf(path))) return std::nullopt;
    return target;
}

}  // namespace engine
