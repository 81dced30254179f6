/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, going through a 32-bit value in
 * both directions. FromUtf8 checks each sequence itself and writes surrogate pairs directly;
 * ToUtf8 joins the pairs and leaves the byte layout to AppendUtf8. Bad input never stops a
 * conversion: it adds a replacement character and the loop moves on.
 */
#include "services/Utf16.h"

namespace Velmora::Common {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Picks the shortest form that holds c, and trusts the caller to pass no surrogate and nothing
// above 0x10FFFF. For example 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Continuation bytes after a lead byte, or -1 for a byte no sequence starts with.
int Extra(unsigned char lead) {
    if (lead < 0x80) return 0;
    if ((lead >> 5) == 0x6) return 1;
    if ((lead >> 4) == 0xE) return 2;
    // This also accepts F5 to F7, whose values are too large for Unicode; the range check in
    // FromUtf8 turns them away.
    if ((lead >> 3) == 0x1E) return 3;
    return -1;
}

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view in) {
    std::u16string out;
    // Enough for the whole result: no sequence gives more UTF-16 units than it has bytes.
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const auto lead = static_cast<unsigned char>(in[i]);
        const int extra = Extra(lead);
        // The sign is tested first because -1 cast to size_t would be huge. A sequence cut off by
        // the end of the input fails here, before its missing bytes are read.
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < in.size();
        char32_t c = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
        for (int k = 1; valid && k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xC0) != 0x80) valid = false;
            else c = (c << 6) | (cont & 0x3F);
        }
        const bool overlong = (extra == 1 && c < 0x80) || (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
        if (!valid || overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            out += static_cast<char16_t>(kReplacement);
            // Only one byte is skipped, so a good character right after a broken lead survives: E2
            // 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            // The 20 bits left are split ten and ten: 0x1F600 becomes 0xF600, giving D83D and
            // DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char16_t u = in[i];
        // The bound on i + 1 comes before the read, so a high surrogate at the very end falls to
        // the next branch and is replaced.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (in[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace Velmora::Common
