// Text crossing to Java and back: always well formed, and stable after one trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/Utf16.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Velmora::Common::Utf16;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string once = Utf16::ToUtf8(Utf16::FromUtf8(bytes));
    if (Utf16::ToUtf8(Utf16::FromUtf8(once)) != once) std::abort();
    // Read as UTF-16 code units too, as Java may send anything.
    const std::u16string units(reinterpret_cast<const char16_t*>(data), size / 2);
    const std::string fromJava = Utf16::ToUtf8(units);
    if (Utf16::ToUtf8(Utf16::FromUtf8(fromJava)) != fromJava) std::abort();
    return 0;
}
