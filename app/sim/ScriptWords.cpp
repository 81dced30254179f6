/*
 * Splits a line into views of its text, which stay valid only as long as that text does, and reads
 * whole words as finite numbers.
 */
#include "app/sim/ScriptWords.h"

#include <charconv>
#include <cmath>

std::vector<std::string_view> ScriptWords::Split(std::string_view line) {
    std::vector<std::string_view> words;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        // Blanks at the end of the line leave start at its end, which must not add an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ScriptWords::Number(std::string_view word, double& out) {
    const char* begin = word.data();
    const char* end = word.data() + word.size();
    // from_chars does not accept a leading plus.
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    // from_chars itself reads "inf" and "nan", so isfinite refuses them; "12x" fails because ptr
    // stops at the x.
    return ec == std::errc{} && ptr == end && std::isfinite(out);
}
