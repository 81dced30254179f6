#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// Replaces a file so that a reader, or a crash or kill at any moment, finds
// either the old content or the new content in full, never a mix.
//
// The bytes go to a fresh temporary file in the same folder (so the rename
// stays on one file system), that file is flushed to the disk, renamed over
// the target, and the folder itself is flushed so the rename survives a
// power cut. A writer killed mid-way can leave a hidden
// ".<name>.tmp-XXXXXX" behind; the target is never touched until the rename.
class AtomicFile {
public:
    // False when any step failed; the target then still holds its old content.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);
    // Deletes the file and flushes the folder. True when the file is gone,
    // including when it was never there.
    static bool Remove(const std::filesystem::path& path);
};

}  // namespace engine
