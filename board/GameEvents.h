#pragma once
#include <functional>
#include <string>

class Bubble;

// Notifications of what happens in a level, for observers outside the rules:
// the simulator's event log and the level-checking bot. The rules call these
// at fixed points; an unset slot costs nothing.
struct GameEvents {
    std::function<void()> onReady;                                              // gameStarted became true
    std::function<void(float angle, int id, int effectID, int shotsLeft)> onShot;
    std::function<void(int x, int y, int id)> onLand;                           // a shot took a cell
    std::function<void(const Bubble& b, int points)> onPop;                     // a burst gave its points
    std::function<void(const Bubble& b, int points)> onFall;                    // a fall gave its points
    std::function<void(int result, int target)> onRescued;                      // a kid is freed
    std::function<void()> onVictory;
    std::function<void()> onDefeat;
    std::function<void()> onEndMenu;                                            // the win or lose menu shows
    // A lantern's fill routine ended, or its drain emptied it (after its
    // power was used, or by a lantern-drain bubble); color is the bubble
    // colour that fills it (0 blue, 1 red, 2 yellow, 3 green).
    std::function<void(int color, float fill)> onLantern;
    // A lantern's power reached the loaded bubble; effectID is the bubble's
    // power value now (the sum of every power on it).
    std::function<void(int effectID)> onPower;
    std::function<void(int x, int y, int id)> onCannon;                         // a cannon fired a bubble into a cell
    std::function<void(int x, int y, int id, int subID)> onGift;                // a gift opened into this bubble
    std::function<void(int x, int y, int id)> onMorph;                          // a question bubble took a new colour
    // A hint appeared (its text as the player reads it) or went away.
    std::function<void(const std::string& key, const std::string& text, bool shown)> onTutorial;

    // One level runs at a time in a process, so one set of slots serves.
    static GameEvents& Current() {
        static GameEvents events;
        return events;
    }
    void Clear() { *this = GameEvents{}; }
};
