/*
 * Holds typed settings by key in memory and saves them as escaped text, either plain or DES-CBC
 * encrypted in base64. The first read or change of an entry loads the table, preferring the
 * encrypted file and falling back to the plain one. Changes only touch the table and set
 * hashTableChanged; FlushWith turns the table into text, writes the file of the current mode and
 * then deletes the other. Files that could not be read in full are flagged on load and set aside
 * before a save replaces them. One recursive mutex guards the shared state, and the private
 * helpers rely on their callers holding it.
 */
#include "board/PlayerPrefs.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "board/PlayerPrefsSettings.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace Utilities {
namespace {

constexpr std::string_view ENTRY_GAP = " ; ";  // as written; reading takes any blank around ";"
constexpr std::string_view FIELD_GAP = " : ";

// Recursive because locked methods call one another: SetKeyPrefix calls KeyPrefix, and Load
// reaches it through EncryptionKey. As a function-local static it is built on first use, so it is
// ready even for a call made during static initialisation.
std::recursive_mutex& Mutex() {
    static std::recursive_mutex m;
    return m;
}

// Searches only the source text and resumes after each match, so inserted text is not scanned
// again; doubling backslashes therefore ends. `from` must not be empty, since an empty match would
// not move `start` forward.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(from, start)) != std::string_view::npos; start = at + from.size()) {
        out.append(text.substr(start, at - start));
        out.append(to);
    }
    out.append(text.substr(start));
    return out;
}

// Returns a view into the same characters, so the caller's text must outlive it. The casts matter:
// isspace is undefined for negative char values, which UTF-8 bytes can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    // The whole trimmed text must be the number: "12x", an empty text or a value out of range for
    // T gives nullopt. from_chars rejects a leading plus sign, so it is taken off first.
    text = Trim(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Only the text is lowered, so the words compared against must be lower case. This lets it read
// the "True" and "False" that ValueText writes; "1" or "yes" gives nullopt.
std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    auto same = [text](std::string_view word) {
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (same("true")) return true;
    if (same("false")) return false;
    return std::nullopt;
}

// An empty file gives an empty string, not nullopt. Load depends on the difference: nullopt marks
// a file as unreadable, while an empty text is a valid table without entries.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        // The stream buffer throws on a read error rather than setting a flag.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return text;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// nettle wants one signature for every block cipher.
void DesEncryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void DesDecryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

}  // namespace

// ---- reading and writing the table ----

template <typename T>
T PlayerPrefs::Read(std::string_view key, std::optional<T> defaultValue) {
    std::lock_guard lock(Mutex());
    EnsureLoaded();
    // A missing key with a default is stored as well as returned, so a mere read can mark the
    // table changed and put the default in the next save. Without a default the caller gets T{}
    // and the table stays as it was.
    const auto it = playerPrefsHashtable.find(key);
    if (it == playerPrefsHashtable.end()) {
        if (!defaultValue) return T{};
        playerPrefsHashtable.emplace(std::string(key), *defaultValue);
        hashTableChanged = true;
        return *defaultValue;
    }
    // Types are not converted. If a key holds an Int32, GetLong(key, 7) logs the mismatch and
    // returns 7, and the stored entry keeps its type and value.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    engine::Log::Write("PlayerPrefs: \"" + std::string(key) + "\" holds a " + std::string(TypeName(it->second)) +
                       ", not a " + std::string(TypeName(Value(T{}))));
    return defaultValue.value_or(T{});
}

std::int32_t PlayerPrefs::GetInt(std::string_view key) { return Read<std::int32_t>(key, std::nullopt); }
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t d) { return Read<std::int32_t>(key, d); }
bool PlayerPrefs::GetBool(std::string_view key) { return Read<bool>(key, std::nullopt); }
bool PlayerPrefs::GetBool(std::string_view key, bool d) { return Read<bool>(key, d); }
std::string PlayerPrefs::GetString(std::string_view key) { return Read<std::string>(key, std::nullopt); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view d) {
    return Read<std::string>(key, std::string(d));
}
float PlayerPrefs::GetFloat(std::string_view key) { return Read<float>(key, std::nullopt); }
float PlayerPrefs::GetFloat(std::string_view key, float d) { return Read<float>(key, d); }
std::int64_t PlayerPrefs::GetLong(std::string_view key) { return Read<std::int64_t>(key, std::nullopt); }
std::int64_t PlayerPrefs::GetLong(std::string_view key, std::int64_t d) { return Read<std::int64_t>(key, d); }

