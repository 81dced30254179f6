#include "services/Utf16.h"

#include <gtest/gtest.h>

namespace {

using Velmora::Common::Utf16;

TEST(Utf16, WellFormedTextRoundTrips) {
    for (const char* text : {"", "abc", "金币 6.50元", "😀 and \xF4\x8F\xBF\xBF"})
        EXPECT_EQ(Utf16::ToUtf8(Utf16::FromUtf8(text)), text) << text;
    EXPECT_EQ(Utf16::FromUtf8("😀"), std::u16string(u"\xD83D\xDE00"));
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"\xff", r},
        {"a\xC0\xAF" "b", "a" + r + r + "b"},  // overlong '/'
        {"\xED\xA0\x80", r + r + r},          // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"\xE2\x82", r + r},                  // cut short
        {"\x80x", r + "x"},                   // a continuation byte alone
    };
    for (const auto& k : cases) EXPECT_EQ(Utf16::ToUtf8(Utf16::FromUtf8(k.in)), k.out);
    EXPECT_EQ(Utf16::ToUtf8(u"\xD800x\xDC00"), r + "x" + r);  // unpaired surrogates from Java
}

}  // namespace
