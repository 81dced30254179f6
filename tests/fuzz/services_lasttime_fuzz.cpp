// A stored "__last_time__": milliseconds, an old file time, or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/SdkProxyController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto millis =
        Velmora::Utils::SdkProxyController::ParseLastTime(std::string_view(reinterpret_cast<const char*>(data), size));
    if (millis && *millis < -11644473600000) std::abort();  // nothing before 1601
    return 0;
}