// Replaces the value whatever type it had. Variants holding different types compare unequal, so
// Int32 5 followed by Int64 5 counts as a change, while setting the same type and value again
// leaves the changed flag alone.
void PlayerPrefs::Set(std::string_view key, Value value) {
    std::lock_guard lock(Mutex());
    EnsureLoaded();
    const auto it = playerPrefsHashtable.find(key);
    if (it == playerPrefsHashtable.end()) {
        playerPrefsHashtable.emplace(std::string(key), std::move(value));
    } else {
        if (it->second == value) return;  // nothing to write
        it->second = std::move(value);
    }
    hashTableChanged = true;
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PlayerPrefs::SetBool(std::string_view key, bool value) { Set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void PlayerPrefs::SetLong(std::string_view key, std::int64_t value) { Set(key, value); }

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(Mutex());
    EnsureLoaded();
    return playerPrefsHashtable.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(Mutex());
    EnsureLoaded();
    const auto it = playerPrefsHashtable.find(key);
    if (it == playerPrefsHashtable.end()) return;
    playerPrefsHashtable.erase(it);
    hashTableChanged = true;
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(Mutex());
    EnsureLoaded();
    if (playerPrefsHashtable.empty()) return;
    playerPrefsHashtable.clear();
    hashTableChanged = true;
}

// Chooses which file later flushes write. It does not mark the table changed, so the file on disk
// switches form only with the next flush that has table changes to save.
void PlayerPrefs::EnableEncryption(bool enabled) {
    std::lock_guard lock(Mutex());
    securityModeEnabled = enabled;
}

// Describes the last load: a flush in the other mode does not alter it.
bool PlayerPrefs::WasReadPlayerPrefsFileEncrypted() {
    std::lock_guard lock(Mutex());
    EnsureLoaded();
    return wasEncrypted;
}

bool PlayerPrefs::HashTableChanged() {
    std::lock_guard lock(Mutex());
    EnsureLoaded();
    return hashTableChanged;
}

// Hands out a copy, so the caller can walk it without the lock and later changes do not show in
// it.
std::map<std::string, PlayerPrefs::Value> PlayerPrefs::Entries() {
    std::lock_guard lock(Mutex());
    EnsureLoaded();
    return {playerPrefsHashtable.begin(), playerPrefsHashtable.end()};
}

// The paths are filled in by Load, which is why even asking for a name loads the table first.
std::filesystem::path PlayerPrefs::FileName() {
    std::lock_guard lock(Mutex());
    EnsureLoaded();
    return fileName;
}

std::filesystem::path PlayerPrefs::SecureFileName() {
    std::lock_guard lock(Mutex());
    EnsureLoaded();
    return secureFileName;
}

// ---- the file ----

void PlayerPrefs::EnsureLoaded() {
    // Callers already hold the mutex, so the check and the load cannot be interleaved with another
    // thread's.
    if (!loaded) Load();
}

// Reads the files again even if they were loaded before; changes not yet flushed are dropped.
void PlayerPrefs::Reload() {
    std::lock_guard lock(Mutex());
    Load();
}

void PlayerPrefs::Load() {
    loaded = true;
    playerPrefsHashtable.clear();
    hashTableChanged = false;
    serializedInput.clear();
    serializedOutput.clear();
    wasEncrypted = false;
    plainUnreadable = false;
    secureUnreadable = false;
    onDisk.reset();
    const auto& folder = engine::Application::PersistentDataPath();
    fileName = folder / "PlayerPrefs.txt";
    secureFileName = folder / "AdvancedPlayerPrefs.txt";

    std::error_code ec;
    bool haveText = false;
    bool parsed = false;    // the table holds the encrypted file's entries
    // Turns false when ParseText drops or doubts any piece. The entries that did parse are still
    // used, but the file is then flagged so that a save sets it aside first.
    bool complete = true;
    if (std::filesystem::exists(secureFileName, ec)) {
        // Only now: the key needs the device id, which a plain start never asks for.
        bytes = EncryptionKey();
        const auto cipher = ReadFile(secureFileName);
        auto plain = cipher ? Decrypt(*cipher) : std::nullopt;
        // A wrong key still passes the padding check about once in 256 files;
        // what comes out then reads as no entry at all.
        Table table;
        bool whole = true;
        // Decrypted text is rejected only if it had bad pieces and yielded no entry. An empty text
        // parses as whole and is accepted as an empty table; a text with some good entries is kept
        // but counts as incomplete.
        if (plain && !(whole = ParseText(*plain, table)) && table.empty()) plain.reset();
        if (plain) {
            serializedInput = std::move(*plain);
            playerPrefsHashtable = std::move(table);
            wasEncrypted = true;
            haveText = true;
            parsed = true;
            complete = whole;
        } else {
            // Another device id or key prefix: the progress in it is not
            // ours to read, but it is not ours to throw away either.
            secureUnreadable = true;
            engine::Log::Write("PlayerPrefs: cannot decrypt " + secureFileName.string() +
                               "; it is kept beside the next save");
        }
    }
    // The plain file is looked at only when the encrypted one gave nothing, so after a failed
    // decryption its entries still load while secureUnreadable stays set.
    const bool fromPlain = !haveText && std::filesystem::exists(fileName, ec);
    if (fromPlain) {
        if (auto text = ReadFile(fileName)) {
            serializedInput = std::move(*text);
        } else {
            plainUnreadable = true;
            engine::Log::Write("PlayerPrefs: cannot read " + fileName.string() + "; it is kept beside the next save");
        }
    }
    // With no file, or one that could not be read, serializedInput is empty; that parses to an
    // empty table and counts as complete.
    if (!parsed) complete = Deserialize();
    if (!complete) {
        (fromPlain ? plainUnreadable : secureUnreadable) = true;
        engine::Log::Write("PlayerPrefs: " + (fromPlain ? fileName : secureFileName).string() +
                           " could not be read in full; it is kept beside the next save");
    }
    // What the plain file holds, in the form Flush writes: a flush that would
    // write the same text again writes nothing.
    if (fromPlain && !plainUnreadable) onDisk = Serialize();
}

namespace {

// Splits at every `separator` that no backslash escapes; the pieces keep
// their escapes.
std::vector<std::string_view> SplitUnescaped(std::string_view text, char separator) {
    // The pieces are views into `text` and number one more than the separators found, so "a;"
    // gives "a" and an empty piece. A backslash skips the character after it: "a\;b;c" splits into
    // "a\;b" and "c".
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Takes off at most one space per side, the one the writer added. The value " x" is written with
// two spaces before the x and comes back with its own space intact.
std::string_view DropOne(std::string_view s, bool front, bool back) {
    if (front && s.starts_with(' ')) s.remove_prefix(1);
    if (back && s.ends_with(' ')) s.remove_suffix(1);
    return s;
}

}  // namespace

// Adds to the table without clearing it; Load empties it beforehand.
bool PlayerPrefs::Deserialize() { return ParseText(serializedInput, playerPrefsHashtable); }

bool PlayerPrefs::ParseText(std::string_view text, Table& table) {
    // A byte-order mark from an editor is not part of the first key.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // A bad piece does not stop the parse: later entries are still read, and the result only says
    // whether everything was understood.
    bool complete = true;
    // Entries are parted by ";" with any blank around it: " ; " as written,
    // " ;\r\n" or a line end after it from an editor on another system, and
    // blank lines at the end.
    bool first = true;
    for (std::string_view piece : SplitUnescaped(text, ';')) {
        // The writer puts one space after ";" (none before the first entry),
        // so a key may begin with spaces of its own. A line break there was
        // put in by an editor: everything blank up to the key goes.
        const std::size_t blank = std::min(piece.find_first_not_of(" \t\r\n"), piece.size());
        // After "\r\nscore" follows a separator, the line break and all blanks go; for "  score"
        // without a break only one space goes, leaving " score" as the key.
        if (piece.substr(0, blank).find_first_of("\r\n") != std::string_view::npos) piece.remove_prefix(blank);
        else if (!first) piece = DropOne(piece, true, false);
        first = false;
        // Blank pieces are not errors: they come from a trailing ";" or from the empty first entry
        // WriteText adds before a byte-order mark.
        if (Trim(piece).empty()) continue;
        const auto fields = SplitUnescaped(piece, ':');
        if (fields.size() < 3) {
            engine::Log::Write("PlayerPrefs::Deserialize() skipped a piece with " + std::to_string(fields.size()) +
                               " elements");
            complete = false;
            continue;
        }
        // The first three fields are still used, but the surplus would be lost on the next save,
        // so the text counts as incomplete.
        if (fields.size() > 3) {
            engine::Log::Write("PlayerPrefs::Deserialize() parameterContent has " + std::to_string(fields.size()) +
                               " elements");
            complete = false;
        }
        // The writer puts one space each side of " : "; anything else in a
        // value is the value's own.
        const std::string key = Unescape(DropOne(fields[0], false, true));
        const std::string valueText = Unescape(DropOne(fields[1], true, true));
        const std::string_view type = Trim(fields[2]);
        if (!IsSupportedType(type)) {
            engine::Log::Write("Unsupported type: " + std::string(type));
            complete = false;
            continue;
        }
        auto value = ParseValue(type, valueText);
        if (!value) {
            engine::Log::Write("PlayerPrefs::Deserialize() cannot read \"" + valueText + "\" as " + std::string(type));
            complete = false;
            continue;
        }
        // emplace does not overwrite, so the first entry for a key stays. The second is lost from
        // the table, which makes the text incomplete.
        if (!table.emplace(key, std::move(*value)).second) {
            engine::Log::Write("PlayerPrefs::Deserialize() kept the first of two entries for " + key);
            complete = false;
        }
    }
    return complete;
}

std::string PlayerPrefs::Serialize() { return WriteText(playerPrefsHashtable); }

std::string PlayerPrefs::WriteText(const Table& table) {
    // Stops the build if a written gap no longer has its separator constant in the middle, between
    // the two spaces the parser strips.
    static_assert(ENTRY_GAP.substr(1, 1) == PARAMETERS_SEPERATOR && FIELD_GAP.substr(1, 1) == KEY_VALUE_SEPERATOR);
    std::string out;
    for (const auto& [key, value] : table) {
        // An empty `out` means the first entry: each entry adds at least its field gaps, so even
        // an empty key leaves `out` non-empty afterwards.
        if (!out.empty()) out += ENTRY_GAP;
        out += Escape(key);
        out += FIELD_GAP;
        out += Escape(ValueText(value));
        out += FIELD_GAP;
        out += TypeName(value);
    }
    // A first key that starts with a byte-order mark would lose it when read
    // back; an empty first entry keeps the mark inside the key.
    if (out.starts_with("\xEF\xBB\xBF")) out.insert(0, ENTRY_GAP);
    return out;
}

bool PlayerPrefs::Flush() { return FlushWith({}); }

// Each flag is cleared only once its file has been dealt with. If keeping one fails, its flag
// stays set, and a later flush tries again without repeating the file already done.
bool PlayerPrefs::KeepUnreadableFiles() {
    std::error_code ec;
    for (auto [flag, path] : {std::pair{&plainUnreadable, &fileName}, std::pair{&secureUnreadable, &secureFileName}}) {
        if (!*flag) continue;
        // Only a file can be replaced, so only a file needs keeping.
        if (std::filesystem::is_regular_file(*path, ec)) {
            const auto kept = engine::AtomicFile::KeepAside(*path);
            if (!kept) return false;
            engine::Log::Write("PlayerPrefs: kept the unreadable " + path->string() + " as " + kept->string());
        }
        *flag = false;
    }
    return true;
}

// Saves the table, if changed, and the `alongside` files through one WriteGroup call. False means
// something failed or saving is blocked; hashTableChanged then stays as it was, so a later flush
// tries the table again. With nothing to write it returns true.
bool PlayerPrefs::FlushWith(const std::vector<engine::AtomicFile::Entry>& alongside) {
    std::lock_guard lock(Mutex());
    EnsureLoaded();
    const auto& target = securityModeEnabled ? secureFileName : fileName;
    const auto& other = securityModeEnabled ? fileName : secureFileName;
    std::error_code ec;
    bool writeTable = hashTableChanged;
    // Comparing texts catches a value that went from 5 to 6 and back to 5. The shortcut holds only
    // if the plain file is known to match `onDisk`, no unreadable file waits to be set aside, and
    // no encrypted file remains that would win at the next start.
    if (writeTable && !securityModeEnabled && onDisk && !plainUnreadable && !secureUnreadable &&
        !std::filesystem::exists(other, ec) && Serialize() == *onDisk) {
        // Every change was undone, or a value was set to what it held.
        hashTableChanged = false;
        writeTable = false;
    }
    if (!writeTable && alongside.empty()) return true;
    if (engine::DataFolder::SavesBlocked()) {
        engine::DataFolder::ReportSaveFailure("PlayerPrefs::Flush() not saving " + target.string() + ": " +
                                              engine::DataFolder::BlockedReason());
        return false;
    }

    std::vector<engine::AtomicFile::Entry> files = alongside;
    if (writeTable) {
        serializedOutput = Serialize();
        // The prefix may have changed since the load, so the key is built afresh, and before
        // Encrypt, which reads it from `bytes`. Plain saves skip this and do not ask for the
        // device id.
        if (securityModeEnabled) bytes = EncryptionKey();
        files.insert(files.begin(),
                     {target, securityModeEnabled ? Encrypt(serializedOutput) : serializedOutput});
        // A file we could not read goes aside first; the new one never
        // replaces the only copy of progress we failed to understand.
        if (!KeepUnreadableFiles()) {
            engine::DataFolder::ReportSaveFailure("PlayerPrefs::Flush() cannot keep an unreadable save aside in " +
                                                  target.parent_path().string());
            return false;
        }
    }
    if (!engine::AtomicFile::WriteGroup(files)) {
        engine::DataFolder::ReportSaveFailure("PlayerPrefs::Flush() opening file for writing failed: " +
                                              files.front().path.string());
        return false;
    }
    if (!writeTable) return true;
    // The encrypted file wins at the next start, so a stale one must go.
    if (!engine::AtomicFile::Remove(other)) {
        engine::DataFolder::ReportSaveFailure("PlayerPrefs::Flush() cannot delete " + other.string());
        return false;
    }
    hashTableChanged = false;
    // Left empty after an encrypted save, so the first changed flush after switching back to plain
    // text cannot take the shortcut above.
    onDisk = securityModeEnabled ? std::optional<std::string>() : std::optional<std::string>(serializedOutput);
    serializedOutput.clear();
    return true;
}

// ---- text forms ----

std::string_view PlayerPrefs::TypeName(const Value& value) {
    // Indexed by the variant's active alternative, so the order must match that of Value. The
    // names are stored in the file and must agree with IsSupportedType and ParseValue, or saved
    // entries are no longer read.
    static constexpr std::array<std::string_view, 5> names = {"System.String", "System.Int32", "System.Boolean",
                                                              "System.Single", "System.Int64"};
    return names[value.index()];
}

std::string PlayerPrefs::ValueText(const Value& value) {
    struct Text {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int32_t n) const { return std::to_string(n); }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        // Shortest text that reads back to the same float, with a dot
        // whatever the locale.
        std::string operator()(float f) const {
            // The shortest form of a float needs about 15 characters at its longest, as in
            // -1.17549435e-38, so it fits and the error code needs no check.
            char buf[32];
            const auto r = std::to_chars(buf, buf + sizeof buf, f);
            return std::string(buf, r.ptr);
        }
    };
    return std::visit(Text{}, value);
}

// Matches exactly, including case. ParseText asks this before ParseValue so that its log can tell
// an unknown type from a value that does not fit its type.
bool PlayerPrefs::IsSupportedType(std::string_view typeName) {
    return typeName == "System.String" || typeName == "System.Int32" || typeName == "System.Boolean" ||
           typeName == "System.Single" || typeName == "System.Int64";
}

// A string cannot fail and is kept as it is, blanks included. Numbers must fit their type:
// "3000000000" is refused as System.Int32 but accepted as System.Int64.
std::optional<PlayerPrefs::Value> PlayerPrefs::ParseValue(std::string_view typeName, std::string_view text) {
    if (typeName == "System.String") return Value(std::string(text));
    if (typeName == "System.Int32") {
        if (auto n = ParseNumber<std::int32_t>(text)) return Value(*n);
    } else if (typeName == "System.Int64") {
        if (auto n = ParseNumber<std::int64_t>(text)) return Value(*n);
    } else if (typeName == "System.Single") {
        if (auto f = ParseNumber<float>(text)) return Value(*f);
    } else if (typeName == "System.Boolean") {
        if (auto b = ParseBool(text)) return Value(*b);
    }
    return std::nullopt;
}

std::string PlayerPrefs::Escape(std::string_view text) {
    // Backslashes must be doubled before the separators are escaped; the other way round, the
    // backslashes put before separators would be doubled too and the separators would split again
    // on reading. `seperators` has to cover both characters the parser splits at.
    std::string out = ReplaceAll(text, "\\", "\\\\");
    for (const std::string_view sep : seperators) out = ReplaceAll(out, sep, "\\" + std::string(sep));
    return out;
}

std::string PlayerPrefs::Unescape(std::string_view text) {
    // One pass: "\\;" ";" , "\\:" ":" and "\\\\" "\\"; any other backslash stays.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A lone backslash at the end, or one before an ordinary character, is copied as it is: a
        // hand-typed "a\dir" reads as "a\dir" and is saved as "a\\dir".
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == '\\' || next == ';' || next == ':') {
                out += next;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// ---- the encrypted variant ----

void PlayerPrefs::SetKeyPrefix(std::string prefix) {
    std::lock_guard lock(Mutex());
    // An empty prefix returns to the environment variable or the default. A new prefix matters
    // from the next load or encrypted save; the table already in memory is not read again.
    if (prefix.empty()) {
        keyPrefix.reset();
        return;
    }
    if (prefix.size() != 4) {
        engine::Log::Write("PlayerPrefs: key prefix must be four characters, kept " + KeyPrefix());
        return;
    }
    keyPrefix = std::move(prefix);
}

// A prefix set in code comes first, then the environment variable if it is exactly four
// characters, then the default. An environment value of another length is passed over without a
// log line.
std::string PlayerPrefs::KeyPrefix() {
    std::lock_guard lock(Mutex());
    if (keyPrefix) return *keyPrefix;
    if (const char* env = std::getenv(KEY_PREFIX_ENV); env && std::string_view(env).size() == 4) return env;
    return std::string(DEFAULT_KEY_PREFIX);
}

// Bytes 0 to 3 come from the prefix and 4 to 7 from the start of the device id. A shorter id
// leaves the remaining bytes zero. A file therefore decrypts only with the same prefix and the
// same first four id characters.
std::array<std::uint8_t, 8> PlayerPrefs::EncryptionKey() {
    const std::string prefix = KeyPrefix();
    const std::string& device = engine::Application::DeviceUniqueIdentifier();
    std::array<std::uint8_t, 8> key{};
    for (std::size_t i = 0; i < 4 && i < prefix.size(); ++i) key[i] = static_cast<std::uint8_t>(prefix[i]);
    for (std::size_t i = 0; i < 4 && i < device.size(); ++i) key[4 + i] = static_cast<std::uint8_t>(device[i]);
    return key;
}

// Both wrappers use `bytes` as last set, so EncryptionKey must have been stored there first, as
// Load and FlushWith do.
std::optional<std::string> PlayerPrefs::Decrypt(std::string_view base64) { return DecryptText(base64, bytes); }
std::string PlayerPrefs::Encrypt(std::string_view text) { return EncryptText(text, bytes); }

std::optional<std::string> PlayerPrefs::DecryptText(std::string_view base64, const std::array<std::uint8_t, 8>& bytes) {
    // Sized for the most the text could decode to; `length` receives the real count, and only that
    // much is decrypted.
    std::vector<std::uint8_t> cipher(BASE64_DECODE_LENGTH(base64.size()));
    base64_decode_ctx b64;
    base64_decode_init(&b64);
    std::size_t length = cipher.size();
    if (!base64_decode_update(&b64, &length, cipher.data(), base64.size(), base64.data()) ||
        !base64_decode_final(&b64))
        return std::nullopt;
    // CBC output comes in whole blocks, so any other length is not ours. Refusing zero also keeps
    // plain.back() below from reading an empty buffer.
    if (length == 0 || length % DES_BLOCK_SIZE != 0) return std::nullopt;

    des_ctx des;
    des_set_key(&des, bytes.data());  // a weak key still decrypts; the device picks it, not us
    // The key bytes double as the starting vector, here and in EncryptText, and the two must agree
    // or the first block comes out wrong. It is a copy because cbc_decrypt updates it while it
    // runs.
    std::array<std::uint8_t, DES_BLOCK_SIZE> iv = bytes;
    std::vector<std::uint8_t> plain(length);
    cbc_decrypt(&des, DesDecryptBlocks, DES_BLOCK_SIZE, iv.data(), length, plain.data(), cipher.data());

    // PKCS#7: the last byte says how many bytes of padding, each of that value.
    const std::uint8_t pad = plain.back();
    // The range check has to come first: with pad between 1 and 8 and at least one block of 8
    // bytes, plain.end() - pad stays inside the buffer.
    if (pad == 0 || pad > DES_BLOCK_SIZE ||
        !std::all_of(plain.end() - pad, plain.end(), [pad](std::uint8_t b) { return b == pad; }))
        return std::nullopt;
    return std::string(plain.begin(), plain.end() - pad);
}

std::string PlayerPrefs::EncryptText(std::string_view text, const std::array<std::uint8_t, 8>& bytes) {
    // Between 1 and 8 bytes are added: 13 characters get 3, making 16, and 16 characters get a
    // full 8, making 24. The last byte is thus a padding count, which DecryptText relies on, and
    // an empty text still gives one block.
    const std::size_t pad = DES_BLOCK_SIZE - text.size() % DES_BLOCK_SIZE;
    std::vector<std::uint8_t> plain(text.begin(), text.end());
    plain.insert(plain.end(), pad, static_cast<std::uint8_t>(pad));

    des_ctx des;
    des_set_key(&des, bytes.data());
    std::array<std::uint8_t, DES_BLOCK_SIZE> iv = bytes;
    std::vector<std::uint8_t> cipher(plain.size());
    cbc_encrypt(&des, DesEncryptBlocks, DES_BLOCK_SIZE, iv.data(), plain.size(), cipher.data(), plain.data());

    // The raw encoder writes exactly this many characters and no terminator, so the string is
    // sized beforehand: 16 cipher bytes become 24 characters.
    std::string out(BASE64_ENCODE_RAW_LENGTH(cipher.size()), '\0');
    base64_encode_raw(out.data(), cipher.size(), cipher.data());
    return out;
}

}  // namespace Utilities
