#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replaces a file so that a reader, or a crash or kill at any moment, finds
// either the old content or the new content in full, never a mix.
//
// The bytes go to a fresh temporary file in the same folder (so the rename
// stays on one file system), that file is flushed to the disk, renamed over
// the target, and the folder itself is flushed so the rename survives a
// power cut. A writer killed mid-way can leave a hidden
// ".<name>.tmp-XXXXXX" behind; the target is never touched until the rename.
// RemoveLeftovers() clears those away, which DataFolder does at start.
//
// WriteGroup does the same for several files of one folder as one unit: a
// journal naming every finished temporary file is put in place before the
// first rename, so a writer killed half-way through the renames is completed
// by RecoverGroup() at the next start, and a writer killed before the
// journal leaves every file as it was.
class AtomicFile {
public:
    struct Entry {
        std::filesystem::path path;
        std::string bytes;
    };

    // False when any step failed; the target then still holds its old content.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);
    // All files in one folder, all or nothing. False when it failed before
    // the journal was in place (every file as it was); a failure after that
    // is finished by RecoverGroup.
    static bool WriteGroup(const std::vector<Entry>& entries);
    // Deletes the file and flushes the folder. True when the file is gone,
    // including when it was never there.
    static bool Remove(const std::filesystem::path& path);

    // Completes a group write that was cut short in this folder. Call it
    // before anything reads the files, and only when no other writer can be
    // at work there (DataFolder holds the lock).
    static void RecoverGroup(const std::filesystem::path& folder);
    // Removes the temporary files a killed writer left; returns how many.
    static int RemoveLeftovers(const std::filesystem::path& folder);
    // True for the names Write uses for its temporary files.
    static bool IsTemporaryName(std::string_view name);

    // Keeps a file that could not be read in full beside it, under
    // "<name>.unreadable-<UTC time>", before anything replaces or deletes
    // it. The original stays where it is (a hard link, or a copy where
    // links are not possible). Answers the new path, nothing on failure.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path);

    // The name of a group's journal in its folder.
    static constexpr std::string_view kJournalName = ".group-write";
};

}  // namespace engine
