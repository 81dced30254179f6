/*
 * Reads SDK answer texts strictly: the whole text has to fit, or the caller gets a default and the
 * log an excerpt.
 */
#include "services/SdkAnswers.h"

#include <charconv>
#include <string>

#include "engine/Log.h"
#include "services/JsonText.h"

namespace Velmora::Common {

int SdkAnswers::VersionCode(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    std::string_view t = text;
    while (!t.empty() && space(t.front())) t.remove_prefix(1);
    while (!t.empty() && space(t.back())) t.remove_suffix(1);
    if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Requiring the parse to reach the end refuses "12abc", which from_chars alone would read as
    // 12. "2147483648" overflows and also gives 0.
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size()) {
        engine::Log::Write("SdkProxy: version code is not a 32-bit number: " + JsonText::Excerpt(text));
        return 0;
    }
    return value;
}

nlohmann::json SdkAnswers::ExcodeAward(std::string_view rewardText) {
    std::string error;
    const auto parsed = JsonText::Parse(rewardText, &error);
    if (!parsed) {
        engine::Log::Write("Excode reward is not JSON (" + error + "): " + JsonText::Excerpt(rewardText));
        // Converts to a JSON null. An "award" that is itself null looks the same to the caller,
        // but leaves no log line.
        return nullptr;
    }
    if (!parsed->is_object() || !parsed->contains("award")) {
        engine::Log::Write("Excode reward has no \"award\": " + JsonText::Excerpt(rewardText));
        return nullptr;
    }
    // The value is const, and there the library's [] needs an existing key; the contains test
    // above ensures that.
    return (*parsed)["award"];
}

}  // namespace Velmora::Common
