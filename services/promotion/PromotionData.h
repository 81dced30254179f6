#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korb {

// The promotion data: what other apps the game shows, the coins its offers
// give and the rate prompt's threshold. It arrives as the "promotion"
// member of the SDK's configuration (on the desktop, of sdk.json; the
// format is in docs/sdk-json.md). Everything in it is outside data and is
// read leniently: a member of the wrong type keeps its default, an entry
// that cannot be used is left out, each with a log line.

struct LevelAds {
    std::string url;
    std::string image;
};

struct NumberLevelPassedToRate {
    std::string rate_condition = "5";
};

struct DataInfo {
    LevelAds levelAds;
    std::string thumbnailUrl;
    std::string appUrl;
    NumberLevelPassedToRate number_level_passed_to_rate;
};

struct RateReward {
    std::string url;
    int coin = 0;
};

struct VideoReward {
    int coin = 0;
};

struct RewardInfo {
    RateReward rate_reward;
    VideoReward video_reward;
};

// An app whose install the game rewards.
struct InstallItem {
    int id = 0;  // its slot in the icon cache
    std::string name;
    std::string description;
    std::string iconUrl;
    std::string installUrl;
    int coin = 0;
};

// An entry of the more-apps grid.
struct MoreVo {
    std::string appUrl;
    std::string description;
    std::string star;  // decimal text, 0 to 5
    std::string thumbnailUrl;
    std::string title;
};

struct SmartMoreApp {
    std::string url;
    std::string image;
};

struct PromotionData {
    static constexpr std::string_view CONFIG_MEMBER = "promotion";
    static constexpr int MAX_ENTRIES = 100;  // per list; more are left out

    DataInfo dataInfo;
    RewardInfo rewardInfo;
    std::string APPID_ANDROID;
    std::string APPID_IOS;
    std::string APPID_WP;
    std::string RateURL;
    std::string FullSceenImage;  // the address of the home screen's promotion picture
    std::vector<MoreVo> MoreApp;
    std::vector<InstallItem> InstallApp;
    // The video counter's coins a video, when the data has a "VideoAds".
    std::optional<int> coinAddVL;

    // The data of that configuration object (its "promotion" member);
    // nothing when it has none.
    static std::optional<PromotionData> FromConfig(const nlohmann::json& config);
    static PromotionData Parse(const nlohmann::json& promotion);

    // rate_condition as a whole number; 5 when it is not one.
    int RateCondition() const;
};

}  // namespace Korb
