// A redeem code's reward text from the SDK: the award or null, never a throw.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "services/JsonText.h"
#include "services/SdkAnswers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Clear();
    const nlohmann::json award =
        Velmora::Common::SdkAnswers::ExcodeAward(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)Velmora::Common::JsonText::Dump(award);  // the game may write it back out
    return 0;
}
