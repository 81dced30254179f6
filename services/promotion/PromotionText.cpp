/*
 * Makes promotion strings and numbers fit for labels without keeping any state; Cut sanitizes
 * first, so its counting works on well-formed UTF-8.
 */
#include "services/promotion/PromotionText.h"

#include <charconv>
#include <cmath>

#include "services/Utf16.h"

namespace Korb {
namespace {
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::string PromotionText::Sanitize(std::string_view text) {
    using Velmora::Common::Utf16;
    return Utf16::ToUtf8(Utf16::FromUtf8(text));
}

std::size_t PromotionText::CodePoints(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if (!Continuation(c)) ++n;
    return n;
}

std::string PromotionText::Cut(std::string_view text, std::size_t limit) {
    const std::string clean = Sanitize(text);
    std::size_t seen = 0;
    for (std::size_t i = 0; i < clean.size(); ++i) {
        // Only the first byte of a character gets past this, so the cut below never splits one.
        if (Continuation(clean[i])) continue;
        // Tested before counting: with limit 3, "abcd" gives "abc..." while "abc" comes back
        // whole.
        if (seen == limit) return clean.substr(0, i) + "...";
        ++seen;
    }
    return clean;
}

int PromotionText::StarCount(std::string_view star) {
    double value = 0;
    const auto [end, ec] = std::from_chars(star.data(), star.data() + star.size(), value);
    // The whole string must parse, so "4.5 " gives 0; "inf" and "nan" do parse and are turned away
    // by isfinite.
    if (ec != std::errc{} || end != star.data() + star.size() || !std::isfinite(value)) return 0;
    if (value <= 0) return 0;
    if (value >= 5) return 5;
    return static_cast<int>(std::floor(value));
}

std::string PromotionText::NumberText(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

}  // namespace Korb
