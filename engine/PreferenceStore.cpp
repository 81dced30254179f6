/*
 * Keeps typed preferences in one process-wide map behind a mutex and stores them as a JSON file.
 * The first call that needs the values loads the file. Setters and deletes change memory only,
 * raising the dirty flag and the generation. Save then writes at once, while Pending hands the
 * finished text to a caller that writes it and reports back through MarkSaved. A file that did not
 * read in full is kept aside before either way replaces it.
 */
#include "engine/PreferenceStore.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <iterator>
#include <variant>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {
namespace {

using Value = PreferenceStore::Value;

struct Store {
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    // Bumped by every change, so a save handed out earlier knows whether it
    // still holds everything.
    std::uint64_t generation = 0;
    // The file was there but could not be read in full: it is kept aside
    // before the first save replaces it.
    bool unreadable = false;
    std::filesystem::path file;
    // std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, Value, std::less<>> values;
};

Store& S() {
    static Store s;
    return s;
}

// Reads the file into s.values. The file is a flat JSON object: integers are
// ints, numbers with a fraction or exponent are floats, strings are text.
void Load(Store& s) {
    s.values.clear();
    s.dirty = false;
    s.unreadable = false;
    // A save handed out before a reload must not mark the newly loaded state as saved, so loading
    // counts as a change too.
    ++s.generation;
    // Set before the reading, so a broken file is reported once and not again at every access.
    s.loaded = true;
    s.file = Application::PersistentDataPath() / "preferences.json";

    std::error_code ec;
    if (!std::filesystem::exists(s.file, ec)) return;
    std::string text;
    bool read = false;
    if (std::filesystem::is_regular_file(s.file, ec)) {
        std::ifstream in(s.file, std::ios::binary);
        try {
            // The stream buffer throws on a read error rather than setting a flag.
            if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            read = in.is_open() && !in.bad();
        } catch (const std::exception&) {
        }
    }
    if (!read) {
        s.unreadable = true;
        Log::Write("PreferenceStore: cannot read " + s.file.string() + ", starting empty; it is kept at the next save");
        return;
    }
    // With exceptions turned off, broken text, an empty file included, comes back as a discarded
    // value.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        s.unreadable = true;
        Log::Write("PreferenceStore: " + s.file.string() +
                   " is not a preference file, starting empty; it is kept at the next save");
        return;
    }
    int skipped = 0;
    for (const auto& [key, v] : json.items()) {
        if (v.is_number_integer()) {
            // Positive numbers parse as unsigned; anything past int range is not ours.
            const bool fits = v.is_number_unsigned()
                                  ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                  : v.get<std::int64_t>() >= std::numeric_limits<int>::min();
            // 2147483647 still fits; 2147483648 is skipped.
            if (!fits) {
                ++skipped;
                continue;
            }
            s.values.emplace(key, static_cast<int>(v.get<std::int64_t>()));
        } else if (v.is_number_float()) {
            s.values.emplace(key, static_cast<float>(v.get<double>()));
        } else if (v.is_string()) {
            s.values.emplace(key, v.get<std::string>());
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        // The entries that did load stay in use. The next save would lose the skipped ones, so the
        // whole old file is marked for keeping.
        s.unreadable = true;
        Log::Write("PreferenceStore: skipped " + std::to_string(skipped) + " unreadable entries of " + s.file.string() +
                   "; the file is kept at the next save");
    }
}

std::string Serialize(const Store& s) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& entry : s.values) {
        const std::string& key = entry.first;  // a lambda cannot capture a structured binding in every compiler
        // Types survive the round trip: the float 1 is written as 1.0 and the int 1 as 1, which
        // Load tells apart by the fraction.
        std::visit([&json, &key](const auto& x) { json[key] = x; }, entry.second);
    }
    // Text that is not UTF-8 cannot go into JSON as it is; it is kept with
    // replacement characters instead of failing the whole save.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Before the first save over a file that did not read in full.
