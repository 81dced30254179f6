#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/PayPoint.h"

namespace Velmora::Desktop {

// What the desktop's stand-in for the SDK answers, read from "sdk.json" in
// the data folder. The format is written down in docs/sdk-json.md.
//
// The file is read strictly: the sections the desktop SDK knows must have
// their documented types, or the whole file is refused (logged) and the
// defaults stand. Every other top-level member is remote configuration and
// goes to the game as the SDK's configuration text.
struct SdkFile {
    static constexpr std::string_view FILE_NAME = "sdk.json";

    std::map<std::string, std::string, std::less<>> appInfo;
    std::string channel;
    std::string appName = "Bubble Lanterns";
    std::string packageName;
    std::string versionName;
    int versionCode = 0;
    // Pages the host opens: "help", "privacy", "terms", "moreGames".
    std::map<std::string, std::string, std::less<>> pages;
    std::vector<Api::PayPoint> payPoints;
    // Redeem code -> the "award" the SDK reports for it, as JSON text.
    std::map<std::string, std::string, std::less<>> redeemCodes;
    // The remote configuration, a compact JSON object.
    std::string config = "{}";

    // The answers without a file: this build's name and version, nothing else.
    static SdkFile Defaults();
    // Nothing, with `error` saying what is wrong, when the text breaks a rule.
    static std::optional<SdkFile> Parse(std::string_view text, std::string* error = nullptr);
    // The file of that folder; the defaults when it is missing, and also
    // (with a log line) when it cannot be read or is refused.
    static SdkFile Load(const std::filesystem::path& dataFolder);
};

}  // namespace Velmora::Desktop
