#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/platform/GamePlatform.h"
#include "app/run/RunScript.h"

namespace engine {
class World;
}  // namespace engine

namespace Velmora::Common {
class IPlatform;
}

struct RunOptions {
    RunScript script;
    // Every level starts from this seed, as `sim --seed` plays it.
    std::uint64_t seed = 1;
    double maxSeconds = 900;
    // Off: no hint shows, fills lanterns or gives a booster.
    bool tutorials = true;
    // Empty: as the process has them.
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    // The platform the services talk to: "none" (no SDK: no ads, no
    // promotion) or "desktop" (the answers of the data folder's sdk.json).
    std::string backend = "none";
    // A platform made by the caller (a test's JVM), in place of `backend`.
    std::shared_ptr<Velmora::Common::IPlatform> platform;
};

// Plays the whole game from the boot scene on the headless backend, 60
// steps per simulated second, driven by a script the way a player's finger
// and keys would, and reports what happens as JSON Lines events:
//   scene   {"name"} a scene started
//   button  {"name"} a tap clicked a button
//   popup   {"name", "open"} a menu or popup opened or closed
//   dialog  {"level", "stars", "offers"} the map's play dialog opened
//   walk    {"from", "to"} the map's player icon walks to a new level
//   stars   {"total"} the map's star counter for this visit
//   back    {"rule"} the back key was handled by that rule of the scene
//   coins   {"balance"} the stored coin balance changed
//   buy     {"item", "price"} a purchase went through
//   booster {"name"} a booster of the bar took effect
//   usage   {"label", "category", "action"} the game logged a use (rating,
//           promotion clicks)
//   ad      {"format", "shown"} an interstitial was asked for, and whether
//           one showed (the desktop shows none)
// every event of a level in play as `sim` reports it (start, ready,
// tutorial, shot, land, pop, fall, ...), and "end" last. The shop's popups
// are `popup` events like every other menu.
//
// A run is a fresh launch: the data folder's saves are read again and the
// run-wide state is reset. Moves of a level (shoot, swap, lantern) wait for
// the shooter and, as in `sim`, tap away a hint that holds them; those that
// come after the level has ended are skipped.
// `press NAME` waits up to 10 simulated seconds for the button. The run
// ends when the script has run out (end it with a wait to see what
// follows), when the game quits, or after maxSeconds.
class GameRun {
public:
    static constexpr int kStepsPerSecond = 60;
    static constexpr double kPressWaitSeconds = 10;

    using Sink = std::function<void(const nlohmann::ordered_json& event)>;

    explicit GameRun(RunOptions options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // 0 when the run went through; 2 when a press found no such button
    // (failure() says which and lists the buttons there were).
    int Run(const Sink& sink);
    const std::string& failure() const { return failure_; }

    // Called after every step, with the world (a picture of any moment).
    std::function<void(engine::World&)> afterStep;

private:
    struct Impl;
    RunOptions options_;
    std::string failure_;
};
