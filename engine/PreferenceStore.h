#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/AtomicFile.h"

namespace engine {

// The engine's key/value preference store: int, float and text values by
// string key, kept in memory and written by Save() to "preferences.json" in
// the persistent data folder.
//
// The file is read the first time any member is used; Reload() drops the
// memory and reads it again (after the data folder changed, or in tests).
// A missing key answers the default and stores nothing. A key holds one type
// at a time: asking for another type answers the default.
// Nothing is written until Save(); call it after changes that must survive
// a crash (coins, purchases) and when the game quits.
// A corrupt or unreadable file is logged in one line and the store starts
// empty; the file itself is kept beside the new one
// ("preferences.json.unreadable-<UTC time>") before the first save, never
// lost. Setting a key to the value it holds changes nothing, and a save
// with no change writes nothing. Calls may come from any thread.
class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // NaN and infinities cannot be written to the file; they are refused
    // (logged) and the old value stays.
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    // Every value in the store, by key (for the tool that shows it).
    static std::map<std::string, Value> Entries();
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the whole store atomically (see AtomicFile) if anything changed
    // since the last load or save. False when the write failed; the values
    // stay in memory and the next Save() tries again.
    static bool Save();
    // Forgets unsaved changes and reads the file of the current data folder.
    static void Reload();

    // The store's file as the next Save would write it, for a caller that
    // writes it together with other files (AtomicFile::WriteGroup). Nothing
    // when there is nothing to save; ready is false when the save is
    // refused or cannot be prepared (reported like a failed Save).
    struct PendingSave {
        AtomicFile::Entry file;
        std::uint64_t generation = 0;
        bool ready = false;
    };
    static std::optional<PendingSave> Pending();
    // After the caller wrote it: clean, unless it changed in between.
    static void MarkSaved(const PendingSave& save);

    static std::filesystem::path FilePath();
};

}  // namespace engine
