#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The text table of the player's language: key -> translated text, shared
// by the whole process. A key without a translation reads as "" so callers
// can fall back to their own text.
class Localization {
public:
    static void Set(std::string key, std::string text);
    // Merges a JSON object of key -> text into the table. Malformed JSON or
    // anything but an object is refused whole (false, table unchanged);
    // entries whose value is not text are left out and logged.
    static bool Load(std::string_view json);
    static std::string Get(std::string_view key);
    static bool Has(std::string_view key);
    static std::size_t Count();
    static void Clear();
};

}  // namespace engine
