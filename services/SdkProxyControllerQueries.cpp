// The controller's questions to the SDK: flags, pay points, prices,
// analytics and the offline clock.
#include <charconv>
#include <chrono>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "services/JsonText.h"
#include "services/SdkProxy.h"
#include "services/SdkProxyController.h"

namespace Velmora::Utils {
namespace {

Api::SdkProxy& Sdk() { return Api::SdkProxy::Instance(); }

// File times count 100 ns from 1601; older saves stored "__last_time__" so.
constexpr std::int64_t kFileTimeAtUnixEpoch = 116444736000000000;
// One millisecond is 10,000 units of 100 ns. Used both to read old file times and to express the
// offline span in ticks.
constexpr std::int64_t kTicksPerMilli = 10000;
// No millisecond count of this century comes near it; every file time of
// this century is far above it.
constexpr std::int64_t kFileTimeThreshold = 1'000'000'000'000'000;

}  // namespace

std::string SdkProxyController::GetAppInfo(std::string_view k, std::string_view defVal) {
    return Sdk().GetAppInfo(k, defVal);
}
std::string SdkProxyController::GetConfig() { return Sdk().GetConfig(); }
std::string SdkProxyController::GetChannel() { return Sdk().GetChannel(); }
std::string SdkProxyController::GetAppName() { return Sdk().GetAppName(); }
std::string SdkProxyController::GetPackageName() { return Sdk().GetPackageName(); }
std::string SdkProxyController::GetVersionName() { return Sdk().GetVersionName(); }
int SdkProxyController::GetVersionCode() { return Sdk().GetVersionCode(); }
std::vector<Api::PayPoint> SdkProxyController::GetPayPoints() { return Sdk().GetPayPoints(); }

nlohmann::json SdkProxyController::GetPayPoint(int payId) {
    // Our own writer's text: always a readable object.
    return nlohmann::json::parse(Sdk().GetPayPoint(payId).ToJsonString());
}

Api::PayPoint SdkProxyController::GetPayPointById(int payId) {
    // The list is searched by code, so the id is turned into its code first. get throws if "code"
    // is absent or not a text, so this relies on ToJsonString writing it as one.
    const std::string code = GetPayPoint(payId)["code"].get<std::string>();
    for (auto& p : GetPayPoints())
        if (p.code == code) return p;
    return {};
}

// The first match wins. A code that is not listed gives a default-made pay point, not an error.
Api::PayPoint SdkProxyController::GetPayPoint(std::string_view productId) {
    for (auto& p : GetPayPoints())
        if (p.code == productId) return p;
    return {};
}

std::string SdkProxyController::FormatPrice(int payId) {
    const Api::PayPoint p = Sdk().GetPayPoint(payId);
    engine::Log::Write("FormatPrice payId=" + std::to_string(payId) + ", price=" + std::to_string(p.price));
    return PriceText(p.price);
}

std::string SdkProxyController::PriceText(int price) {
    const bool negative = price < 0;
    // Widened before the sign is changed, because the lowest int has no positive counterpart:
    // -2147483648 becomes "-21474836.48元".
    const std::int64_t magnitude = negative ? -static_cast<std::int64_t>(price) : price;
    // The sign is written separately since the whole part may be 0: -50 gives "-0.50元", where -50
    // / 100 alone would lose the minus.
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
    // Two digits are written one by one to keep a leading zero: 605 gives "6.05元". Whole amounts
    // get no decimals.
    if (const std::int64_t cents = magnitude % 100; cents != 0) {
        text += '.';
        text += static_cast<char>('0' + cents / 10);
        text += static_cast<char>('0' + cents % 10);
    }
    return text + "元";
}

bool SdkProxyController::AppInfoIs(std::string_view key, std::string_view expected) {
    // An exact, case-sensitive comparison. A key the SDK does not know yields "", so its flag
    // reads false.
    return Sdk().GetAppInfo(key, "") == expected;
}
bool SdkProxyController::ChannelIs(std::string_view expected) { return Sdk().GetChannel() == expected; }

// The two demo flags are spelled "y", the others below "true"; the spellings are not
// interchangeable.
bool SdkProxyController::IsDemo() { return AppInfoIs("demo", "y"); }
bool SdkProxyController::IsDemoAd() { return AppInfoIs("demoAd", "y"); }
bool SdkProxyController::IsMoreAd() { return AppInfoIs("moreAd", "true"); }
bool SdkProxyController::IsRewardVideo() { return AppInfoIs("reward_video", "true"); }
bool SdkProxyController::IsAdFlag() { return AppInfoIs("ad_flag", "true"); }
bool SdkProxyController::IsIAP() { return AppInfoIs("iap", "true"); }
bool SdkProxyController::IsExcode() { return AppInfoIs("excode", "true"); }
bool SdkProxyController::IsHelp() { return AppInfoIs("help", "true"); }
bool SdkProxyController::IsPrivacy() { return AppInfoIs("privacy", "true"); }
bool SdkProxyController::IsProtocol() { return AppInfoIs("protocol", "true"); }
bool SdkProxyController::IsMore() { return AppInfoIs("more", "true"); }
bool SdkProxyController::IsOppo() { return ChannelIs("oppo"); }
bool SdkProxyController::IsVivo() { return ChannelIs("vivo"); }
bool SdkProxyController::IsTranssion() { return ChannelIs("cy"); }

bool SdkProxyController::IsInGameBannerAd() {
    const std::string channel = Sdk().GetChannel();
    // A list of exceptions: every other channel gives true, including the empty one answered
    // without a client.
    return channel != "google" && channel != "cy";
}

void SdkProxyController::LogEvent(std::string_view name, std::string_view data) { Sdk().LogEvent(name, data); }

void SdkProxyController::LogEvent(std::string_view name, const EventMap& data) { LogEvent(name, EventJson(&data)); }

std::string SdkProxyController::EventJson(const EventMap* data) {
    // The ordered type keeps the order of the map. A repeated key keeps its first place and takes
    // its last value: a=1, b=2, a=3 gives {"a":"3","b":"2"}.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    if (data)
        for (const auto& [key, value] : *data) object[key] = value;
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw and lose the
    // event.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::int64_t SdkProxyController::NowUtcMillis() {
    using namespace std::chrono;
    // The system clock, not a steady one, because the value is compared with one stored by an
    // earlier run.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SdkProxyController::SetLastTime() {
    engine::PreferenceStore::SetString(LAST_TIME_KEY, std::to_string(NowUtcMillis()));
}

std::int64_t SdkProxyController::GetLastTime() {
    // Answering now makes the offline span about zero for a first run.
    if (!engine::PreferenceStore::HasKey(LAST_TIME_KEY)) return NowUtcMillis();
    const std::string text = engine::PreferenceStore::GetString(LAST_TIME_KEY);
    if (const auto millis = ParseLastTime(text)) return *millis;
    engine::Log::Write("__last_time__ is not a time: " + Common::JsonText::Excerpt(text));
    return NowUtcMillis();
}

std::optional<std::int64_t> SdkProxyController::ParseLastTime(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one non-negative number: "12x", a leading space and a value beyond 64
    // bits are all rejected.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    // For example 133500000000000000 is a file time and gives 1705526400000, while 1705526400000
    // itself lies below the threshold and is returned as it is.
    if (value >= kFileTimeThreshold) return (value - kFileTimeAtUnixEpoch) / kTicksPerMilli;
    return value;
}

void SdkProxyController::RemoveLastTime() { engine::PreferenceStore::DeleteKey(LAST_TIME_KEY); }

// 1.5 s away gives 15,000,000 ticks. The result is negative if the system clock was set back since
// the time was stored.
std::int64_t SdkProxyController::GetOfflineTimeSpan() { return (NowUtcMillis() - GetLastTime()) * kTicksPerMilli; }

}  // namespace Velmora::Utils
