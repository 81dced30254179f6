#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Velmora::Common {

// JSON as the SDK's payloads need it: outside text read with a nesting
// limit (so a hostile payload cannot exhaust the stack when it is written
// back or freed), and text written compactly with bytes that are not UTF-8
// replaced rather than thrown about.
class JsonText {
public:
    static constexpr int kMaxDepth = 64;

    // The parsed value, or nothing with `error` saying why (not JSON, too deep).
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr);
    // Compact text, no white space.
    static std::string Dump(const nlohmann::json& value);
    // A text as one JSON string literal.
    static std::string Quote(std::string_view text);
    // A short, printable excerpt of outside text for a log line.
    static std::string Excerpt(std::string_view text, std::size_t maxBytes = 60);
};

}  // namespace Velmora::Common
