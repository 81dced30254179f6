#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace Velmora::Common {

// Readers of the texts the SDK answers with. Outside text: anything that
// does not read gives the default and a log line, never an error.
class SdkAnswers {
public:
    // A signed 32-bit decimal number, white space around it allowed; 0 else.
    static int VersionCode(std::string_view text);
    // The "award" member of a redeem code's reward text; null else.
    static nlohmann::json ExcodeAward(std::string_view rewardText);
};

}  // namespace Velmora::Common
