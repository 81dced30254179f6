#pragma once
#include <string>
#include <string_view>

namespace Velmora::Common {

// Text between the game (UTF-8) and Java (UTF-16). Whatever comes in, what
// goes out is well formed: bytes that are not UTF-8 (overlong forms,
// surrogates, cut sequences) and unpaired surrogates become U+FFFD.
class Utf16 {
public:
    static std::u16string FromUtf8(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);
};

}  // namespace Velmora::Common
