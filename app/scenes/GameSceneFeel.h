#pragma once
#include <string_view>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

class GameplayController;

// The game scene's feedback around the play, built beside the HUD: the
// effect layer (droplets, points labels, accents) with the canvas layer its
// labels go in, the badge for kids out of sight, the words and stars of the
// level's end banner, and the overlay shown while the game is paused in the
// background. GameSceneBuilder calls these in canvas order: everything but
// the paused overlay under the menus, the overlay over everything.
class GameSceneFeel {
public:
    static constexpr std::string_view kPopBurst = "GameScene/PopBurst";      // droplets of a popped bubble
    static constexpr std::string_view kPointsLabel = "GameScene/PointsLabel";  // "+120" over a group

    static void RegisterTemplates();
    // The effect layer and the kids badge; under the menus.
    static void BuildFeedback(engine::World& world, GameplayController& controller, engine::Transform& canvas);
    // Words and stars on the level's end banner (the FinishGame object).
    static void BuildFinishRibbon(engine::World& world, engine::GameObject& finish);
    // Last on the canvas.
    static void BuildPausedOverlay(engine::World& world, engine::Transform& canvas);
};
