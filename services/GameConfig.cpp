/*
 * Turns the SDK's configuration text into switches held by a single surviving object. Awake claims
 * the shared slot or destroys the newcomer, and Start arranges two triggers, a timed routine and
 * the SDK's init event. Both end in ReadFromSdk, which fetches the text and passes it to
 * OnGetConfig. There each known key goes through ReadInt, which brings JSON numbers and numeric
 * text to one 32-bit int or gives a reason for refusing.
 */
#include "services/GameConfig.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "services/JsonText.h"
#include "services/SdkProxy.h"
#include "services/SdkProxyController.h"

namespace Velmora::Utils {
namespace {

GameConfig*& Slot() {
    static GameConfig* instance = nullptr;
    return instance;
}

// Both refusals are handled alike by the callers; the difference between them shows up in the log
// wording. The readers write their output when they answer Number and leave it untouched
// otherwise.
enum class Reading { Number, NotANumber, OutOfRange };

// A real number cut toward zero, if the result fits in 32 bits.
Reading Truncate(double value, int& out) {
    if (!std::isfinite(value)) return Reading::NotANumber;
    const double cut = std::trunc(value);
    // The range test has to come before the cast, because casting a double that does not fit in an
    // int is undefined. The fraction is already gone, so 2147483647.9 still fits.
    if (cut < std::numeric_limits<int>::min() || cut > std::numeric_limits<int>::max()) return Reading::OutOfRange;
    out = static_cast<int>(cut);
    return Reading::Number;
}

Reading FromText(std::string_view text, int& out) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // from_chars takes no leading plus, so one is dropped here. "+-5" keeps its plus and is
    // refused instead of reading as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested ahead of the other failures, so "1e999" is reported as out of range. Text such as
    // "inf" does parse, and Truncate then refuses it as not a number.
    if (ec == std::errc::result_out_of_range) return Reading::OutOfRange;
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return Reading::NotANumber;
    return Truncate(value, out);
}

Reading ReadInt(const nlohmann::json& v, int& out) {
    // Unsigned comes first because the library's is_number_integer is true for unsigned values as
    // well. Read as a signed 64-bit number, 18446744073709551615 would turn into -1 and pass the
    // range test.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return Reading::OutOfRange;
        out = static_cast<int>(u);
        return Reading::Number;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return Reading::OutOfRange;
        out = static_cast<int>(i);
        return Reading::Number;
    }
    if (v.is_number_float()) return Truncate(v.get<double>(), out);
    if (v.is_string()) return FromText(v.get_ref<const std::string&>(), out);
    return Reading::NotANumber;
}

void Refused(std::string_view key, const nlohmann::json& value, Reading why, std::string_view outcome) {
    engine::Log::Write("GameConfig: \"" + std::string(key) + "\" " +
                       (why == Reading::OutOfRange ? "is out of range" : "is not a number") + " (" +
                       Common::JsonText::Excerpt(Common::JsonText::Dump(value)) + "); " + std::string(outcome));
}

}  // namespace

GameConfig* GameConfig::Instance() { return Slot(); }

void GameConfig::Awake() {
    if (Slot() && Slot() != this) {
        world().Destroy(&gameObject());
        return;
    }
    Slot() = this;
    BONUS = false;
    PACK = DEFAULT_PACK;
    BANNER = false;
    world().DontDestroyOnLoad(&gameObject());
}

void GameConfig::Start() {
    // A duplicate that lost in Awake never owned the slot, so it neither subscribes nor starts the
    // routine. OnDestroy makes the same test, which keeps a dying duplicate from clearing the
    // survivor's slot.
    if (Slot() != this) return;
    if (SdkProxyController* sdk = SdkProxyController::Instance()) {
        // The listener captures this, so it has to be removed in OnDestroy before the object goes
        // away.
        initSubscription_ =
            sdk->OnInitSuccess.AddListener([this](const void*, const Api::EventArgs&) { ReadFromSdk(); });
        subscribed_ = true;
    }
    StartRoutine(ReadLater());
}

void GameConfig::OnDestroy() {
    if (Slot() != this) return;
    if (SdkProxyController* sdk = SdkProxyController::Instance(); sdk && subscribed_)
        sdk->OnInitSuccess.RemoveListener(initSubscription_);
    Slot() = nullptr;
}

engine::Routine GameConfig::ReadLater() {
    co_await engine::WaitForSecondsRealtime(READ_DELAY);
    ReadFromSdk();
}

void GameConfig::ReadFromSdk() {
    SdkProxyController* sdk = SdkProxyController::Instance();
    // With no controller in the scene the text comes straight from the facade, which Instance()
    // creates if need be.
    OnGetConfig(sdk ? sdk->GetConfig() : Api::SdkProxy::Instance().GetConfig());
}

void GameConfig::OnGetConfig(std::string_view config) {
    if (config.empty()) return;
    std::string error;
    const auto parsed = Common::JsonText::Parse(config, &error);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Write("GameConfig: the configuration is not a JSON object (" +
                           (parsed ? std::string("a ") + parsed->type_name() : error) + "); the switches stay");
        return;
    }
    // An absent key leaves its switch alone, while a refused value turns it off. Since the
    // fraction is cut first, 0.9 counts as 0 and gives false, and 1.5 gives true.
    const auto flag = [&](std::string_view key, bool& target) {
        const auto it = parsed->find(key);
        if (it == parsed->end()) return;
        int n = 0;
        const Reading r = ReadInt(*it, n);
        if (r != Reading::Number) {
            Refused(key, *it, r, "counts as 0");
            n = 0;
        }
        target = n > 0;
    };
    flag("bonus", BONUS);
    if (const auto it = parsed->find("pack"); it != parsed->end()) {
        int n = 0;
        const Reading r = ReadInt(*it, n);
        if (r == Reading::Number) PACK = n;
        else Refused("pack", *it, r, "PACK stays " + std::to_string(PACK));
    }
    flag("banner", BANNER);
    flag("no_ads", No_Ads);
    flag("show_ad", Show_Ad);
}

}  // namespace Velmora::Utils
