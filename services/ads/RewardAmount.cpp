#include "services/ads/RewardAmount.h"

#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace Velmora::Common {

float RewardAmount::Stored() { return engine::PreferenceStore::GetFloat(KEY, ABSENT); }

double RewardAmount::Settle(double reported) {
    const float stored = Stored();
    if (stored != ABSENT) return stored;
    if (!std::isfinite(reported) || reported < 0 || reported > std::numeric_limits<float>::max()) {
        engine::Log::Write("A reward of " + std::to_string(reported) + " from the SDK is worth nothing");
        return 0;
    }
    engine::PreferenceStore::SetFloat(KEY, static_cast<float>(reported));
    engine::PreferenceStore::Save();
    return static_cast<float>(reported);
}

}  // namespace Velmora::Common
