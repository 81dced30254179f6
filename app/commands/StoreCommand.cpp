// `bubble-lanterns store`: reads and edits the engine's preference store of
// the data folder (preferences.json): coins, booster counts, one-off
// promotion flags and the platform services' keys. The saved progress file
// is `prefs`.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "app/CommandRegistry.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace {

using engine::PreferenceStore;

constexpr const char* kUsage = "store dump | get KEY | set KEY TYPE VALUE (TYPE int, float or string)";

int Fail(int code, const std::string& line) {
    std::fprintf(stderr, "store: %s\n", line.c_str());
    return code;
}

// What is neither int nor float is named a string, and Text and JsonOf rely on the same three
// types. Another alternative in Value would be misnamed here and make std::get throw there.
std::string TypeOf(const PreferenceStore::Value& v) {
    if (std::holds_alternative<int>(v)) return "int";
    if (std::holds_alternative<float>(v)) return "float";
    return "string";
}

// Floats through their shortest text, so 0.1 prints as 0.1.
std::string Text(const PreferenceStore::Value& v) {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) {
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *f);
        // to_chars writes no terminating zero, so the string is built from the range up to end.
        return ec == std::errc{} ? std::string(buffer, end) : std::to_string(*f);
    }
    return std::get<std::string>(v);
}

nlohmann::json JsonOf(const PreferenceStore::Value& v) {
    if (const int* i = std::get_if<int>(&v)) return *i;
    // Widening the float directly would print 0.1 as 0.10000000149011612. Going through the
    // shortest text and back to double keeps it 0.1.
    if (const float* f = std::get_if<float>(&v)) return std::stod(Text(*f));
    return std::get<std::string>(v);
}

int Dump() {
    nlohmann::json out = nlohmann::json::object();  // sorted by key
    for (const auto& [key, v] : PreferenceStore::Entries()) out[key] = {{"type", TypeOf(v)}, {"value", JsonOf(v)}};
    // A stored string may hold bytes that are not valid UTF-8. The replace handler puts a
    // substitute character in their place, where the default would throw and lose the whole dump.
    std::printf("%s\n", out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    return 0;
}

int Get(const std::string& key) {
    const auto entries = PreferenceStore::Entries();
    const auto it = entries.find(key);
    // A missing key returns 1, apart from the 2 of a wrong command line, so a script can tell the
    // two cases.
    if (it == entries.end()) return Fail(1, "no such key: " + key);
    std::printf("%s\n", Text(it->second).c_str());
    return 0;
}

// The text is parsed in full before the store is touched, so a refused value changes nothing and
// Save is not reached.
int Set(const std::string& key, const std::string& type, const std::string& text) {
    if (type == "int") {
        int v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // A minus sign is accepted, a plus sign is not. "12abc" fails because end stops at the a,
        // and a number beyond int's range fails through ec.
        if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return Fail(2, "not an int: " + text);
        PreferenceStore::SetInt(key, v);
    } else if (type == "float") {
        float v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // "inf" and "nan" parse as floats but have no form as JSON numbers, so they are refused
        // here.
        if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v))
            return Fail(2, "not a float: " + text);
        PreferenceStore::SetFloat(key, v);
    } else if (type == "string") {
        // Strings need no check, and an empty one is accepted.
        PreferenceStore::SetString(key, text);
    } else {
        return Fail(2, "unknown type: " + type + " (use int, float or string)");
    }
    if (!PreferenceStore::Save()) return Fail(1, "cannot write " + PreferenceStore::FilePath().string());
    return 0;
}

int Run(CommandContext& ctx) {
    // Warnings about the file belong on stderr; stdout stays parseable.
    engine::Log::SetEcho(true);
    const auto& a = ctx.args;
    if (a.size() == 1 && a[0] == "dump") return Dump();
    if (a.size() == 2 && a[0] == "get") return Get(a[1]);
    // The count must match exactly, so a string value with spaces has to arrive as one quoted
    // argument.
    if (a.size() == 4 && a[0] == "set") return Set(a[1], a[2], a[3]);
    return Fail(2, std::string("usage: bubble-lanterns ") + kUsage);
}

const CommandRegistration registration("store", kUsage, Run);

}  // namespace