bool KeepUnreadable(Store& s) {
    if (!s.unreadable) return true;
    std::error_code ec;
    // Only a file can be replaced, so only a file needs keeping.
    if (!std::filesystem::is_regular_file(s.file, ec)) {
        s.unreadable = false;
        return true;
    }
    const auto kept = AtomicFile::KeepAside(s.file);
    // The flag stays set, so the next save tries again to keep the file before replacing it.
    if (!kept) return false;
    Log::Write("PreferenceStore: kept the unreadable " + s.file.string() + " as " + kept->string());
    s.unreadable = false;
    return true;
}

bool Refused(const Store& s) {
    if (!DataFolder::SavesBlocked()) return false;
    DataFolder::ReportSaveFailure("PreferenceStore: not saving " + s.file.string() + ": " + DataFolder::BlockedReason());
    return true;
}

// The caller must already hold the mutex. It is not recursive, so locking it again here would hang
// or worse.
Store& Loaded() {
    Store& s = S();
    if (!s.loaded) Load(s);
    return s;
}

template <typename T>
T Get(std::string_view key, T defaultValue) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Loaded();
    const auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    // The stored type must match exactly: an int 3 read as a float gives the default, not 3.0.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

void Set(std::string_view key, Value value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Loaded();
    const auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::move(value));
    } else {
        // The same value again needs no save. The comparison includes the type, so a float 1 does
        // replace an int 1.
        if (it->second == value) return;
        it->second = std::move(value);
    }
    s.dirty = true;
    ++s.generation;
}

}  // namespace

int PreferenceStore::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
float PreferenceStore::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // JSON has no such numbers; they would be written as null and skipped at the next load. The
    // old value stays.
    if (!std::isfinite(value)) {
        Log::Write("PreferenceStore: refused a non-finite float for " + std::string(key));
        return;
    }
    Set(key, value);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return Loaded().values.contains(key);
}

std::map<std::string, PreferenceStore::Value> PreferenceStore::Entries() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    const auto& values = Loaded().values;
    return {values.begin(), values.end()};
}

void PreferenceStore::DeleteKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    const auto it = Loaded().values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
    ++s.generation;
}

void PreferenceStore::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (Loaded().values.empty()) return;
    s.values.clear();
    s.dirty = true;
    ++s.generation;
}

bool PreferenceStore::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Loaded();
    if (!s.dirty) return true;
    // Asked before KeepUnreadable, so that blocked saves touch no file. On each failure dirty
    // stays set, and a later Save tries again.
    if (Refused(s)) return false;
    if (!KeepUnreadable(s) || !AtomicFile::Write(s.file, Serialize(s))) {
        DataFolder::ReportSaveFailure("PreferenceStore: saving " + s.file.string() + " failed");
        return false;
    }
    s.dirty = false;
    return true;
}

std::optional<PreferenceStore::PendingSave> PreferenceStore::Pending() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Loaded();
    if (!s.dirty) return std::nullopt;
    // Returns a value with empty text instead of nullopt, so the caller can tell a save that is
    // refused from having nothing to save.
    if (Refused(s)) return PendingSave{{s.file, {}}, s.generation, false};
    if (!KeepUnreadable(s)) {
        DataFolder::ReportSaveFailure("PreferenceStore: cannot keep the unreadable " + s.file.string() + " aside");
        return PendingSave{{s.file, {}}, s.generation, false};
    }
    // The text is a copy made under the lock, so it can be written without holding up other calls.
    // Until MarkSaved, the store stays dirty.
    return PendingSave{{s.file, Serialize(s)}, s.generation, true};
}

void PreferenceStore::MarkSaved(const PendingSave& save) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    // If Pending gave out generation 7 and a Set has since made it 8, the store stays dirty, as
    // the written text lacks that change.
    if (save.generation == s.generation) s.dirty = false;
}

void PreferenceStore::Reload() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    // Loads even when already loaded: unsaved changes are dropped and the path is worked out anew.
    Load(s);
}

std::filesystem::path PreferenceStore::FilePath() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return Loaded().file;
}

}  // namespace engine
