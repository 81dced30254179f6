#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "app/sim/LevelEvents.h"
#include "app/sim/SimScript.h"

// What to simulate.
struct SimOptions {
    // The level number played. Without levelFile it is read from the content
    // folder with the rest of the 300 levels; with it, the file is played as
    // this level.
    int level = 1;
    std::filesystem::path levelFile;
    std::uint64_t seed = 1;
    SimScript script;
    // Kept for when the game has tutorials: a run without them plays the
    // level as someone who has seen them all would.
    bool tutorials = true;
    // Bound on simulated time.
    double maxSeconds = 900;
    // Empty: as the process has them.
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
};

// How the run ended, as its "end" event says.
struct SimResult {
    std::string outcome;  // "won", "lost" or "timeout"
    int score = 0;
    int stars = 0;
    // Shots in hand when the level was decided (before a win fires them for
    // points); for a level never decided, when time ran out.
    int shotsLeft = 0;
    int rescued = 0;
    int target = 0;
    int coins = 0;  // the saved "coin" balance
    std::uint64_t frames = 0;
};

// The level cannot be played: a bad level number or a broken level file.
class SimError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays one level of the game scene headlessly, at 60 steps per simulated
// second and as fast as the machine goes, driving it from a script the way
// a player's finger would, and reports what happens as events.
//
// A run is a fresh start of the game: the data folder's saves are read
// again, the run-wide state is reset, the random source is seeded, the
// level is loaded and the game scene is built. Script commands start once
// the board has loaded. `shoot` and `swap` first wait until the shooter is
// ready (play under way, no shot being thrown or resolved, no swap, the
// board still, a bubble loaded and at rest, the shot delay over); `wait`
// and `tap` act at once. A level that has ended ends the script, unless
// shop commands are still to come (the extra-shots offer): then the script
// goes on, and its shots wait for the level to resume with shots bought.
// After the script the run steps on until the win or lose menu shows,
// declining an open extra-shot offer, or until the time bound.
//
// Events are JSON objects with "event" and "frame" (the step they happened
// in, from 1): start, ready, shot, land, pop, fall, rescued, victory,
// defeat, the shop's coins, buy, booster and popup (ShopEventLog), and end
// last.
class Simulator {
public:
    static constexpr int kStepsPerSecond = 60;
    // How far from the launcher the finger goes down for a shot.
    static constexpr float kAimDistance = LevelEvents::kAimDistance;

    using EventSink = std::function<void(const nlohmann::ordered_json& event)>;

    explicit Simulator(SimOptions options) : options_(std::move(options)) {}

    // Throws SimError before anything runs when the level cannot be loaded.
    SimResult Run(const EventSink& sink);

private:
    // A fresh start of the game and the level in the table; throws SimError.
    void PrepareRun() const;

    SimOptions options_;
};
