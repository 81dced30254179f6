// The size a downloaded picture claims, read before anything is decoded:
// never past the bytes given, and only sizes that can be real.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto s = engine::ImageDecoder::HeaderSize(bytes); s && (s->width < 0 || s->height < 0)) std::abort();
    // Without a decoder installed every picture is refused, always with a reason.
    std::string error;
    if (engine::ImageDecoder::Decode(bytes, &error) || error.empty()) std::abort();
    return 0;
}
