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
#include "engine/Log.h"

namespace engine {
namespace {

using Value = PreferenceStore::Value;

struct Store {
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    std::filesystem::path file;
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
        Log::Write("PreferenceStore: cannot read " + s.file.string() + ", starting empty");
        return;
    }
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Write("PreferenceStore: " + s.file.string() + " is not a preference file, starting empty");
        return;
    }
    int skipped = 0;
    for (const auto& [key, v] : json.items()) {
        if (v.is_number_integer()) {
            // Positive numbers parse as unsigned; anything past int range is not ours.
            const bool fits = v.is_number_unsigned()
                                  ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                  : v.get<std::int64_t>() >= std::numeric_limits<int>::min();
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
    if (skipped > 0)
        Log::Write("PreferenceStore: skipped " + std::to_string(skipped) + " unreadable entries of " + s.file.string());
}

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
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

void Set(std::string_view key, Value value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Loaded();
    const auto it = s.values.find(key);
    if (it == s.values.end()) s.values.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
    s.dirty = true;
}

}  // namespace

int PreferenceStore::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
float PreferenceStore::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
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
}

void PreferenceStore::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (Loaded().values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool PreferenceStore::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Loaded();
    if (!s.dirty) return true;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, v] : s.values)
        std::visit([&json, &key](const auto& x) { json[key] = x; }, v);
    // Text that is not UTF-8 cannot go into JSON as it is; it is kept with
    // replacement characters instead of failing the whole save.
    const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!AtomicFile::Write(s.file, text)) {
        Log::Write("PreferenceStore: saving " + s.file.string() + " failed");
        return false;
    }
    s.dirty = false;
    return true;
}

void PreferenceStore::Reload() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Load(s);
}

std::filesystem::path PreferenceStore::FilePath() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return Loaded().file;
}

}  // namespace engine
