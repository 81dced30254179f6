// sdk.json as the desktop SDK reads it: refused whole or read whole, and
// what is read writes back as JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/Log.h"
#include "services/desktop/SdkFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Clear();
    std::string error;
    const auto file =
        Velmora::Desktop::SdkFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!file) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    // The configuration handed to the game is always an object it can read.
    if (!nlohmann::json::parse(file->config).is_object()) std::abort();
    // Each pay point writes back as JSON that parses (a parse error throws).
    for (const auto& p : file->payPoints)
        if (nlohmann::json::parse(p.ToJsonString()).is_discarded()) std::abort();
    return 0;
}
