// The SDK's remote configuration text into GameConfig: any input leaves
// the switches readable and PACK either 70 or a number the text held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "services/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Clear();  // refused values are logged; keep memory flat
    Velmora::Utils::GameConfig config;
    config.OnGetConfig(std::string_view(reinterpret_cast<const char*>(data), size));
    if (config.PACK != Velmora::Utils::GameConfig::DEFAULT_PACK && size == 0) std::abort();
    return 0;
}
