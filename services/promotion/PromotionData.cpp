/*
 * Turns the configuration's "promotion" member into a PromotionData, tolerating absent and
 * mistyped values. FromConfig finds the member and Parse walks it with small readers: Text, Coins
 * and Address take single values, while Object and List step into nested ones. Absent or null
 * members fall back silently, and most values of the wrong kind are logged through Warn with their
 * path. Once the member is an object the result is present, even if nothing in it could be used.
 */
#include "services/promotion/PromotionData.h"

#include <charconv>
#include <limits>

#include "engine/Application.h"
#include "engine/Log.h"
#include "services/JsonText.h"
#include "services/promotion/PromotionText.h"

namespace Korb {
namespace {

using nlohmann::json;

void Warn(const std::string& where, const std::string& why) {
    engine::Log::Write("Promotion data: " + where + " " + why + "; left out");
}

// A text member, or `fallback` (logged) when it is there but not text.
std::string Text(const json& o, const char* key, const std::string& where, std::string fallback = {}) {
    const auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    if (!it->is_string()) {
        Warn(where + "." + key, "is not text");
        return fallback;
    }
    // Only text from the data is sanitized; a fallback is returned as given.
    return PromotionText::Sanitize(it->get_ref<const std::string&>());
}

// Coins: a whole number from 0 up (a number or text holding one); else 0.
int Coins(const json& o, const char* key, const std::string& where) {
    const auto it = o.find(key);
    if (it == o.end() || it->is_null()) return 0;
    // Stays -1 for kinds that neither branch reads, such as 2.5 or true, so the range check below
    // rejects them.
    long long n = -1;
    if (it->is_number_integer()) {
        // The largest unsigned values do not fit a long long. Capping at 2^40 keeps them positive
        // yet far above int's maximum, so they are still refused.
        n = it->is_number_unsigned() ? static_cast<long long>(std::min<std::uint64_t>(it->get<std::uint64_t>(), 1ULL << 40))
                                     : it->get<long long>();
    } else if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        // The whole text must be the number: "25" gives 25, while "25x" stops early and ends as
        // -1. A value too large for long long is refused as well.
        if (ec != std::errc{} || end != s.data() + s.size()) n = -1;
    }
    if (n < 0 || n > std::numeric_limits<int>::max()) {
        Warn(where + "." + key, "is not a number of coins");
        return 0;
    }
    return static_cast<int>(n);
}

// The result points into o, so it is valid only while that document lives unchanged.
const json* Object(const json& o, const char* key, const std::string& where) {
    const auto it = o.find(key);
    if (it == o.end() || it->is_null()) return nullptr;
    if (!it->is_object()) {
        Warn(where + "." + key, "is not an object");
        return nullptr;
    }
    return &*it;
}

// An address the game may open or fetch: http or https, or none at all.
std::string Address(const json& o, const char* key, const std::string& where) {
    std::string url = Text(o, key, where);
    // An empty address needs no log here: Text has already reported a wrong type, and an absent
    // address is allowed.
    if (!url.empty() && !engine::Application::IsOpenableUrl(url)) {
        Warn(where + "." + key, "is not an http or https address");
        return {};
    }
    return url;
}

// The reader returns an optional, and an empty one drops the entry. Kept entries stay in the
// array's order.
template <class Item, class Read>
std::vector<Item> List(const json& p, const char* key, Read read) {
    std::vector<Item> out;
    const auto it = p.find(key);
    if (it == p.end() || it->is_null()) return out;
    if (!it->is_array()) {
        Warn(key, "is not a list");
        return out;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        // Counts kept entries, not positions: if 3 of the first 103 are dropped, the one at index
        // 102 is still taken as the 100th. One log line then covers the whole remainder.
        if (out.size() >= static_cast<std::size_t>(PromotionData::MAX_ENTRIES)) {
            Warn(where, "and the entries after it are more than the game shows");
            break;
        }
        if (!(*it)[i].is_object()) {
            Warn(where, "is not an object");
            continue;
        }
        if (auto item = read((*it)[i], where)) out.push_back(std::move(*item));
    }
    return out;
}

std::optional<InstallItem> ReadInstall(const json& o, const std::string& where) {
    InstallItem item;
    // An id that is not an integer from 0 to 1048576 leaves item.id at 0 without a log line; the
    // entry itself is kept.
    if (const auto id = o.find("id"); id != o.end() && id->is_number_integer() &&
                                      id->get<long long>() >= 0 && id->get<long long>() <= 1 << 20)
        item.id = static_cast<int>(id->get<long long>());
    item.name = Text(o, "name", where);
    item.description = Text(o, "description", where);
    item.iconUrl = Address(o, "iconUrl", where);
    item.installUrl = Address(o, "installUrl", where);
    item.coin = Coins(o, "coin", where);
    // Its reward is kept by address: without one there is nothing to open or to pay once.
    if (item.installUrl.empty()) {
        Warn(where, "has no installUrl");
        return std::nullopt;
    }
    return item;
}

std::optional<MoreVo> ReadMore(const json& o, const std::string& where) {
    MoreVo item;
    item.title = Text(o, "title", where);
    item.description = Text(o, "description", where);
    item.thumbnailUrl = Address(o, "thumbnailUrl", where);
    item.appUrl = Address(o, "appUrl", where);
    // star is held as text, so a number is converted; an absent or mistyped one becomes "0".
    if (const auto star = o.find("star"); star != o.end() && star->is_number())
        item.star = PromotionText::NumberText(star->get<double>());
    else
        item.star = Text(o, "star", where, "0");
    return item;
}

}  // namespace

