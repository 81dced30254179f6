#pragma once
#include <string_view>

// The shop's values in the engine store: booster counts and one-off flags.
// Every write is saved at once, so a purchase or a use survives a crash.
// The balance itself goes through LevelProgress (coins, never below 0).
namespace shopstore {

// The count under a booster key; 0 for "none" and for a key never written.
int Count(std::string_view key);
// Writes n (at least 0) under key and saves; "none" writes nothing.
void SetCount(std::string_view key, int n);
// An int flag ("Promotion", "Promo_*"), saved at once.
int Flag(std::string_view key);
void SetFlag(std::string_view key, int value);

}  // namespace shopstore
