/*
 * Keeps booster counts and flags as ints in the preference store; counts are raised to at least 0
 * on read and write.
 */
#include "meta/ShopStore.h"

#include <algorithm>

#include "board/CoinManager.h"
#include "engine/PreferenceStore.h"

namespace shopstore {

namespace {
// The last KEYITEM entry stands for no booster, so neither it nor an empty key has a count.
bool Counted(std::string_view key) { return !key.empty() && key != CoinManager::KEYITEM.back(); }
}  // namespace

int Count(std::string_view key) { return Counted(key) ? std::max(0, engine::PreferenceStore::GetInt(key, 0)) : 0; }

void SetCount(std::string_view key, int n) {
    if (!Counted(key)) return;
    engine::PreferenceStore::SetInt(key, std::max(0, n));
    engine::PreferenceStore::Save();
}

int Flag(std::string_view key) { return engine::PreferenceStore::GetInt(key, 0); }

void SetFlag(std::string_view key, int value) {
    engine::PreferenceStore::SetInt(key, value);
    engine::PreferenceStore::Save();
}

}  // namespace shopstore
