#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Korb {

// The promotion's texts as the panels show them.
class PromotionText {
public:
    // Well-formed UTF-8: bytes that are not become U+FFFD.
    static std::string Sanitize(std::string_view text);
    // The first `limit` characters (code points) and "..." when the text is
    // longer; the text itself when it is not.
    static std::string Cut(std::string_view text, std::size_t limit);
    static std::size_t CodePoints(std::string_view utf8);
    // A star rating as whole stars, 0 to 5: decimal text, cut down to the
    // star below; anything that is not a number is 0.
    static int StarCount(std::string_view star);
    // A number as short decimal text ("4.5", "3").
    static std::string NumberText(double value);
};

}  // namespace Korb
