#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/Vector.h"

namespace engine {
class World;
}  // namespace engine

class BubbleBoard;
class GameplayController;

// What a level in play reports, as JSON objects with "event" and "frame"
// (the step they happened in), and the moves a script makes in it: shared
// by the simulator (one level) and the whole-game driver.
class LevelEvents {
public:
    using Json = nlohmann::ordered_json;
    using Emit = std::function<void(const Json&)>;

    // Degrees to a JSON number, shortest form.
    static double Number(float f);
    static Json Event(const engine::World& world, const char* name);

    // Fills the level's GameEvents slots so each of its events goes out
    // through emit: ready, shot, land, pop, fall, rescued, victory, defeat,
    // lantern, power, cannon, morph, gift. `decided` hears of the victory
    // (true) or defeat (false) before its event goes out; `endMenu` hears
    // that the win or lose menu shows.
    static void Install(const engine::World& world, Emit emit, std::function<void(bool won)> decided,
                        std::function<void()> endMenu);
    // The "start" event of a board that has loaded: the level, the seed,
    // its moves and targets, the geometry and the whole board.
    static Json Start(const engine::World& world, const GameplayController& c, BubbleBoard& board, int level,
                      std::uint64_t seed);

    // The shooter takes a shot or a swap now: play under way, nothing
    // thrown, resolved or swapped, the board still, a bubble loaded and at
    // rest, the shot delay over.
    static bool ShooterReady(const GameplayController& c);
    // How far from the launcher the finger goes down for a shot.
    static constexpr float kAimDistance = 1.5f;
    // The world point a finger touches to aim at `angle` degrees, `distance`
    // units from the launcher (0: kAimDistance).
    static engine::Vector3 AimPoint(const GameplayController& c, float angle, float distance = 0);
    // The screen point of a world point through the main camera.
    static engine::Vector2 ScreenPoint(engine::Vector3 world);
};
