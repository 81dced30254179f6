#pragma once
#include <array>
#include <string>
#include <string_view>

// What a won level changes in the saved progress.
struct WinRecord {
    int stars = 1;                   // earned by this win, 1..3
    int savedStars = 0;              // best star count now stored
    int highScore = 0;               // best score now stored
    bool newHighScore = false;       // this score beat the running high score
    bool unlockedNextLevel = false;  // the map should animate the unlock of unlockedLevel
    int unlockedLevel = -1;
    int coinsBefore = 0;             // the "coin" balance before the win's coins
    int coins = 0;                   // and after: one coin per star
    bool saved = false;              // false: the save failed (reported), the values stay in memory
};

// Level progress in the game's file store (stars, high scores, unlocks) and
// the coin balance in the engine store.
class LevelProgress {
public:
    static constexpr int LEVEL_COUNT = 300;

    static constexpr std::string_view KEY_LAST_VISITED_LEVEL = "LastVisitedLevel";
    static constexpr std::string_view KEY_AUDIO_ENABLE = "AudioEnable";
    static constexpr std::string_view KEY_MUSIC_ENABLE = "MusicEnable";
    static constexpr std::string_view KEY_RATED = "Rated";

    static std::string StarKey(int level);       // "LevelStar-<n>"
    static std::string HighScoreKey(int level);  // "LevelHighScore-<n>"
    static std::string UnlockedKey(int level);   // "LevelUnlocked-<n>"

    // 3 stars from targets[2], 2 from targets[1], otherwise 1: a win always
    // earns one. targets[0] only places the first mark on the star bar.
    static int StarsFor(int score, const std::array<int, 3>& targets);

    // Saves a won level: the high score becomes max(runningHighScore,
    // score), the stars never go down, the next level (if any) is unlocked
    // and the stars go onto the coin balance, all written as one unit (the
    // game's file and the engine store together), so a kill never keeps the
    // stars without the coins. The caller tells the map about the unlock.
    static WinRecord RecordWin(int level, int score, const std::array<int, 3>& targets, int runningHighScore);

    // Level 1 always; level n > 1 once level n - 1 was won. Like the map,
    // the read stores the default, so the key appears in the next flush.
    static bool IsLevelPlayable(int level);

    // The engine-store "coin" balance. AddCoins saves at once and returns the
    // new balance; it never goes below 0 or overflows. SpendCoins takes the
    // price only when the balance covers it.
    static int GetCoins();
    static int AddCoins(int amount);
    static bool SpendCoins(int price);
};
