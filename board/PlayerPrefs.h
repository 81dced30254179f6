#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/AtomicFile.h"

namespace Utilities {

// The game's own store for level progress and settings: a table in memory,
// written as one line of text, "PlayerPrefs.txt" in the persistent data
// folder, only when Flush() is called.
//
// Each entry is  key : value : type  and entries are joined by " ; ". Keys
// and values are escaped (backslash doubled, then ";" and ":" get a
// backslash), so any text survives. Types are "System.String",
// "System.Int32", "System.Boolean", "System.Single" and "System.Int64".
//
// The file is read the first time any member is used; Reload() reads again
// from the current data folder. Reading is forgiving: entries may be parted
// by ";" with any blank around it (a file edited on another system), a
// byte-order mark and blank lines at the end are ignored, and a piece that
// cannot be understood is logged and skipped while the rest loads. When a
// key appears twice in the file the first entry wins. An
// "AdvancedPlayerPrefs.txt" (DES + Base64, left by older builds) is read
// instead of the plain file when present, and removed by the next flush.
//
// A file that could not be read in full (or an encrypted one that does not
// decrypt here) is never overwritten or deleted: the next flush first keeps
// it beside the new one as "<name>.unreadable-<UTC time>" and logs so.
//
// Flush writes only when the table differs from the file, and replaces the
// file atomically: a crash leaves the old or the new file, never a cut one.
// A failed write is reported (DataFolder::ReportSaveFailure) and the values
// stay for the next flush.
class PlayerPrefs {
public:
    using Value = std::variant<std::string, std::int32_t, bool, float, std::int64_t>;

    // Without a default a missing key answers 0 / false / "" and stores
    // nothing; with a default the default is stored and the table marked
    // changed, so it will be written by the next flush. A key that holds
    // another type answers the default and keeps its value.
    static std::int32_t GetInt(std::string_view key);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static bool GetBool(std::string_view key);
    static bool GetBool(std::string_view key, bool defaultValue);
    static std::string GetString(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static float GetFloat(std::string_view key);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::int64_t GetLong(std::string_view key);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);

    static void SetInt(std::string_view key, std::int32_t value);
    static void SetBool(std::string_view key, bool value);
    static void SetString(std::string_view key, std::string_view value);
    static void SetFloat(std::string_view key, float value);
    static void SetLong(std::string_view key, std::int64_t value);
    // Any of the above by value.
    static void Set(std::string_view key, Value value);

    static bool HasKey(std::string_view key);
    // Deleting marks the table changed, so the deletion reaches the file.
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // With encryption on, Flush writes "AdvancedPlayerPrefs.txt" instead and
    // removes the plain file. The game leaves it off.
    static void EnableEncryption(bool enabled);
    static bool WasReadPlayerPrefsFileEncrypted();

    // Writes the table when anything has changed since the load. False when
    // the write failed (reported).
    static bool Flush();
    // The same, together with other files of the data folder as one unit
    // (AtomicFile::WriteGroup): a kill keeps all of them old or all new.
    // The other files are written even when the table has not changed.
    static bool FlushWith(const std::vector<engine::AtomicFile::Entry>& alongside);
    // Drops the table and reads the files of the current data folder.
    static void Reload();

    static bool HashTableChanged();
    static std::map<std::string, Value> Entries();
    static std::filesystem::path FileName();
    static std::filesystem::path SecureFileName();

    // The table as the file holds it, sorted so the file comes out the same
    // for the same values.
    using Table = std::map<std::string, Value, std::less<>>;
    // Reads the file's text into `into` (first entry of a key wins); false
    // when some of it could not be read. Logs what it skips. WriteText's
    // output reads back to the same table, except for a key that begins
    // with blanks holding a line break: the format cannot tell those from
    // an editor's line end, and they go.
    static bool ParseText(std::string_view text, Table& into);
    static std::string WriteText(const Table& table);
    // The encrypted file's Base64 text with an 8-byte key; nothing when it
    // does not decrypt with that key.
    static std::optional<std::string> DecryptText(std::string_view base64, const std::array<std::uint8_t, 8>& key);
    static std::string EncryptText(std::string_view text, const std::array<std::uint8_t, 8>& key);

    // The text forms of the file.
    static std::string_view TypeName(const Value& value);
    static std::string ValueText(const Value& value);
    // Converts value text of the given type name; nothing when the type is
    // unknown or the text is not of that type.
    static bool IsSupportedType(std::string_view typeName);
    static std::optional<Value> ParseValue(std::string_view typeName, std::string_view text);
    static std::string Escape(std::string_view text);
    static std::string Unescape(std::string_view text);

    // Four characters, or "" to go back to the default; anything else is
    // refused (logged). Used from the next
    // read of an encrypted file or encrypted flush. Without a call,
    // KEY_PREFIX_ENV and then DEFAULT_KEY_PREFIX apply.
    static void SetKeyPrefix(std::string prefix);
    static std::string KeyPrefix();
    // The DES key of the encrypted file for the current device.
    static std::array<std::uint8_t, 8> EncryptionKey();

private:
    static constexpr std::string_view PARAMETERS_SEPERATOR = ";";
    static constexpr std::string_view KEY_VALUE_SEPERATOR = ":";
    static constexpr std::array<std::string_view, 2> seperators = {PARAMETERS_SEPERATOR, KEY_VALUE_SEPERATOR};

    static void EnsureLoaded();
    static void Load();
    // False when some of serializedInput could not be read.
    static bool Deserialize();
    static bool KeepUnreadableFiles();
    static std::string Serialize();
    static std::optional<std::string> Decrypt(std::string_view base64);
    static std::string Encrypt(std::string_view text);
    template <typename T>
    static T Read(std::string_view key, std::optional<T> defaultValue);

    static inline Table playerPrefsHashtable;
    static inline bool hashTableChanged = false;
    static inline std::string serializedOutput;
    static inline std::string serializedInput;
    static inline std::filesystem::path fileName;
    static inline std::filesystem::path secureFileName;
    static inline std::array<std::uint8_t, 8> bytes{};
    static inline bool wasEncrypted = false;
    static inline bool securityModeEnabled = false;
    static inline bool loaded = false;
    static inline std::optional<std::string> keyPrefix;
    static inline bool plainUnreadable = false;
    static inline bool secureUnreadable = false;
    // The plain file's content as Flush would write it; nothing when unknown.
    static inline std::optional<std::string> onDisk;
};

}  // namespace Utilities
