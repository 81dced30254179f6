/*
 * Guards the JSON library on both sides: text is scanned for depth before it is parsed, and
 * writing goes through Dump, on which Quote and Excerpt are built.
 */
#include "services/JsonText.h"

namespace Velmora::Common {
namespace {

// Deepest nesting of arrays and objects, counted outside strings; stops
// counting once past the limit.
bool DepthWithin(std::string_view text, int maxDepth) {
    // Brackets are counted without matching their kinds; malformed text is left for the parser to
    // refuse.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that an escaped quote does not end the string early.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string* error) {
    if (!DepthWithin(text, kMaxDepth)) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string JsonText::Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonText::Quote(std::string_view text) { return Dump(nlohmann::json(std::string(text))); }

std::string JsonText::Excerpt(std::string_view text, std::size_t maxBytes) {
    const bool cut = text.size() > maxBytes;
    // The cut may fall inside a multi-byte character; Dump then writes a replacement character
    // instead of throwing. Quotes and escapes can make the result longer than maxBytes.
    std::string q = Quote(text.substr(0, maxBytes));
    if (cut) q += "...";
    return q;
}

}  // namespace Velmora::Common
