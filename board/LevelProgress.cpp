/*
 * Keeps stars, high scores and unlocks in PlayerPrefs and the coin balance in
 * engine::PreferenceStore. A win sets its values in both stores first, then flushes them together.
 * Coins changed outside a win go through AddCoins, which saves the engine store alone.
 */
#include "board/LevelProgress.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "board/CoinManager.h"
#include "board/PlayerPrefs.h"
#include "engine/AtomicFile.h"
#include "engine/PreferenceStore.h"

using Utilities::PlayerPrefs;

namespace {
// Callers add in 64 bits, so INT_MAX + 3 arrives whole and is cut to INT_MAX; a negative sum
// becomes 0.
int Clamped(std::int64_t coins) { return static_cast<int>(std::clamp<std::int64_t>(coins, 0, INT_MAX)); }
}  // namespace

std::string LevelProgress::StarKey(int level) { return "LevelStar-" + std::to_string(level); }
std::string LevelProgress::HighScoreKey(int level) { return "LevelHighScore-" + std::to_string(level); }
std::string LevelProgress::UnlockedKey(int level) { return "LevelUnlocked-" + std::to_string(level); }

int LevelProgress::StarsFor(int score, const std::array<int, 3>& targets) {
    // Tested from the highest target down: with targets {100, 200, 300}, a score of 200 gives 2
    // and 50 still gives 1.
    if (score >= targets[2]) return 3;
    if (score >= targets[1]) return 2;
    return 1;
}

WinRecord LevelProgress::RecordWin(int level, int score, const std::array<int, 3>& targets, int runningHighScore) {
    WinRecord r;
    r.highScore = std::max(runningHighScore, score);
    r.newHighScore = score > runningHighScore;
    r.stars = StarsFor(score, targets);
    const int oldStars = PlayerPrefs::GetInt(StarKey(level), 0);
    r.savedStars = std::max(oldStars, r.stars);
    PlayerPrefs::SetInt(HighScoreKey(level), r.highScore);
    PlayerPrefs::SetInt(StarKey(level), r.savedStars);
    if (level + 1 <= LEVEL_COUNT) {
        PlayerPrefs::SetBool(UnlockedKey(level + 1), true);
        r.unlockedNextLevel = true;
        r.unlockedLevel = level + 1;
    }
    r.coinsBefore = GetCoins();
    // Pays for this win's stars, not for the gain over oldStars, so replaying a level pays again.
    r.coins = Clamped(static_cast<std::int64_t>(r.coinsBefore) + r.stars);
    engine::PreferenceStore::SetInt(CoinManager::KEY_COIN, r.coins);

    const auto coinFile = engine::PreferenceStore::Pending();
    // Returning before the flush leaves saved false and keeps the stars from being written without
    // their coins.
    if (coinFile && !coinFile->ready) return r;  // refused, and reported
    std::vector<engine::AtomicFile::Entry> alongside;
    if (coinFile) alongside.push_back(coinFile->file);
    r.saved = PlayerPrefs::FlushWith(alongside);
    if (r.saved && coinFile) engine::PreferenceStore::MarkSaved(*coinFile);
    return r;
}

bool LevelProgress::IsLevelPlayable(int level) {
    if (level == 1) return true;
    if (level < 1 || level > LEVEL_COUNT) return false;
    return PlayerPrefs::GetBool(UnlockedKey(level), false);
}

int LevelProgress::GetCoins() { return engine::PreferenceStore::GetInt(CoinManager::KEY_COIN, 0); }

int LevelProgress::AddCoins(int amount) {
    const int balance = Clamped(static_cast<std::int64_t>(GetCoins()) + amount);
    engine::PreferenceStore::SetInt(CoinManager::KEY_COIN, balance);
    engine::PreferenceStore::Save();
    return balance;
}

bool LevelProgress::SpendCoins(int price) {
    // A negative price would become a gain in AddCoins, so it is refused first.
    if (price < 0 || GetCoins() < price) return false;
    AddCoins(-price);
    return true;
}
