// The SDK's version text: a number it held, or 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "services/SdkAnswers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int code = Velmora::Common::SdkAnswers::VersionCode(text);
    // The sign may stand apart from the digits, so only the magnitude is sought: -5 is looked up
    // as "5". Widening first keeps INT_MIN's negation, 2147483648, in range.
    if (code != 0 &&
        text.find(std::to_string(code < 0 ? -static_cast<long long>(code) : code)) == std::string_view::npos)
        std::abort();
    return 0;
}
