// The promotion data as the SDK's configuration brings it: whatever comes
// in, what the panels get is well-formed text, addresses the game may open,
// coins of zero or more and star counts of 0 to 5.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Application.h"
#include "engine/Log.h"
#include "services/JsonText.h"
#include "services/promotion/PromotionData.h"
#include "services/promotion/PromotionText.h"

namespace {
void CheckText(const std::string& s) {
    if (Korb::PromotionText::Sanitize(s) != s) std::abort();
}
void CheckUrl(const std::string& s) {
    CheckText(s);
    if (!s.empty() && !engine::Application::IsOpenableUrl(s)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Clear();
    const auto config = Velmora::Common::JsonText::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!config) return 0;
    const auto p = Korb::PromotionData::FromConfig(*config);
    if (!p) return 0;
    if (p->MoreApp.size() > Korb::PromotionData::MAX_ENTRIES || p->InstallApp.size() > Korb::PromotionData::MAX_ENTRIES)
        std::abort();
    for (const auto& m : p->MoreApp) {
        CheckText(m.title);
        CheckUrl(m.appUrl);
        CheckUrl(m.thumbnailUrl);
        const int stars = Korb::PromotionText::StarCount(m.star);
        if (stars < 0 || stars > 5) std::abort();
        if (Korb::PromotionText::CodePoints(Korb::PromotionText::Cut(m.title, 15)) > 18) std::abort();
    }
    for (const auto& i : p->InstallApp) {
        CheckText(i.name);
        CheckUrl(i.iconUrl);
        if (i.installUrl.empty()) std::abort();
        CheckUrl(i.installUrl);
        if (i.coin < 0 || i.id < 0) std::abort();
    }
    CheckUrl(p->RateURL);
    CheckUrl(p->dataInfo.levelAds.image);
    if (p->rewardInfo.rate_reward.coin < 0 || p->RateCondition() < 0) std::abort();
    return 0;
}