std::optional<PromotionData> PromotionData::FromConfig(const json& config) {
    if (!config.is_object()) return std::nullopt;
    const auto it = config.find(CONFIG_MEMBER);
    if (it == config.end() || it->is_null()) return std::nullopt;
    if (!it->is_object()) {
        Warn(std::string(CONFIG_MEMBER), "is not an object");
        return std::nullopt;
    }
    return Parse(*it);
}

PromotionData PromotionData::Parse(const json& p) {
    PromotionData d;
    if (!p.is_object()) return d;
    d.APPID_ANDROID = Text(p, "APPID_ANDROID", "promotion");
    d.APPID_IOS = Text(p, "APPID_IOS", "promotion");
    d.APPID_WP = Text(p, "APPID_WP", "promotion");
    d.RateURL = Address(p, "RateURL", "promotion");
    d.FullSceenImage = Address(p, "FullSceenImage", "promotion");
    if (const json* info = Object(p, "dataInfo", "promotion")) {
        if (const json* level = Object(*info, "levelAds", "dataInfo")) {
            d.dataInfo.levelAds.url = Address(*level, "url", "levelAds");
            d.dataInfo.levelAds.image = Address(*level, "image", "levelAds");
        }
        d.dataInfo.thumbnailUrl = Address(*info, "thumbnailUrl", "dataInfo");
        d.dataInfo.appUrl = Address(*info, "appUrl", "dataInfo");
        if (const json* rate = Object(*info, "number_level_passed_to_rate", "dataInfo")) {
            // An integer is turned into text, so 8 and "8" both reach RateCondition as "8". An
            // absent or mistyped value becomes "5".
            const auto c = rate->find("rate_condition");
            if (c != rate->end() && c->is_number_integer()) d.dataInfo.number_level_passed_to_rate.rate_condition =
                std::to_string(c->get<long long>());
            else
                d.dataInfo.number_level_passed_to_rate.rate_condition =
                    Text(*rate, "rate_condition", "number_level_passed_to_rate", "5");
        }
    }
    if (const json* reward = Object(p, "rewardInfo", "promotion")) {
        if (const json* rate = Object(*reward, "rate_reward", "rewardInfo")) {
            d.rewardInfo.rate_reward.url = Address(*rate, "url", "rate_reward");
            d.rewardInfo.rate_reward.coin = Coins(*rate, "coin", "rate_reward");
        }
        if (const json* video = Object(*reward, "video_reward", "rewardInfo"))
            d.rewardInfo.video_reward.coin = Coins(*video, "coin", "video_reward");
    }
    // Set whenever "VideoAds" is an object, to 0 if its coins are absent or unusable, and
    // KorbLib::Apply then adds the counter either way. Without the object it stays empty.
    if (const json* video = Object(p, "VideoAds", "promotion")) d.coinAddVL = Coins(*video, "coinAddVL", "VideoAds");
    d.MoreApp = List<MoreVo>(p, "MoreApp", ReadMore);
    d.InstallApp = List<InstallItem>(p, "InstallApp", ReadInstall);
    return d;
}

int PromotionData::RateCondition() const {
    const std::string& s = dataInfo.number_level_passed_to_rate.rate_condition;
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // "12" gives 12, but "12x", "-1" and a value too large for int give 5. Zero is accepted.
    if (ec != std::errc{} || end != s.data() + s.size() || n < 0) return 5;
    return n;
}

}  // namespace Korb
