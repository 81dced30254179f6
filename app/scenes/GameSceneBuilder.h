#pragma once
#include <string_view>

namespace engine {
class World;
}  // namespace engine

// The game scene, built in code: the camera, the level's controller and its
// numbers, the board's attach point, the shooter slots and touch areas, the
// aim line, the character, the HUD, the menus of the level's end, the
// prefab and sprite managers, the sound manager and the backdrop. Every
// scene reference of GameplayController and GameSceneController that exists
// today is set. Sizes and places come from GameSceneLayout.
class GameSceneBuilder {
public:
    static constexpr int kBuildIndex = 3;
    static constexpr std::string_view kSceneName = "GameScene";

    // Templates of the scene's own pieces.
    static constexpr std::string_view kSubBubbleText = "GameScene/SubBubbleText";  // "-2"
    static constexpr std::string_view kAddBubbleText = "GameScene/AddBubbleText";  // "+2"
    static constexpr std::string_view kStarBurst = "GameScene/StarBurst";          // at an earned star mark

    // Registers the scene and every template it builds from (the board's,
    // the aim line's and its own). Calling it again changes nothing.
    static void Register();

    // What loading the scene runs: the scene's objects into world.
    static void Build(engine::World& world);
};
