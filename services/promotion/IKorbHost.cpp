/*
 * Keeps the default coin balance and rating flag in the engine's preference store, reading a
 * negative stored balance as 0.
 */
#include "services/promotion/IKorbHost.h"

#include <algorithm>
#include <limits>

#include "engine/PreferenceStore.h"

namespace Korb {

int IKorbHost::Balance() { return std::max(0, engine::PreferenceStore::GetInt("coin", 0)); }

int IKorbHost::Credit(int coins) {
    // Added as long long so the sum cannot overflow; 50 coins with -80 gives 0.
    const long long next = std::clamp<long long>(static_cast<long long>(Balance()) + coins, 0,
                                                 std::numeric_limits<int>::max());
    engine::PreferenceStore::SetInt("coin", static_cast<int>(next));
    engine::PreferenceStore::Save();
    return static_cast<int>(next);
}

bool IKorbHost::IsRated() { return engine::PreferenceStore::GetInt("Rated", 0) == 1; }

}  // namespace Korb
