/*
 * Keeps translated texts in one process-wide map that every function reaches through Table(). Load
 * adds to what is there, so switching languages needs Clear first if old texts must not linger.
 */
#include "engine/Localization.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {
namespace {
// std::less<> lets find take a string_view without building a string.
std::map<std::string, std::string, std::less<>>& Table() {
    static std::map<std::string, std::string, std::less<>> table;
    return table;
}
}  // namespace

void Localization::Set(std::string key, std::string text) { Table()[std::move(key)] = std::move(text); }

bool Localization::Load(std::string_view json) {
    // The false turns exceptions off; a parse error then yields a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Write("Localization: the table is not a JSON object; nothing loaded");
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        // A key already in the table gets the new text.
        if (value.is_string()) Table()[key] = value.get<std::string>();
        else Log::Write("Localization: '" + key + "' is not text; left out");
    }
    return true;
}

std::string Localization::Get(std::string_view key) {
    auto it = Table().find(key);
    return it == Table().end() ? std::string() : it->second;
}

bool Localization::Has(std::string_view key) { return Table().find(key) != Table().end(); }
std::size_t Localization::Count() { return Table().size(); }
void Localization::Clear() { Table().clear(); }

}  // namespace engine
