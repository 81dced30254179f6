// `bubble-lanterns prefs`: reads and edits the game's PlayerPrefs.txt of the
// data folder, for support and for setting up a save by hand.
#include <charconv>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "app/CommandRegistry.h"
#include "board/PlayerPrefs.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace {

using Utilities::PlayerPrefs;

// Prints the line to stderr and hands the code back, so a caller can end with one return. Here 2
// stands for arguments that cannot be used, 1 for a missing key or a failed write.
int Fail(int code, const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return code;
}

// Visits the stored alternative so that numbers and booleans stay JSON numbers and booleans
// instead of becoming quoted text.
nlohmann::json JsonOf(const PlayerPrefs::Value& value) {
    struct ToJson {
        nlohmann::json operator()(const std::string& s) const { return s; }
        nlohmann::json operator()(bool b) const { return b; }
        nlohmann::json operator()(std::int32_t n) const { return n; }
        nlohmann::json operator()(std::int64_t n) const { return n; }
        // Through the shortest text so 0.1f prints as 0.1, not as the double
        // closest to it.
        nlohmann::json operator()(float f) const {
            const std::string text = PlayerPrefs::ValueText(f);
            // from_chars leaves d untouched when it cannot read the text, so the result is then 0.
            double d = 0;
            std::from_chars(text.data(), text.data() + text.size(), d);
            return d;
        }
    };
    return std::visit(ToJson{}, value);
}

// A name that is not in the table comes back unchanged: "int" becomes "System.Int32", while
// "System.Int32" passes through as it is. A misspelt name passes too, and Set refuses it through
// IsSupportedType.
std::string FullTypeName(const std::string& type) {
    static const std::map<std::string, std::string> shortNames = {
        {"string", "System.String"}, {"int", "System.Int32"},  {"bool", "System.Boolean"},
        {"float", "System.Single"},  {"long", "System.Int64"}};
    if (auto it = shortNames.find(type); it != shortNames.end()) return it->second;
    return type;
}

int Dump() {
    nlohmann::json out = nlohmann::json::object();  // sorted by key
    for (const auto& [key, value] : PlayerPrefs::Entries())
        out[key] = {{"type", std::string(PlayerPrefs::TypeName(value))}, {"value", JsonOf(value)}};
    // With the replace handler, bytes that are not valid UTF-8 are printed as a replacement
    // character; the default handler would throw and end the dump.
    std::printf("%s\n", out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    return 0;
}

int Get(const std::string& key) {
    const auto entries = PlayerPrefs::Entries();
    const auto it = entries.find(key);
    if (it == entries.end()) return Fail(1, "no such key: " + key);
    std::printf("%s\n", PlayerPrefs::ValueText(it->second).c_str());
    return 0;
}

// Type and text are both checked before the entry is touched, so a refused command changes
// nothing.
int Set(const std::string& key, const std::string& type, const std::string& text) {
    const std::string typeName = FullTypeName(type);
    if (!PlayerPrefs::IsSupportedType(typeName))
        return Fail(2, "unknown type: " + type + " (use int, bool, float, string, long or a System.* name)");
    auto value = PlayerPrefs::ParseValue(typeName, text);
    if (!value) return Fail(2, "not a " + typeName + ": " + text);
    PlayerPrefs::Set(key, std::move(*value));
    if (!PlayerPrefs::Flush()) return Fail(1, "cannot write " + PlayerPrefs::FileName().string());
    // A Flush that returns true is not enough for exit code 0: a failure counted by the data
    // folder also makes the command fail.
    if (engine::DataFolder::SaveFailures() > 0) return Fail(1, engine::DataFolder::LastSaveFailure());
    return 0;
}

int Run(CommandContext& ctx) {
    // Warnings about the file belong on stderr; stdout stays parseable.
    engine::Log::SetEcho(true);
    const auto& a = ctx.args;
    // Argument counts must match exactly, so a value with spaces has to be quoted in the shell or
    // the usage line is printed.
    if (a.size() == 1 && a[0] == "dump") return Dump();
    if (a.size() == 2 && a[0] == "get") return Get(a[1]);
    if (a.size() == 4 && a[0] == "set") return Set(a[1], a[2], a[3]);
    return Fail(2, "usage: bubble-lanterns prefs dump | get KEY | set KEY TYPE VALUE");
}

const CommandRegistration registration("prefs", "prefs dump | get KEY | set KEY TYPE VALUE", Run);

}  // namespace
